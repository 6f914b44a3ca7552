// The simulated radio against byte sequences a PC sends.
#include "sim/radio_simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_names.h"

namespace tevra::sim {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes the characters of the text as bytes. A string_view keeps embedded zero bytes where a C
// string would end.
Bytes B(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// a is taken by value so it can be extended and returned.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A write packet as the PC builds it: checksum over address, length and data.
Bytes WritePacket(uint16_t address, const Bytes& data) {
    // The layout is 'W', the address's high and low byte, the data length, the data, a one-byte
    // sum and 0x06. With 16 data bytes that makes 22 bytes.
    Bytes packet{'W', static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF),
                 static_cast<uint8_t>(data.size())};
    packet.insert(packet.end(), data.begin(), data.end());
    unsigned sum = 0;
    // The sum starts at index 1, skipping 'W', and only its low eight bits are stored.
    for (std::size_t i = 1; i < packet.size(); ++i) sum += packet[i];
    packet.push_back(static_cast<uint8_t>(sum));
    packet.push_back(0x06);
    return packet;
}

// 'R', the two address bytes, and 0x10 asking for one 16-byte block.
Bytes ReadRequest(uint16_t address) {
    return {'R', static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address & 0xFF), 0x10};
}

// Sixteen consecutive byte values starting at first, wrapping past 0xFF.
Bytes Sixteen(uint8_t first) {
    Bytes data;
    for (int i = 0; i < 16; ++i) data.push_back(static_cast<uint8_t>(first + i));
    return data;
}

// Sends one packet and returns the radio's reply, checking that the echo comes first.
Bytes Exchange(RadioSimulator& radio, const Bytes& packet) {
    // Feed returns the echo of the packet followed by whatever the radio answers.
    const Bytes got = radio.Feed(packet);
    EXPECT_GE(got.size(), packet.size());
    // A reply shorter than the echo has already failed the check above; returning empty avoids
    // comparing past its end.
    if (got.size() < packet.size()) return {};
    EXPECT_TRUE(std::equal(packet.begin(), packet.end(), got.begin())) << "echo";
    return Bytes(got.begin() + static_cast<std::ptrdiff_t>(packet.size()), got.end());
}

// The reply to either handshake. 0x06 alone acknowledges, and 0x0A asks for a write to be sent
// again.
const Bytes kHandshakeAnswer{'K', 'Z', 0x06};
const Bytes kAck{0x06};
const Bytes kRepeat{0x0A};

TEST(RadioSimulator, AnswersBothHandshakesWithKzAck) {
    RadioSimulator radio({});
    // Feed's result starts with the echo, so the whole reply is the word followed by K, Z and
    // 0x06.
    EXPECT_EQ(radio.Feed(B("PROGRAM")), B("PROGRAMKZ\x06"));
    EXPECT_TRUE(radio.InConversation());
    // A second handshake inside a conversation is answered as well, and both are counted.
    EXPECT_EQ(Exchange(radio, B("BENCHON")), kHandshakeAnswer);
    EXPECT_EQ(radio.Stats().handshakes, 2);
}

TEST(RadioSimulator, IgnoresEverythingButHandshakeAndEndOutsideAConversation) {
    RadioSimulator radio({});
    // Identification, a read and a write all go unanswered before a handshake. Only END is
    // acknowledged, and memory stays blank.
    EXPECT_TRUE(Exchange(radio, {0x02}).empty());
    EXPECT_TRUE(Exchange(radio, ReadRequest(0x0010)).empty());
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0100, Sixteen(0))).empty());
    EXPECT_EQ(Exchange(radio, B("END")), kAck);
    EXPECT_EQ(radio.Memory(), BlankRadioMemory());
}

TEST(RadioSimulator, PacketsSplitOrRunTogetherGetTheSameAnswers) {
    // One conversation made of a handshake, identification, a read, a write and END, fed once
    // whole and once a byte at a time.
    const Bytes conversation = Cat(Cat(Cat(B("PROGRAM"), {0x02}), ReadRequest(0x0040)),
                                   Cat(WritePacket(0x0200, Sixteen(7)), B("END")));
    RadioSimulator whole({});
    const Bytes atOnce = whole.Feed(conversation);

    RadioSimulator split({});
    Bytes echoes;
    Bytes answers;
    // Each single byte comes back first as its own echo; anything after it is an answer that this
    // byte completed.
    for (uint8_t byte : conversation) {
        const Bytes got = split.Feed(Bytes{byte});
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got[0], byte);
        echoes.push_back(got[0]);
        answers.insert(answers.end(), got.begin() + 1, got.end());
    }
    EXPECT_EQ(echoes, conversation);
    EXPECT_EQ(
        Bytes(atOnce.begin() + static_cast<std::ptrdiff_t>(conversation.size()), atOnce.end()),
        answers);
    // 3 handshake bytes, 16 identification bytes, a 22-byte data block, and one acknowledgement
    // each for the write and for END.
    EXPECT_EQ(answers.size(), 3u + 16u + 22u + 1u + 1u);
    EXPECT_EQ(whole.Memory(), split.Memory());
}

TEST(RadioSimulator, SkipsNoiseBeforeAPacket) {
    RadioSimulator radio({});
    using namespace std::string_view_literals;
    // Noise and partial words before PROGRAM draw no answer; only the complete handshake is
    // answered, once.
    EXPECT_EQ(Exchange(radio, B("\x00\xFFPPBENCH\x13PROGRAM"sv)), kHandshakeAnswer);
}

TEST(RadioSimulator, LineIdleDropsAPacketThatNeverFinished) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    // Five bytes of a 22-byte write leave the packet unfinished, so there is no answer yet.
    EXPECT_TRUE(Exchange(radio, {'W', 0x01, 0x00, 0x10, 0x55}).empty());
    EXPECT_TRUE(radio.HasPartialPacket());
    // Once the line goes idle the pending bytes are gone, and the next PROGRAM is answered as a
    // fresh handshake.
    radio.LineIdle();
    EXPECT_FALSE(radio.HasPartialPacket());
    EXPECT_EQ(Exchange(radio, B("PROGRAM")), kHandshakeAnswer);
}

struct IdentCase {
    const char* name;
    SimOptions options;
    Bytes expected;  // the 16 bytes after the echo
};

class Identification : public ::testing::TestWithParam<IdentCase> {};

// Identification is the single byte 0x02 sent inside a conversation; its answer is a 16-byte
// block.
TEST_P(Identification, BlockCarriesTheRadiosIdentity) {
    RadioSimulator radio(GetParam().options);
    Exchange(radio, B("PROGRAM"));
    EXPECT_EQ(Exchange(radio, {0x02}), GetParam().expected);
    EXPECT_EQ(radio.Stats().identifies, 1);
}

// Sets only the identification fields the cases vary; every other option keeps its default.
SimOptions Ident(std::string model, uint8_t band, std::string version, uint8_t features,
                 bool killed, bool stunned) {
    SimOptions options;
    options.model = std::move(model);
    options.band = band;
    options.version = std::move(version);
    options.features = features;
    options.killed = killed;
    options.stunned = stunned;
    return options;
}

// The cases show the block's layout, traced from the options. It is 'I', then the model cut or
// padded with 0xFF to seven bytes, then the band byte as given. Next come the version padded with
// 0xFF to four bytes and the features byte. Then a status byte of 1 for killed, 2 for stunned and
// 3 for both, and a closing 0x06.
INSTANTIATE_TEST_SUITE_P(
    RadioSimulator, Identification,
    ::testing::Values(IdentCase{"Defaults",
                                SimOptions{},
                                {'I', 'K', 'Z', '-', '3', '0', '7', 0xFF, 0x04, 'V', '3', '0', '0',
                                 0x00, 0x00, 0x06}},
                      IdentCase{"BandFeaturesKilled",
                                Ident("KZ-307", 0x34, "V301", 0xE0, true, false),
                                {'I', 'K', 'Z', '-', '3', '0', '7', 0xFF, 0x34, 'V', '3', '0', '1',
                                 0xE0, 0x01, 0x06}},
                      IdentCase{"StunnedAndKilledUncorrectedBand",
                                Ident("KZ-307", 0x0A, "V300", 0x10, true, true),
                                {'I', 'K', 'Z', '-', '3', '0', '7', 0xFF, 0x0A, 'V', '3', '0', '0',
                                 0x10, 0x03, 0x06}},
                      IdentCase{"LongModelShortVersion",
                                Ident("KZ-308XYZ", 7, "V1", 0x20, false, true),
                                {'I', 'K', 'Z', '-', '3', '0', '8', 'X', 0x07, 'V', '1', 0xFF, 0xFF,
                                 0x20, 0x02, 0x06}}),
    testing::CaseNames());

TEST(RadioSimulator, ReadRequestGetsTheDataBlockWithChecksum) {
    SimOptions options;
    // Memory bytes 0x0120 to 0x012F hold 1 to 16, so the checksum below can be worked out by hand.
    for (int i = 0; i < 16; ++i) options.memory[0x0120 + i] = static_cast<uint8_t>(i + 1);
    RadioSimulator radio(options);
    Exchange(radio, B("PROGRAM"));
    // 0x01 + 0x20 + 0x10 + (1 + ... + 16) = 0xB9
    EXPECT_EQ(Exchange(radio, {0x52, 0x01, 0x20, 0x10}),
              Bytes({0x57, 0x01, 0x20, 0x10, 1,  2,  3,  4,  5,  6,    7,
                     8,    9,    10,   11,   12, 13, 14, 15, 16, 0xB9, 0x06}));
    EXPECT_EQ(radio.Stats().blocksRead, 1);
}

TEST(RadioSimulator, ReadsTheLastBlockAndRefusesPastTheEnd) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    // The block at 0x3FF0 is read in full, while one starting at 0x3FF8 would run past the end of
    // memory and gets no answer.
    EXPECT_EQ(Exchange(radio, ReadRequest(0x3FF0)).size(), 22u);
    EXPECT_TRUE(Exchange(radio, ReadRequest(0x3FF8)).empty());
}

TEST(RadioSimulator, WriteIsStoredAndAcknowledged) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    const Bytes packet = WritePacket(0x0100, Sixteen(0x30));
    // 16 data bytes plus 'W', two address bytes, the length, the sum and 0x06 make 22.
    ASSERT_EQ(packet.size(), 22u);
    EXPECT_EQ(Exchange(radio, packet), kAck);
    EXPECT_EQ(Bytes(radio.Memory().begin() + 0x0100, radio.Memory().begin() + 0x0110),
              Sixteen(0x30));
    // The byte just after the block keeps its blank value 0xFF, so the write stored exactly 16
    // bytes.
    EXPECT_EQ(radio.Memory()[0x0110], 0xFF);
    EXPECT_EQ(radio.Stats().blocksWritten, 1);
    const Bytes readBack = Exchange(radio, ReadRequest(0x0100));
    // Reply bytes 4 to 19 are the data, after 'W', the two address bytes and the length.
    EXPECT_EQ(Bytes(readBack.begin() + 4, readBack.begin() + 20), Sixteen(0x30));
}

TEST(RadioSimulator, DamagedWriteIsAskedForAgainAndNotStored) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    Bytes badSum = WritePacket(0x3FF0, Sixteen(1));
    // Index 20 is the sum and index 21 the closing 0x06; each of the two packets is damaged in one
    // of them.
    badSum[20] ^= 0xFF;
    Bytes badEnd = WritePacket(0x3FF0, Sixteen(1));
    badEnd[21] = 0x00;
    EXPECT_EQ(Exchange(radio, badSum), kRepeat);
    EXPECT_EQ(Exchange(radio, badEnd), kRepeat);
    EXPECT_EQ(radio.Memory(), BlankRadioMemory());
    EXPECT_EQ(radio.Stats().writesRejected, 2);
    // The same packet sent undamaged is then acknowledged.
    EXPECT_EQ(Exchange(radio, WritePacket(0x3FF0, Sixteen(1))), kAck);
}

TEST(RadioSimulator, EmbeddedInformationAndTestRecordAreNotWritableInAProgramConversation) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    // In a PROGRAM conversation, writes to these three blocks get no answer at all. They are
    // counted as refused, apart from the damaged writes that get 0x0A.
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0040, Sixteen(1))).empty());
    EXPECT_TRUE(Exchange(radio, WritePacket(0x00F0, Sixteen(1))).empty());
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0000, Sixteen(1))).empty());
    EXPECT_EQ(radio.Memory(), BlankRadioMemory());
    EXPECT_EQ(radio.Stats().writesRefused, 3);
    // The log holds the handshake and the three writes. Its last entry records the write to 0x0000
    // as a write that got no answer.
    ASSERT_EQ(radio.Log().size(), 4u);
    EXPECT_EQ(radio.Log()[3].kind, PacketKind::Write);
    EXPECT_EQ(radio.Log()[3].address, 0x0000);
    EXPECT_FALSE(radio.Log()[3].answered);
}

TEST(RadioSimulator, PasswordBlockHoldsThePasswordEndedBy0xFF) {
    SimOptions options;
    options.password = "abc";
    RadioSimulator radio(options);
    Exchange(radio, B("PROGRAM"));
    // Reply bytes 16 to 19 are data offsets 12 to 15, that is memory 0x004C to 0x004F: the three
    // password characters, then 0xFF.
    const Bytes block = Exchange(radio, {0x52, 0x00, 0x40, 0x10});
    ASSERT_EQ(block.size(), 22u);
    EXPECT_EQ(Bytes(block.begin() + 16, block.begin() + 20), Bytes({'a', 'b', 'c', 0xFF}));
}

TEST(RadioSimulator, PasswordOptionOverridesOrKeepsTheMemorysBytes) {
    SimOptions options;
    options.memory[0x004C] = 'x';
    options.memory[0x004D] = 'y';
    // With the password option left unset, the memory's own bytes stay; an empty password blanks
    // them to 0xFF.
    EXPECT_EQ(RadioSimulator(options).Memory()[0x004C], 'x');
    options.password = "";
    EXPECT_EQ(RadioSimulator(options).Memory()[0x004C], 0xFF);
    EXPECT_EQ(RadioSimulator(options).Memory()[0x004D], 0xFF);
    options.password = "12345";
    const RadioSimulator radio(options);
    // A five-character password shows only its first four characters at 0x004C to 0x004F, with
    // 0xFF on either side.
    EXPECT_EQ(Bytes(radio.Memory().begin() + 0x004B, radio.Memory().begin() + 0x0051),
              Bytes({0xFF, '1', '2', '3', '4', 0xFF}));
}

TEST(RadioSimulator, EndClosesTheConversation) {
    RadioSimulator radio({});
    Exchange(radio, B("PROGRAM"));
    // Feed is used instead of Exchange so the echo of END and its 0x06 are checked together.
    // Afterwards a read is no longer answered.
    EXPECT_EQ(radio.Feed(B("END")), B("END\x06"));
    EXPECT_FALSE(radio.InConversation());
    EXPECT_TRUE(Exchange(radio, ReadRequest(0x0010)).empty());
    EXPECT_EQ(radio.Stats().ends, 1);
}

// The factory write: a BENCHON conversation reads and writes the test record, then "PROGRAM"
// opens the conversation for the image without an "END" in between.
TEST(RadioSimulator, BenchOnConversationExchangesTheTestRecord) {
    // Known bytes at the first and last place of the block at 0x0000 show that the read returns
    // that block.
    SimOptions options;
    options.memory[0x0000] = 0x11;
    options.memory[0x000F] = 0x22;
    RadioSimulator radio(options);
    EXPECT_EQ(Exchange(radio, B("BENCHON")), kHandshakeAnswer);
    EXPECT_EQ(Exchange(radio, {0x02}).size(), 16u);
    EXPECT_EQ(Exchange(radio, {0x52, 0x00, 0x40, 0x10}).size(), 22u);
    const Bytes record = Exchange(radio, {0x52, 0x00, 0x00, 0x10});
    ASSERT_EQ(record.size(), 22u);
    // Reply byte 4 is memory 0x0000 and reply byte 19 is memory 0x000F.
    EXPECT_EQ(record[4], 0x11);
    EXPECT_EQ(record[19], 0x22);

    Bytes test(16, 0x5A);
    test[0] = 0x11;
    test[15] = 0x22;
    const Bytes write = WritePacket(0x0000, test);
    ASSERT_EQ(write.size(), 22u);
    // Under BENCHON the write to 0x0000 is acknowledged and stored.
    EXPECT_EQ(Exchange(radio, write), kAck);
    EXPECT_EQ(Bytes(radio.Memory().begin(), radio.Memory().begin() + 16), test);

    // PROGRAM is answered without an END first. From then on a write to 0x0000 is refused again,
    // while reading that block still works.
    EXPECT_EQ(Exchange(radio, B("PROGRAM")), kHandshakeAnswer);
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0000, Bytes(16, 0))).empty());
    EXPECT_EQ(Exchange(radio, ReadRequest(0x0000)).size(), 22u) << "a factory read uses PROGRAM";
}

TEST(RadioSimulator, BenchOnStillProtectsTheEmbeddedInformation) {
    RadioSimulator radio({});
    Exchange(radio, B("BENCHON"));
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0010, Sixteen(0))).empty());
    EXPECT_TRUE(Exchange(radio, WritePacket(0x0008, Sixteen(0))).empty());
    EXPECT_EQ(radio.Memory(), BlankRadioMemory());
}

TEST(ParseFault, AcceptsKindColonPacketNumber) {
    struct Case {
        const char* text;
        bool valid;
        FaultKind kind;
        int packet;
    };
    // Valid texts are a lower-case kind name, a colon and a decimal number above zero. A missing
    // number, trailing characters, a capital letter, an unknown kind, a negative number or zero is
    // refused.
    const Case cases[] = {
        {"noanswer:1", true, FaultKind::NoAnswer, 1},
        {"drop:7", true, FaultKind::Drop, 7},
        {"extra:2", true, FaultKind::Extra, 2},
        {"garbage:3", true, FaultKind::Garbage, 3},
        {"checksum:40", true, FaultKind::Checksum, 40},
        {"address:4", true, FaultKind::Address, 4},
        {"repeat:5", true, FaultKind::Repeat, 5},
        {"hangup:900", true, FaultKind::HangUp, 900},
        {"stray:6", true, FaultKind::Stray, 6},
        {"swap:2", true, FaultKind::Swap, 2},
        {"hangup:0", false, {}, 0},
        {"drop:-1", false, {}, 0},
        {"drop:", false, {}, 0},
        {"drop:3x", false, {}, 0},
        {"drop", false, {}, 0},
        {"Drop:3", false, {}, 0},
        {"lightning:3", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        const auto fault = ParseFault(c.text);
        ASSERT_EQ(fault.has_value(), c.valid) << c.text;
        if (!fault) continue;
        EXPECT_EQ(fault->kind, c.kind) << c.text;
        EXPECT_EQ(fault->packet, c.packet) << c.text;
        // FaultName must give back the exact spelling ParseFault accepts, so each valid text
        // round-trips.
        EXPECT_EQ(std::string(FaultName(c.kind)) + ":" + std::to_string(c.packet), c.text);
    }
}

// A short read-and-write conversation; packet numbers 1-7.
std::vector<Bytes> Conversation() {
    // Packets 1 to 7: handshake, identification, reads at 0x0040 and 0x0010, a write at 0x0100, a
    // read of that block, and END.
    return {B("PROGRAM"),
            {0x02},
            ReadRequest(0x0040),
            ReadRequest(0x0010),
            WritePacket(0x0100, Sixteen(9)),
            ReadRequest(0x0100),
            B("END")};
}

std::vector<Bytes> RunAll(RadioSimulator& radio, const std::vector<Bytes>& packets) {
    std::vector<Bytes> answers;
    for (const Bytes& packet : packets) answers.push_back(Exchange(radio, packet));
    return answers;
}

using Check = std::function<void(const Bytes& normal, const Bytes& got)>;

struct FaultCase {
    const char* fault;
    std::size_t hitPacket;  // 1-based: the packet whose answer the fault changes
    Check check;
    std::size_t aftermath = 0;  // packets after it whose answers follow from the fault
};

// Names each parameter by its fault text in test output.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault;
}

class Faults : public ::testing::TestWithParam<FaultCase> {};

// Only the packet hit (and its aftermath) differs from a clean conversation, and the fault does
// not fire again.
TEST_P(Faults, ChangeOneAnswerOnce) {
    // The clean answers come from a separate simulator that has no faults.
    const std::vector<Bytes> normal = [] {
        RadioSimulator clean({});
        return RunAll(clean, Conversation());
    }();
    SimOptions options;
    options.faults.push_back(*ParseFault(GetParam().fault));
    RadioSimulator radio(options);
    const std::vector<Bytes> got = RunAll(radio, Conversation());
    ASSERT_EQ(got.size(), normal.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The hit packet must differ and pass its own check, and the aftermath packets are not
        // compared. Every other packet must match the clean run.
        if (i + 1 == GetParam().hitPacket) {
            EXPECT_NE(got[i], normal[i]) << "packet " << i + 1;
            GetParam().check(normal[i], got[i]);
        } else if (i + 1 > GetParam().hitPacket &&
                   i + 1 <= GetParam().hitPacket + GetParam().aftermath) {
            continue;
        } else {
            EXPECT_EQ(got[i], normal[i]) << "packet " << i + 1;
        }
    }
    EXPECT_EQ(radio.Stats().faultsFired, 1);
    // Running the same conversation again on the same simulator must give the clean answers, so
    // the fault fired only once.
    EXPECT_EQ(RunAll(radio, Conversation()), normal);
}

// Removes the byte at index size/2, which for a 22-byte block is index 11.
Bytes WithoutMiddle(Bytes bytes) {
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    RadioSimulator, Faults,
    ::testing::Values(
        FaultCase{"noanswer:1", 1,
                  [](const Bytes&, const Bytes& got) { EXPECT_TRUE(got.empty()); }},
        FaultCase{"noanswer:4", 4,
                  [](const Bytes&, const Bytes& got) { EXPECT_TRUE(got.empty()); }},
        FaultCase{
            "drop:4", 4,
            [](const Bytes& normal, const Bytes& got) { EXPECT_EQ(got, WithoutMiddle(normal)); }},
        FaultCase{"drop:1", 1,
                  [](const Bytes&, const Bytes& got) {
                      // The handshake answer K, Z, 0x06 loses its middle byte.
                      EXPECT_EQ(got, Bytes({'K', 0x06}));
                  }},
        FaultCase{
            "extra:2", 2,
            [](const Bytes& normal, const Bytes& got) { EXPECT_EQ(got, Cat(normal, {0x06})); }},
        FaultCase{"garbage:3", 3,
                  [](const Bytes& normal, const Bytes& got) {
                      // Garbage keeps the block's length, but neither the leading 'W' nor the
                      // closing 0x06 survives.
                      EXPECT_EQ(got.size(), normal.size());
                      EXPECT_NE(got.front(), 'W');
                      EXPECT_NE(got.back(), 0x06);
                  }},
        // Not applicable to the handshake or the identification: waits for the first data block.
        FaultCase{"checksum:1", 3,
                  [](const Bytes& normal, const Bytes& got) {
                      // Only byte 20, the sum, may differ; the first 20 bytes match the clean
                      // block.
                      ASSERT_EQ(got.size(), normal.size());
                      EXPECT_NE(got[20], normal[20]);
                      EXPECT_EQ(Bytes(got.begin(), got.begin() + 20),
                                Bytes(normal.begin(), normal.begin() + 20));
                  }},
        FaultCase{"address:4", 4,
                  [](const Bytes& normal, const Bytes& got) {
                      // The reply to the read of 0x0010 carries address 0x0000 instead, with a sum
                      // that matches its bytes.
                      ASSERT_EQ(got.size(), normal.size());
                      EXPECT_EQ(got[1], 0x00);
                      EXPECT_EQ(got[2], 0x00);  // asked for 0x0010
                      unsigned sum = 0;
                      for (int i = 1; i < 20; ++i) sum += got[i];
                      EXPECT_EQ(got[20], static_cast<uint8_t>(sum)) << "only the address is wrong";
                  }},
        // The block read back after the refused write still holds the old bytes.
        FaultCase{"repeat:2", 5, [](const Bytes&, const Bytes& got) { EXPECT_EQ(got, kRepeat); },
                  1},
        // The write and the read after it go unanswered too; "END" is answered.
        FaultCase{"hangup:4", 4, [](const Bytes&, const Bytes& got) { EXPECT_TRUE(got.empty()); },
                  2}),
    testing::CaseNames());

// The stray byte comes before the echo; the answer itself is whole.
TEST(RadioSimulator, StrayFaultPutsOneByteBeforeTheEchoOnce) {
    SimOptions options;
    options.faults.push_back({FaultKind::Stray, 2});
    RadioSimulator radio(options);
    // The stray byte is not due yet, so the handshake reply is just the echo plus K, Z and 0x06.
    EXPECT_EQ(radio.Feed(B("PROGRAM")), Cat(B("PROGRAM"), kHandshakeAnswer));
    // Feed is used instead of Exchange, because a byte ahead of the echo would fail Exchange's
    // echo check.
    const Bytes got = radio.Feed(ReadRequest(0x0010));
    // One stray byte, the four-byte echo and the 22-byte block.
    ASSERT_EQ(got.size(), 1u + 4u + 22u);
    EXPECT_EQ(got[0], 0x00);
    EXPECT_EQ(Bytes(got.begin() + 1, got.begin() + 5), ReadRequest(0x0010));
    EXPECT_EQ(got[5], 'W');
    EXPECT_EQ(got.back(), 0x06);
    // Asked again, the same block comes back without a stray byte.
    EXPECT_EQ(Exchange(radio, ReadRequest(0x0010)), Bytes(got.begin() + 5, got.end()));
    EXPECT_EQ(radio.Stats().faultsFired, 1);
}

// Another radio on the cable: from the next handshake on its serial number
// differs, once.
TEST(RadioSimulator, SwapFaultPutsAnotherRadioOnTheCableAtAHandshake) {
    SimOptions options;
    options.serial = "SN-7";
    options.faults.push_back({FaultKind::Swap, 2});
    RadioSimulator radio(options);
    Exchange(radio, B("PROGRAM"));
    // Memory 0x20 starts with the serial's first character, and the read in between does not
    // change it.
    EXPECT_EQ(radio.Memory()[0x20], 'S');
    Exchange(radio, ReadRequest(0x0020));
    EXPECT_EQ(radio.Memory()[0x20], 'S');
    Exchange(radio, B("PROGRAM"));
    // At the second PROGRAM, the next handshake after packet 2, another byte stands there. It
    // stays there at the third handshake, and the fault counts one firing.
    EXPECT_EQ(radio.Memory()[0x20], 'T');
    Exchange(radio, B("PROGRAM"));
    EXPECT_EQ(radio.Memory()[0x20], 'T');
    EXPECT_EQ(radio.Stats().faultsFired, 1);
}

TEST(RadioSimulator, RepeatFaultLeavesTheBlockUnwrittenUntilSentAgain) {
    SimOptions options;
    options.faults.push_back({FaultKind::Repeat, 1});
    RadioSimulator radio(options);
    Exchange(radio, B("PROGRAM"));
    // The fault lands on this write, the first write of the conversation. The block stays 0xFF
    // until the same packet is sent again and acknowledged.
    const Bytes packet = WritePacket(0x2000, Sixteen(0x40));
    EXPECT_EQ(Exchange(radio, packet), kRepeat);
    EXPECT_EQ(radio.Memory()[0x2000], 0xFF);
    EXPECT_EQ(Exchange(radio, packet), kAck);
    EXPECT_EQ(radio.Memory()[0x2000], 0x40);
}

TEST(RadioSimulator, HangUpSilencesTheRadioUntilTheNextHandshake) {
    SimOptions options;
    options.faults.push_back({FaultKind::HangUp, 3});
    RadioSimulator radio(options);
    // Packet 3 and everything after it up to END go unanswered, including the write, which is not
    // stored. END is acknowledged, and a new handshake brings answers back.
    const auto answers = RunAll(radio, {B("PROGRAM"),
                                        {0x02},
                                        ReadRequest(0x0040),
                                        ReadRequest(0x0040),
                                        {0x02},
                                        WritePacket(0x0100, Sixteen(0)),
                                        B("END"),
                                        B("PROGRAM"),
                                        ReadRequest(0x0040)});
    EXPECT_EQ(answers[1].size(), 16u);
    for (std::size_t i : {2u, 3u, 4u, 5u}) EXPECT_TRUE(answers[i].empty()) << i;
    EXPECT_EQ(answers[6], kAck);
    EXPECT_EQ(answers[7], kHandshakeAnswer);
    EXPECT_EQ(answers[8].size(), 22u);
    EXPECT_EQ(radio.Memory(), BlankRadioMemory());
}

TEST(RadioSimulator, FaultsDueAtOnePacketApplyInOrder) {
    SimOptions options;
    // Both faults are due at packet 1, and each counts as one firing.
    options.faults = {{FaultKind::Drop, 1}, {FaultKind::Extra, 1}};
    RadioSimulator radio(options);
    // "KZ" 0x06 loses its middle byte, then gets a 0x06 more.
    EXPECT_EQ(Exchange(radio, B("PROGRAM")), Bytes({'K', 0x06, 0x06}));
    EXPECT_EQ(radio.Stats().faultsFired, 2);
}

}  // namespace
}  // namespace tevra::sim
