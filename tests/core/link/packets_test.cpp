/*
 * Tests for the radio link's wire format, covering how fixed requests are built, how write packets
 * and data replies carry a checksum and acknowledgement byte, and how identification and test-data
 * answers are parsed. It also covers band-code correction, matching the radio's stored password,
 * progress percentages and the receive buffer. The DataReply helper builds a well-formed reply the
 * same way the code under test is expected to parse it, so each test starts from a valid reply and
 * breaks one detail.
 */
#include "core/link/packets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <numeric>

#include "case_names.h"
#include "core/link/link_session.h"
#include "core/link/password.h"
#include "core/link/receive_buffer.h"

namespace tevra {
namespace {

// Builds a reply laid out as 'W', address high byte, address low byte, length byte, len fill
// bytes, checksum, acknowledgement. The length is cut to one byte, so len must stay below 256.
Bytes DataReply(uint16_t address, std::size_t len, uint8_t fill) {
    Bytes reply = {'W', static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                   static_cast<uint8_t>(len)};
    reply.insert(reply.end(), len, fill);
    // The checksum covers everything after the leading 'W', meaning the address, the length and
    // the data, so it is taken from subspan(1).
    reply.push_back(Checksum(std::span(reply).subspan(1)));
    reply.push_back(kAck);
    return reply;
}

TEST(LinkPackets, FixedPackets) {
    EXPECT_EQ(HandshakePacket(), (Bytes{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
    EXPECT_EQ(FactoryHandshakePacket(), (Bytes{0x42, 0x45, 0x4E, 0x43, 0x48, 0x4F, 0x4E}));
    EXPECT_EQ(IdentifyPacket(), (Bytes{0x02}));
    EXPECT_EQ(EndPacket(), (Bytes{0x45, 0x4E, 0x44}));
    EXPECT_EQ(ReadRequestPacket(0x3FF0), (Bytes{0x52, 0x3F, 0xF0, 0x10}));
}

TEST(LinkPackets, WritePacketCarriesChecksumOfAddressLengthAndData) {
    std::array<uint8_t, 16> data{};
    std::iota(data.begin(), data.end(), 0xF0);  // 0xF0 .. 0xFF
    // 16 data bytes plus 'W', two address bytes, the length, the checksum and the acknowledgement
    // give the 22 bytes checked below.
    auto packet = WritePacket(0x0120, data);
    ASSERT_EQ(packet.size(), 22u);
    EXPECT_EQ(packet[0], 'W');
    EXPECT_EQ(packet[1], 0x01);
    EXPECT_EQ(packet[2], 0x20);
    EXPECT_EQ(packet[3], 0x10);
    // Worked example: 0x01 + 0x20 + 0x10 = 49, and 0xF0..0xFF adds 16*240 + 120 = 3960. The total
    // is 4009, and 4009 % 256 = 169 (0xA9), which is expected at index 20.
    unsigned sum = 0x01 + 0x20 + 0x10;
    for (auto b : data) sum += b;
    EXPECT_EQ(packet[20], sum % 256);
    EXPECT_EQ(packet[21], kAck);
}

TEST(LinkPackets, DataBlockNeedsExactLengthChecksumAndAck) {
    auto good = DataReply(0x0040, 16, 0x33);
    auto block = ParseDataBlock(good, 16);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->address, 0x0040);
    EXPECT_EQ(block->data.size(), 16u);

    auto badSum = good;
    // Index 20 is the checksum here, since 4 header bytes plus 16 data bytes come first. Flipping
    // one bit must make the block fail to parse.
    badSum[20] ^= 1;
    auto longer = good;
    longer.push_back(kAck);
    auto shorter = good;
    shorter.pop_back();
    auto noAck = good;
    noAck.back() = 0x00;
    // A trailing extra byte, a missing byte and a wrong final byte must each be rejected, just
    // like a bad checksum.
    for (const auto& bad : {badSum, longer, shorter, noAck}) EXPECT_FALSE(ParseDataBlock(bad, 16));
    // With its own length byte a longer block is still one block.
    EXPECT_TRUE(ParseDataBlock(DataReply(0x0040, 20, 1), std::nullopt));
    // When an expected length of 16 is given, the 20-byte block is rejected even though it is well
    // formed.
    EXPECT_FALSE(ParseDataBlock(DataReply(0x0040, 20, 1), 16));
}

// sent is the raw band code and used is the code expected after correction.
struct BandCase {
    uint8_t sent;
    uint8_t used;
};
void PrintTo(const BandCase& c, std::ostream* os) {
    char code[8];
    // The buffer of 8 bytes holds "0xFF" and its terminator, and a uint8_t never needs more than
    // two hex digits.
    std::snprintf(code, sizeof code, "0x%02X", c.sent);
    *os << "sent " << code;
}
class BandCorrection : public ::testing::TestWithParam<BandCase> {};
TEST_P(BandCorrection, LowNibbleAboveSevenOrAbove0x37MeansThirty) {
    EXPECT_EQ(CorrectedBandCode(GetParam().sent), GetParam().used);
}
// 0x0A has a low nibble above 7 and 0x38 and 0x40 are above 0x37, so each becomes 0x30. 0x17 and
// 0x37 stay as sent because their low nibble is exactly 7 and they are not above 0x37.
INSTANTIATE_TEST_SUITE_P(Codes, BandCorrection,
                         ::testing::Values(BandCase{0x0A, 0x30}, BandCase{0x38, 0x30},
                                           BandCase{0x17, 0x17}, BandCase{0x37, 0x37},
                                           BandCase{0x34, 0x34}, BandCase{0x04, 0x04},
                                           BandCase{0x40, 0x30}, BandCase{0xFF, 0x30}),
                         testing::CaseNames());

TEST(LinkPackets, IdentificationFields) {
    // The model runs from index 1 up to the 0xFF at index 7, and the band byte 0x0A is expected to
    // come back corrected to 0x30. The version is 'V' and '3' with the 0x00 between them, and it
    // is expected as "V3".
    Bytes reply = {'I',  'K', 'Z',  '-', '3',  '0',  '7',  0xFF,
                   0x0A, 'V', 0x00, '3', 0xFF, 0xA0, 0x03, kAck};
    auto id = ParseIdentification(reply);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->model, "KZ-307");
    EXPECT_EQ(id->bandCode, 0x30);
    EXPECT_EQ(id->version, "V3");
    EXPECT_EQ(id->features, 0xA0);
    EXPECT_TRUE(id->killed);
    EXPECT_TRUE(id->stunned);

    // Index 4 holds '3', so putting 0x00 there ends the model after "KZ-".
    reply[4] = 0x00;  // the model ends at 0x00
    EXPECT_EQ(ParseIdentification(reply)->model, "KZ-");
    // Without the acknowledgement byte at the end, the whole reply is rejected.
    reply.back() = 0x00;
    EXPECT_FALSE(ParseIdentification(reply));
}

TEST(LinkPackets, TestDataBlockIsAddressZeroWithItsOwnLength) {
    // The answer starts with the 4 echoed request bytes, and the second argument of
    // IsTestDataBlock says how many to skip before the data block.
    Bytes echo(4, 'R');
    auto answer = echo;
    auto block = DataReply(0x0000, 16, 0x5A);
    answer.insert(answer.end(), block.begin(), block.end());
    EXPECT_TRUE(IsTestDataBlock(answer, 4));
    // Skipping 5 instead of 4 puts the block start one byte late, so it is not recognised.
    EXPECT_FALSE(IsTestDataBlock(answer, 5));
    auto elsewhere = echo;
    block = DataReply(0x0010, 16, 0x5A);
    elsewhere.insert(elsewhere.end(), block.begin(), block.end());
    // Only address 0 counts, and a block at 0x0010 is rejected.
    EXPECT_FALSE(IsTestDataBlock(elsewhere, 4));
    auto small = echo;
    block = DataReply(0x0000, 8, 0x5A);
    small.insert(small.end(), block.begin(), block.end());
    // An 8-byte block at address 0 is also rejected, so the length must match as well.
    EXPECT_FALSE(IsTestDataBlock(small, 4));
}

struct PasswordCase {
    // The four bytes of the stored password, which the test copies to offsets 12..15 of a 16-byte
    // block.
    std::array<uint8_t, 4> radio;
    std::string entered;
    bool matches;
};
void PrintTo(const PasswordCase& c, std::ostream* os) {
    *os << "radio ";
    for (uint8_t b : c.radio) {
        char shown[8];
        // Letters and digits print as themselves and any other byte prints as <XX>. The 8-byte
        // buffer fits "<FF>" and its terminator.
        std::snprintf(shown, sizeof shown, std::isalnum(b) ? "%c" : "<%02X>", b);
        *os << shown;
    }
    *os << " entered \"" << c.entered << '"';
}
class Password : public ::testing::TestWithParam<PasswordCase> {};
TEST_P(Password, RadioPasswordEndsAtZeroOrFF) {
    std::array<uint8_t, 16> data{};
    std::copy(GetParam().radio.begin(), GetParam().radio.end(), data.begin() + 12);
    EXPECT_EQ(PasswordMatches(data, GetParam().entered), GetParam().matches);
}
// A 0x00 or 0xFF byte ends the stored password, and a first byte of either kind means an empty
// password. The match is case-sensitive, and trailing spaces in the stored bytes do not count.
INSTANTIATE_TEST_SUITE_P(Cases, Password,
                         ::testing::Values(PasswordCase{{'a', 'b', 'c', 0xFF}, "abc", true},
                                           PasswordCase{{'a', 'b', 'c', 0xFF}, "abcd", false},
                                           PasswordCase{{'a', 'b', 'c', 0xFF}, "ABC", false},
                                           PasswordCase{{0x00, 'x', 'y', 'z'}, "", true},
                                           PasswordCase{{0xFF, 'x', 'y', 'z'}, "", true},
                                           PasswordCase{{0x00, 'x', 'y', 'z'}, "xyz", false},
                                           PasswordCase{{'1', '2', '3', '4'}, "1234", true},
                                           PasswordCase{{'a', 'b', ' ', ' '}, "ab", true}),
                         testing::CaseNames());

TEST(LinkProgress, RoundsHalvesToEven) {
    // start 0, end 184: the divisor is 200, so odd addresses give halves.
    EXPECT_EQ(TransferPercent(1, 0, 184), 0);  // 0.5
    // 1.5 rounds up to the even 2, while 2.5 rounds down to 2.
    EXPECT_EQ(TransferPercent(3, 0, 184), 2);  // 1.5
    EXPECT_EQ(TransferPercent(5, 0, 184), 2);  // 2.5
    EXPECT_EQ(TransferPercent(7, 0, 184), 4);  // 3.5
    // The start address always gives 0 and the end address always gives 100, whatever the start.
    EXPECT_EQ(TransferPercent(0x0010, 0x0010, 0x3FF0), 0);
    EXPECT_EQ(TransferPercent(0x3FF0, 0x0010, 0x3FF0), 100);
    EXPECT_EQ(TransferPercent(0x0100, 0x0100, 0x3FF0), 0);
    EXPECT_EQ(TransferPercent(0x3FF0, 0x0100, 0x3FF0), 100);
}

TEST(LinkReceiveBuffer, HandsOverEverythingOnceTheThresholdIsReached) {
    ReceiveBuffer buffer;
    // Nothing is handed over until at least 4 bytes are held.
    buffer.SetThreshold(4);
    Bytes part = {1, 2, 3};
    buffer.Append(part);
    EXPECT_TRUE(buffer.TakeIfReady().empty());
    buffer.Append(part);
    // Once the threshold is reached, all 6 bytes come out together, not just 4, and the buffer is
    // left empty.
    EXPECT_EQ(buffer.TakeIfReady().size(), 6u);
    EXPECT_TRUE(buffer.TakeIfReady().empty());
    buffer.Append(part);
    // Clear drops the pending bytes, so the next 3 bytes alone are again below the threshold.
    buffer.Clear();
    buffer.Append(part);
    EXPECT_TRUE(buffer.TakeIfReady().empty());
}

}  // namespace
}  // namespace tevra
