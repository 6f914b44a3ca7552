/*
 * Tests of LinkSession's read, write and radio-information operations, each driven through a
 * LinkRig against the radio simulator. A test builds a rig from simulator options, may break the
 * line by tampering with answers or by marking packets as answered late, scripts the prompt and
 * dialog answers, starts an operation and runs it until the session is Idle. It then checks what
 * the rig recorded: the packets sent with their receive thresholds, the questions asked, the
 * progress and Finished calls, the kept images and the simulator's memory and statistics. Every
 * rig is local to its test or loop pass, so no state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/passes.h"
#include "core/link/packets.h"
#include "link_rig.h"

namespace tevra::testing {
namespace {

// What was read (before the parse pass) or written equals the radio's memory from `from` on.
bool ImageMatches(const LinkRig& rig, std::size_t from) {
    // Prefers the image kept under "read"; the written image is compared only when nothing was
    // kept as read, which is the case in a plain write.
    const auto& image = rig.backup.read.empty() ? rig.backup.written : rig.backup.read;
    const auto& memory = rig.radio.Memory();
    // Bytes below `from` are not compared: reads pass 0x10 because the 16-byte test record at
    // 0x0000 is only read in factory mode, and writes pass 0x100 because blocks below 0x0100 are
    // never written.
    return image.size() == memory.size() &&
           std::equal(image.begin() + from, image.end(), memory.begin() + from);
}

// Compares the whole request, so a read of 0x0040 must be exactly {0x52, 0x00, 0x40, 0x10}, the
// form the packet trace test below expects.
bool IsRead(const Bytes& p, uint16_t address) {
    return p == ReadRequestPacket(address);
}

// Drops the radio's answer (the echo still comes back) to packets chosen by `which`.
std::function<void(const Bytes&, std::vector<uint8_t>&)> Silence(
    std::function<bool(const Bytes&)> which, int times = 1 << 30) {
    // The counter is shared through a shared_ptr, so every copy of the returned function, such as
    // the one held in SimPort::tamper, counts down the same budget; the default of 1 << 30
    // silences the chosen packets for the whole test.
    auto left = std::make_shared<int>(times);
    // Packets that `which` does not choose pass through with their full answer, as do chosen ones
    // once the budget is spent.
    return [which, left](const Bytes& packet, std::vector<uint8_t>& answer) {
        if (*left > 0 && which(packet)) {
            --*left;
            // SimPort takes the first packet.size() bytes of the answer as the echo, so truncating
            // to that length keeps the echo and drops only the radio's reply; the session then
            // sees its own packet back and nothing more.
            answer.resize(packet.size());
        }
    };
}

// ---- Whole operations ----

TEST(LinkSession, ReadCopiesEveryBlockAndEndsUntitled) {
    // The file name and the Untitled flag start out as if a file were open, so the test can see
    // that a successful read replaces them with an untitled "new.dat".
    LinkRig rig(PatternRadio());
    rig.ws.files.Untitled = false;
    rig.ws.files.DataFileName = "old.dat";
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_TRUE(ImageMatches(rig, 0x0010));
    // One block for the password at 0x0040 during identification, then 1023 blocks of 16 bytes
    // from 0x0010 to 0x3FF0: (0x4000 - 0x0010) / 0x10 = 1023.
    EXPECT_EQ(rig.radio.Stats().blocksRead, 1 + 1023);
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadSucceeded));
    // The first question is the confirmation, with OK and Cancel; the last one is the success
    // message checked above.
    EXPECT_EQ(rig.prompt.asked.front().text, MessageText(Msg::AskRead, 1));
    EXPECT_EQ(rig.prompt.asked.front().buttons, Buttons::OkCancel);
    EXPECT_TRUE(rig.ws.files.Untitled);
    EXPECT_EQ(rig.ws.files.DataFileName, "new.dat");
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.ui.progressOpen);
    EXPECT_EQ(rig.ui.title, MessageText(Msg::TitleRead, 1));
    ASSERT_FALSE(rig.ui.progress.empty());
    EXPECT_EQ(rig.ui.progress.back(), 100);
    // Only the values after the first must rise; the last one is 100.
    EXPECT_TRUE(std::is_sorted(rig.ui.progress.begin() + 1, rig.ui.progress.end()));
    // The second-to-last packet requests the final block at 0x3FF0, and END closes the
    // conversation.
    EXPECT_TRUE(IsRead(rig.port.packets[rig.port.packets.size() - 2], 0x3FF0));
    EXPECT_EQ(rig.port.packets.back(), EndPacket());
    // The port number comes from ws.state.ComPort, which the rig's constructor sets to 3.
    EXPECT_EQ(rig.port.openedNumber, 3);
    // The last time-out the session armed was 300 ms.
    EXPECT_EQ(rig.timer.lastMs, 300);
}

// The packets of a conversation byte for byte, each sent with the receive
// threshold of its echo plus the answer: a threshold too low hands a real
// port's answer over in pieces, which then never match.
TEST(LinkSession, PacketsGoOutWithTheThresholdOfTheirAnswer) {
    // A fresh rig for each operation, so the packet and threshold lists hold one conversation
    // only.
    for (Operation op : {Operation::Read, Operation::Write}) {
        LinkRig rig(PatternRadio());
        ASSERT_TRUE(op == Operation::Read ? rig.session.StartRead() : rig.session.StartWrite());
        ASSERT_TRUE(rig.Run());
        ASSERT_TRUE(rig.Finished(op, true));
        const auto& p = rig.port.packets;
        const auto& t = rig.port.thresholds;
        // Three opening packets (handshake, identification, password block), then 1023 block reads
        // from 0x0010 or 1008 block writes from 0x0100 ((0x4000 - 0x0100) / 0x10 = 1008), then
        // END.
        ASSERT_EQ(p.size(), op == Operation::Read ? 3u + 1023u + 1u : 3u + 1008u + 1u);
        // Each threshold is the packet's echo plus its expected answer: 10 - 7 gives a 3-byte
        // answer to the handshake, 17 - 1 a 16-byte answer to identification, 26 - 4 a 22-byte
        // answer to a read request.
        EXPECT_EQ(p[0], (Bytes{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}));
        EXPECT_EQ(t[0], 10u);
        EXPECT_EQ(p[1], Bytes{0x02});
        EXPECT_EQ(t[1], 17u);
        EXPECT_EQ(p[2], (Bytes{0x52, 0x00, 0x40, 0x10}));
        EXPECT_EQ(t[2], 26u);
        if (op == Operation::Read) {
            // In a read the fourth packet already asks for the first image block at 0x0010, with
            // the same 26-byte threshold as the password read.
            EXPECT_EQ(p[3], (Bytes{0x52, 0x00, 0x10, 0x10}));
            EXPECT_EQ(t[3], 26u);
        } else {
            // A write packet is 22 bytes: a 4-byte header with 0x57, the address 0x0100 high byte
            // first and the length 0x10, then 16 data bytes, a checksum and a closing byte.
            const Bytes& w = p[3];
            ASSERT_EQ(w.size(), 22u);
            EXPECT_EQ(Bytes(w.begin(), w.begin() + 4), (Bytes{0x57, 0x01, 0x00, 0x10}));
            // The data bytes must be those of the image kept for writing at the same address.
            EXPECT_TRUE(
                std::equal(w.begin() + 4, w.begin() + 20, rig.backup.written.begin() + 0x100));
            // The checksum covers bytes 1 to 19, that is the header without its first byte plus
            // the data, taken modulo 256.
            unsigned sum = 0;
            for (std::size_t i = 1; i < 20; ++i) sum += w[i];
            EXPECT_EQ(w[20], sum % 256);
            EXPECT_EQ(w[21], 0x06);
            // 23 - 22 leaves a 1-byte answer to a write packet.
            EXPECT_EQ(t[3], 23u);
        }
        EXPECT_EQ(p.back(), (Bytes{0x45, 0x4E, 0x44}));
        // END is 3 bytes with a threshold of 4, so its answer is a single byte.
        EXPECT_EQ(t.back(), 4u);
    }
}

// The band byte the radio reports at identification replaces the workspace's band code after a
// read.
TEST(LinkSession, ReadAdoptsTheRadiosBand) {
    auto options = PatternRadio();
    options.band = 0x34;
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_EQ(rig.ws.state.BandCode, 0x34);
}

// 0x0A is taken as out of range and replaced by 0x30, both in the session's own value and in the
// workspace.
TEST(LinkSession, BandByteOutOfRangeReadsAsThirty) {
    auto options = PatternRadio();
    options.band = 0x0A;
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.session.RadioBandCode(), 0x30);
    EXPECT_EQ(rig.ws.state.BandCode, 0x30);
}

// Outside factory mode no read or write may address 0x0000; the test record is filled with 0x77 so
// any overwrite from the radio would show.
TEST(LinkSession, ReadOutsideFactoryModeNeverTouchesTheTestRecord) {
    LinkRig rig(PatternRadio());
    rig.ws.working.test.fill(0x77);
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    for (const auto& record : rig.radio.Log()) {
        if (record.kind == sim::PacketKind::Read || record.kind == sim::PacketKind::Write) {
            EXPECT_NE(record.address, 0x0000);
        }
    }
    EXPECT_EQ(rig.ws.working.test[0], 0x77);
}

// The radio's first 0x100 bytes must come through the write unchanged, since writing starts at
// 0x0100.
TEST(LinkSession, WriteSendsBlocks0x0100To0x3FF0) {
    LinkRig rig(PatternRadio());
    auto original = rig.radio.Memory();
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteSucceeded));
    EXPECT_EQ(rig.radio.Stats().blocksWritten, 1008);
    EXPECT_TRUE(ImageMatches(rig, 0x0100));
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 0x100, rig.radio.Memory().begin()));
    EXPECT_EQ(rig.ui.progress.back(), 100);
    EXPECT_EQ(rig.ui.title, MessageText(Msg::TitleWrite, 1));
}

// Radio information reads the password block plus the 15 blocks from 0x0010 to 0x00F0, with no
// confirmation, message or progress.
TEST(LinkSession, RadioInfoReadsFifteenBlocksWithoutProgressOrMessage) {
    LinkRig rig(PatternRadio());
    ASSERT_TRUE(rig.session.ReadRadioInfo());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::ReadInfo, true));
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_TRUE(rig.ui.progress.empty());
    EXPECT_EQ(rig.radio.Stats().blocksRead, 1 + 15);
    // The read bytes land directly in ws.image, from 0x10 up to 0x100.
    EXPECT_TRUE(std::equal(rig.ws.image.bytes.begin() + 0x10, rig.ws.image.bytes.begin() + 0x100,
                           rig.radio.Memory().begin() + 0x10));
}

// When the port cannot be opened, the start call itself reports false and shows the message;
// Finished is never called and the session stays Idle.
TEST(LinkSession, PortThatCannotOpenStopsBeforeAnything) {
    LinkRig rig(PatternRadio());
    rig.port.failOpen = true;
    EXPECT_FALSE(rig.session.StartRead());
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kPortCannotOpen));
    EXPECT_TRUE(rig.ui.finished.empty());
    EXPECT_EQ(rig.session.CurrentOperation(), Operation::Idle);
}

// Cancel on the confirmation refuses the start, and leaves the port closed with nothing sent.
TEST(LinkSession, CancelOfTheConfirmationClosesThePort) {
    LinkRig rig(PatternRadio());
    rig.prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(rig.session.StartWrite());
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_TRUE(rig.port.packets.empty());
}

// A channel number outside 1-203 makes building the image fail before the port is used; the
// encoder's own text is shown and no written image is kept.
TEST(LinkSession, BuildFailureStopsTheWriteWithTheEncodersText) {
    LinkRig rig(PatternRadio());
    ASSERT_GE(rig.ws.working.radio.ChannelCount, 1);
    rig.ws.working.channels[0].ChNum = 999;
    EXPECT_FALSE(rig.session.StartWrite());
    EXPECT_EQ(rig.LastMessage(), "SetCommDataByFrequencyError: channel number 999 is not 1-203");
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_TRUE(rig.port.packets.empty());
    EXPECT_TRUE(rig.backup.written.empty());
    EXPECT_EQ(rig.session.CurrentOperation(), Operation::Idle);
}

// The 40th write fails, in the middle of the block reads; the session tells the user the port
// cannot be opened, then reports the read as failed, and still reaches Idle.
TEST(LinkSession, PortLostDuringTransferEndsAsFailure) {
    LinkRig rig(PatternRadio());
    rig.port.failWriteAt = 40;
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
    EXPECT_EQ(rig.prompt.asked[rig.prompt.asked.size() - 2].text,
              rig.Other(text::other::kPortCannotOpen));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed));
}

// ---- Identification ----

TEST(LinkSession, ModelMismatchNamesBothModels) {
    // A different model name stops a read after identification, before even the password block is
    // read.
    auto options = PatternRadio();
    options.model = "KZ-999";
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
    ASSERT_GE(rig.prompt.asked.size(), 3u);
    // The mismatch message lists the PC's model and the radio's, separated by CR LF.
    EXPECT_EQ(rig.prompt.asked[1].text,
              MessageText(Msg::ModelWrong, 1) + "\r\nPC is KZ-307\r\nRadio is KZ-999");
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed));
    EXPECT_EQ(rig.radio.Stats().blocksRead, 0);
}

// One band case: the radio's band byte, the workspace's band code, and whether a write may go
// ahead.
struct BandCheck {
    uint8_t radio;
    int16_t pc;
    bool allowed;
};
// gtest prints a parameter through PrintTo in its failure output; snprintf keeps the text within
// the 32-byte buffer.
void PrintTo(const BandCheck& c, std::ostream* os) {
    char bands[32];
    std::snprintf(bands, sizeof bands, "radio 0x%02X PC 0x%02X", c.radio, c.pc);
    *os << bands;
}
class WriteBand : public ::testing::TestWithParam<BandCheck> {};
// A write is allowed when the bands are equal or when they are 3 and 7 in either order; 2 against
// 3 and 0x34 against 4 are refused.
TEST_P(WriteBand, OnlyTheSameBandOrThreeAndSeven) {
    auto options = PatternRadio();
    options.band = GetParam().radio;
    LinkRig rig(options);
    rig.ws.state.BandCode = GetParam().pc;
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, GetParam().allowed));
    if (GetParam().allowed) return;
    // The refusal is the second question, after the confirmation, shown with an exclamation icon,
    // and no block reaches the radio.
    EXPECT_EQ(rig.prompt.asked[1].text, MessageText(Msg::BandWrong, 1));
    EXPECT_EQ(rig.prompt.asked[1].icon, Icon::Exclamation);
    EXPECT_EQ(rig.radio.Stats().blocksWritten, 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, WriteBand,
                         ::testing::Values(BandCheck{7, 3, true}, BandCheck{3, 7, true},
                                           BandCheck{4, 4, true}, BandCheck{2, 3, false},
                                           BandCheck{0x34, 4, false}),
                         CaseNames());

// A radio state and the message a write must give for it.
struct StatusCheck {
    bool killed;
    bool stunned;
    Msg message;
};
void PrintTo(const StatusCheck& c, std::ostream* os) {
    *os << (c.killed ? "killed " : "") << (c.stunned ? "stunned" : "");
}
class RadioStatus : public ::testing::TestWithParam<StatusCheck> {};
// The same options go to two rigs: the write must be refused with the message, and a read from the
// same radio must still succeed.
TEST_P(RadioStatus, KilledOrStunnedRadioRefusesWriteButReads) {
    auto options = PatternRadio();
    options.killed = GetParam().killed;
    options.stunned = GetParam().stunned;
    LinkRig writer(options);
    ASSERT_TRUE(writer.session.StartWrite());
    ASSERT_TRUE(writer.Run());
    EXPECT_TRUE(writer.Finished(Operation::Write, false));
    EXPECT_EQ(writer.prompt.asked[1].text, MessageText(GetParam().message, 1));
    EXPECT_EQ(writer.LastMessage(), writer.Other(text::other::kWriteFailed));
    EXPECT_EQ(writer.radio.Stats().blocksWritten, 0);

    LinkRig reader(options);
    ASSERT_TRUE(reader.session.StartRead());
    ASSERT_TRUE(reader.Run());
    EXPECT_TRUE(reader.Finished(Operation::Read, true));
}
// When the radio is both killed and stunned, the killed message is the one expected.
INSTANTIATE_TEST_SUITE_P(Cases, RadioStatus,
                         ::testing::Values(StatusCheck{true, false, Msg::RadioKilled},
                                           StatusCheck{true, true, Msg::RadioKilled},
                                           StatusCheck{false, true, Msg::RadioStunned}),
                         CaseNames());

// The radio reports two features; the workspace already has FiveTone set, and after identification
// the PC's flag stays set alongside the radio's, with one FeaturesChanged call.
TEST(LinkSession, IdentificationSetsFeatureFlagsButNeverClearsThem) {
    auto options = PatternRadio();
    options.features = sim::kFeatureTwoTone | sim::kFeatureDtmf;
    options.version = "V4";
    LinkRig rig(options);
    rig.ws.state.Features.FiveTone = 1;
    ASSERT_TRUE(rig.session.ReadRadioInfo());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.ws.state.Features, (FeatureFlags{1, 1, 1, 0}));
    EXPECT_EQ(rig.ws.state.RadioVersion, "V4");
    EXPECT_EQ(rig.ui.featureUpdates, 1);
}

// ---- Answers that are not recognised ----

struct FaultCase {
    const char* fault;
    Operation op;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault << ' ' << OperationWord(c.op);
}
class LinkFault : public ::testing::TestWithParam<FaultCase> {};
// Each fault is tried at several packet numbers, from the first opening packets to deep inside the
// block transfer; the spec is "name:number" and the parsed result is dereferenced as it stands.
TEST_P(LinkFault, IsRetriedAndEveryBlockStillArrives) {
    for (int packet : {1, 2, 3, 4, 200, 1000}) {
        auto options = PatternRadio();
        options.faults.push_back(
            *sim::ParseFault(std::string(GetParam().fault) + ":" + std::to_string(packet)));
        LinkRig rig(options);
        bool started =
            GetParam().op == Operation::Read ? rig.session.StartRead() : rig.session.StartWrite();
        ASSERT_TRUE(started);
        // Run returning false would mean the conversation stalled with no answer to hand over and
        // no timer running.
        ASSERT_TRUE(rig.Run()) << GetParam().fault << " at " << packet;
        EXPECT_TRUE(rig.Finished(GetParam().op, true)) << GetParam().fault << " at " << packet;
        EXPECT_TRUE(ImageMatches(rig, GetParam().op == Operation::Read ? 0x10 : 0x100))
            << GetParam().fault << " at " << packet;
    }
}
// Read and write each have their own set of faults.
INSTANTIATE_TEST_SUITE_P(
    Faults, LinkFault,
    ::testing::Values(FaultCase{"noanswer", Operation::Read}, FaultCase{"drop", Operation::Read},
                      FaultCase{"extra", Operation::Read}, FaultCase{"garbage", Operation::Read},
                      FaultCase{"checksum", Operation::Read}, FaultCase{"address", Operation::Read},
                      FaultCase{"hangup", Operation::Read}, FaultCase{"noanswer", Operation::Write},
                      FaultCase{"extra", Operation::Write}, FaultCase{"repeat", Operation::Write},
                      FaultCase{"hangup", Operation::Write}),
    CaseNames());

// The answer comes after the time-out, behind the echo of the packet sent
// again, and the answer to that one follows it: the late answer stands for
// the resent packet and its double is not taken for the next packet's answer.
class LateAnswer : public ::testing::TestWithParam<Operation> {};
// SimPort holds back the reply to the chosen packet until after the echo of the next packet
// written, which here is the same packet sent again after the time-out; the reply to that one then
// follows, so the session sees two answers for one request.
TEST_P(LateAnswer, CountsOnceAndEveryBlockStillArrives) {
    const bool read = GetParam() == Operation::Read;
    for (std::size_t packet : {1u, 2u, 3u, 4u, 5u, 200u, 1000u}) {
        LinkRig rig(PatternRadio());
        rig.port.late = [packet](std::size_t n) { return n == packet; };
        ASSERT_TRUE(read ? rig.session.StartRead() : rig.session.StartWrite());
        ASSERT_TRUE(rig.Run()) << "late at " << packet;
        EXPECT_TRUE(rig.Finished(GetParam(), true))
            << "late at " << packet << ": " << rig.LastMessage();
        // The held-back reply arrives only after another packet is sent, so the session must time
        // out at least once to send it.
        EXPECT_GE(rig.timeouts, 1) << "late at " << packet;
        EXPECT_TRUE(ImageMatches(rig, read ? 0x10 : 0x100)) << "late at " << packet;
        // In a read, a misplaced answer must never lead to a write packet reaching the radio.
        if (read) {
            for (const auto& p : rig.port.packets) EXPECT_NE(p[0], 'W');
        }
    }
}
// Cases are named "read" and "write" through OperationWord.
INSTANTIATE_TEST_SUITE_P(Operations, LateAnswer,
                         ::testing::Values(Operation::Read, Operation::Write),
                         [](const auto& info) { return std::string(OperationWord(info.param)); });

// A bad checksum, a wrong address or extra bytes in block 30's answer are not taken; the session
// waits for the time-out and asks for the same block again.
TEST(LinkSession, BadBlockIsAskedForAgainAfterTheTimeout) {
    for (const char* fault : {"checksum:30", "address:30", "extra:30"}) {
        auto options = PatternRadio();
        options.faults.push_back(*sim::ParseFault(fault));
        LinkRig rig(options);
        ASSERT_TRUE(rig.session.StartRead());
        ASSERT_TRUE(rig.Run());
        EXPECT_EQ(rig.timeouts, 1) << fault;
        const auto& p = rig.port.packets;
        // The repeated request shows up as two equal packets next to each other, and it must be a
        // read request.
        auto twice = std::adjacent_find(p.begin(), p.end());
        ASSERT_NE(twice, p.end()) << fault;
        EXPECT_EQ((*twice)[0], 'R');
        EXPECT_TRUE(rig.prompt.asked.size() == 2) << fault;  // no question, only confirm + done
    }
}

// An acknowledgement, a repeat request or a handshake answer after a read
// request would skip a block or write to the radio: they are ignored.
TEST(LinkSession, AnswersCountOnlyForThePacketTheyAnswer) {
    // Runs the read until the request for 0x0100 has gone out, then drops every byte on its way
    // back to the session.
    LinkRig rig(PatternRadio());
    ASSERT_TRUE(rig.session.StartRead());
    while (rig.port.packets.back() != ReadRequestPacket(0x0100)) ASSERT_TRUE(rig.Step());
    rig.port.Discard();  // the real answer is lost
    auto sent = rig.port.packets.size();
    // Each fake reply follows a proper echo of the 0x0100 request: an acknowledgement, a repeat
    // request, and a reply shaped like the handshake's.
    for (Bytes reply : {Bytes{kAck}, Bytes{kRepeat}, Bytes{'K', 'Z', kAck}}) {
        Bytes answer = ReadRequestPacket(0x0100);
        answer.insert(answer.end(), reply.begin(), reply.end());
        rig.session.OnBytes(answer);
        // None of them may send a packet, move on from 0x0100, or stop the timer that is waiting
        // for the real answer.
        EXPECT_EQ(rig.port.packets.size(), sent);
        EXPECT_EQ(rig.session.CurrentAddress(), 0x0100);
        EXPECT_TRUE(rig.timer.running);
    }
    // The time-out then sends the 0x0100 request a second time, and the read completes without a
    // single write packet.
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0100)), 2);
    for (const auto& p : rig.port.packets) EXPECT_NE(p[0], 'W');
    EXPECT_TRUE(ImageMatches(rig, 0x10));
}

// Two repeat faults on the 10th packet make the radio ask for it twice, so packets 10, 11 and 12
// are the same block; no time-out is needed and 1008 blocks are still counted as written.
TEST(LinkSession, RepeatRequestSendsTheSameBlockAgain) {
    auto options = PatternRadio();
    options.faults = {*sim::ParseFault("repeat:10"), *sim::ParseFault("repeat:10")};
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.timeouts, 0);
    EXPECT_EQ(rig.port.packets[9], rig.port.packets[10]);
    EXPECT_EQ(rig.port.packets[10], rig.port.packets[11]);
    EXPECT_EQ(rig.radio.Stats().blocksWritten, 1008);
}

// ---- The time-out table ----

TEST(LinkTimeout, HandshakeThreeTimesThenClosedPortAndQuestion) {
    // OK answers the confirmation and Cancel the "radio does not answer" question; the handshake
    // gets its echo only, every time.
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return p == HandshakePacket(); });
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(HandshakePacket()), 3);
    ASSERT_EQ(rig.prompt.asked.size(), 3u);
    EXPECT_EQ(rig.prompt.asked[1].text, rig.Other(text::other::kRadioDoesNotAnswer));
    EXPECT_EQ(rig.prompt.asked[1].buttons, Buttons::RetryCancel);
    // After a failed handshake the port is closed before the question is asked.
    EXPECT_FALSE(rig.prompt.portOpenWhenAsked[1]);
    // Because the silenced handshake still came back as its echo, the failure adds the text for a
    // line that showed only the echo.
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed) + "\r\n" +
                                     rig.Other(text::other::kLinkSawEchoOnly));
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
}

// The same three attempts apply to identification; the port is closed at the question, and the
// write's failure text says the radio still holds its old contents.
TEST(LinkTimeout, IdentifyThreeTimesThenClosedPortAndQuestion) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return p == IdentifyPacket(); });
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(IdentifyPacket()), 3);
    EXPECT_EQ(rig.prompt.asked[1].text, rig.Other(text::other::kRadioDoesNotAnswer));
    EXPECT_FALSE(rig.prompt.portOpenWhenAsked[1]);
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteFailed) + "\r\n" +
                                     rig.Other(text::other::kRadioStoppedAnswering) + " " +
                                     rig.Other(text::other::kWriteStoppedUnchanged) + "\r\n" +
                                     rig.Other(text::other::kLinkSawAnswersStop));
}

// Cancel at "the radio does not answer" ends a write saying why, and what
// the radio holds: nothing new before the first block, part of the
// configuration after it, everything once the read-back has begun.
struct WriteCancelCase {
    const char* where;
    std::function<bool(const Bytes&)> silent;
    bool verify;
    int holds;
    int saw;  // what the line showed
};
void PrintTo(const WriteCancelCase& c, std::ostream* os) {
    *os << c.where;
}
class WriteCancel : public ::testing::TestWithParam<WriteCancelCase> {};

// The failure text joins the write-failed line, "stopped answering" and what the radio holds, then
// what the line showed, in that order.
TEST_P(WriteCancel, SaysWhyTheWriteStoppedAndWhatTheRadioHolds) {
    const auto& c = GetParam();
    LinkRig rig(PatternRadio());
    rig.session.SetVerifyAfterWrite(c.verify);
    rig.port.tamper = Silence(c.silent);
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, false));
    ASSERT_EQ(rig.prompt.asked.size(), 3u) << c.where;
    EXPECT_EQ(rig.prompt.asked[1].text, rig.Other(text::other::kRadioDoesNotAnswer));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteFailed) + "\r\n" +
                                     rig.Other(text::other::kRadioStoppedAnswering) + " " +
                                     rig.Other(c.holds) + "\r\n" + rig.Other(c.saw))
        << c.where;
}

// A silent handshake or password block leaves the radio unchanged; silence at block 0x3000 leaves
// it partly written; silence during the read-back of 0x0500 comes after every block was written.
INSTANTIATE_TEST_SUITE_P(
    Steps, WriteCancel,
    ::testing::Values(
        WriteCancelCase{"handshake", [](const Bytes& p) { return p == HandshakePacket(); }, false,
                        text::other::kWriteStoppedUnchanged, text::other::kLinkSawEchoOnly},
        WriteCancelCase{"password block", [](const Bytes& p) { return IsRead(p, 0x0040); }, false,
                        text::other::kWriteStoppedUnchanged, text::other::kLinkSawAnswersStop},
        WriteCancelCase{"block 0x3000",
                        [](const Bytes& p) { return p[0] == 'W' && p[1] == 0x30 && p[2] == 0; },
                        false, text::other::kWriteStopped, text::other::kLinkSawAnswersStop},
        WriteCancelCase{"read-back of 0x0500", [](const Bytes& p) { return IsRead(p, 0x0500); },
                        true, text::other::kVerifyStopped, text::other::kLinkSawAnswersStop}),
    CaseNames());

// Unlike the handshake and identification, a silent password request leaves the port open when the
// question is asked.
TEST(LinkTimeout, PasswordRequestThreeTimesThenQuestionWithPortOpen) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x0040); });
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0040)), 3);
    EXPECT_EQ(rig.prompt.asked[1].text, rig.Other(text::other::kRadioDoesNotAnswer));
    EXPECT_TRUE(rig.prompt.portOpenWhenAsked[1]);
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
}

// Block 0x2000 is silenced for its first three requests only; Retry restarts the conversation and
// resumes at 0x2000, so it is requested 4 times while 0x1FF0 is never read again, and the
// handshake is sent twice.
TEST(LinkTimeout, RetryRestartsAndResumesWithTheBlockThatFailed) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x2000); }, 3);
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x2000)), 4);
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x1FF0)), 1);
    EXPECT_EQ(rig.Count(HandshakePacket()), 2);
    EXPECT_TRUE(rig.prompt.portOpenWhenAsked[1]);
    EXPECT_TRUE(ImageMatches(rig, 0x10));
    // After the restart: END, the handshake, identification, password, the failed block.
    auto it = std::find(rig.port.packets.begin(), rig.port.packets.end(), EndPacket());
    // Checks there are four packets after END before they are used, which fails too if END was
    // never sent.
    ASSERT_LE(it + 5, rig.port.packets.end());
    EXPECT_EQ(*(it + 1), HandshakePacket());
    EXPECT_EQ(*(it + 2), IdentifyPacket());
    EXPECT_EQ(*(it + 3), ReadRequestPacket(0x0040));
    EXPECT_EQ(*(it + 4), ReadRequestPacket(0x2000));
}

// The write counterpart: block 0x3000 goes unanswered three times, then Retry resumes with it and
// the image still matches from 0x0100.
TEST(LinkTimeout, WriteRetryResumesWithTheBlockThatFailed) {
    LinkRig rig(PatternRadio());
    rig.port.tamper =
        Silence([](const Bytes& p) { return p[0] == 'W' && p[1] == 0x30 && p[2] == 0; }, 3);
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_TRUE(ImageMatches(rig, 0x100));
}

// Three unanswered requests for 0x0500 lead to the question, and Cancel ends the read with the
// text for a line where the answers stopped.
TEST(LinkTimeout, BlockQuestionCancelEndsTheRead) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x0500); });
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0500)), 3);
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed) + "\r\n" +
                                     rig.Other(text::other::kLinkSawAnswersStop));
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
}

// Both block 0x0500 and END are silenced for good; each Retry sends END again and is answered with
// a question once more, until Cancel ends the read.
TEST(LinkTimeout, RetryForeverOnADeadRadioStillAsksEachTime) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x0500) || p == EndPacket(); });
    rig.prompt.answers = {Answer::Ok, Answer::Retry, Answer::Retry, Answer::Retry, Answer::Cancel};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    // Block question, then END unanswered: ResetEnd asks again, Retry sends END again.
    EXPECT_EQ(rig.Count(EndPacket()), 3);
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
}

// Retry after a failed handshake reopens the port: the first three packets are handshakes, then
// END, then a new handshake.
TEST(LinkTimeout, HandshakeRetryReopensThePortAndStartsWithEnd) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return p == HandshakePacket(); }, 3);
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.port.opens, 2);
    EXPECT_EQ(rig.port.packets[3], EndPacket());
    EXPECT_EQ(rig.port.packets[4], HandshakePacket());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
}

// The progress dialog has no cancel button: a port that cannot be opened
// again after Retry must end the operation rather than leave it waiting.
TEST(LinkTimeout, RetryWithThePortGoneEndsTheOperation) {
    // Steps until the third handshake has gone out, then makes the port fail to open, so the Retry
    // answered next cannot reopen it.
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return p == HandshakePacket(); });
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartRead());
    while (rig.Count(HandshakePacket()) < 3) ASSERT_TRUE(rig.Step());
    rig.port.failOpen = true;  // the cable was unplugged
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
    // Four questions: the confirmation, "does not answer", "port cannot open", then the
    // read-failed message; the timer must be stopped so that nothing is left waiting.
    ASSERT_EQ(rig.prompt.asked.size(), 4u);
    EXPECT_EQ(rig.prompt.asked[1].text, rig.Other(text::other::kRadioDoesNotAnswer));
    EXPECT_EQ(rig.prompt.asked[2].text, rig.Other(text::other::kPortCannotOpen));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed));
    EXPECT_FALSE(rig.timer.running);
}

// Every block has arrived when END goes out, so a missing reply to END still counts as success.
TEST(LinkTimeout, MissingAcknowledgementOfTheFinalEndIsSuccess) {
    LinkRig rig(PatternRadio());
    rig.port.tamper = Silence([](const Bytes& p) { return p == EndPacket(); });
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadSucceeded));
    EXPECT_TRUE(ImageMatches(rig, 0x10));
}

// One silent packet in a radio-information read: the packet, how often it must be sent, and the
// text key for what the line showed.
struct InfoSilence {
    const char* what;
    std::function<bool(const Bytes&)> which;
    int expectedSends;
    Bytes packet;
    int saw;  // what the line showed
};
// Radio information asks no question on a time-out: after three sends it fails with a single
// message.
TEST(LinkTimeout, RadioInfoEndsWithoutQuestion) {
    std::vector<InfoSilence> cases = {
        {"handshake", [](const Bytes& p) { return p == HandshakePacket(); }, 3, HandshakePacket(),
         text::other::kLinkSawEchoOnly},
        {"identify", [](const Bytes& p) { return p == IdentifyPacket(); }, 3, IdentifyPacket(),
         text::other::kLinkSawAnswersStop},
        {"password", [](const Bytes& p) { return IsRead(p, 0x40); }, 3, ReadRequestPacket(0x40),
         text::other::kLinkSawAnswersStop},
        {"block", [](const Bytes& p) { return IsRead(p, 0x80); }, 3, ReadRequestPacket(0x80),
         text::other::kLinkSawAnswersStop},
    };
    for (const auto& c : cases) {
        LinkRig rig(PatternRadio());
        rig.port.tamper = Silence(c.which);
        ASSERT_TRUE(rig.session.ReadRadioInfo());
        ASSERT_TRUE(rig.Run());
        EXPECT_EQ(rig.Count(c.packet), c.expectedSends) << c.what;
        ASSERT_EQ(rig.prompt.asked.size(), 1u) << c.what;
        EXPECT_EQ(rig.LastMessage(),
                  rig.Other(text::other::kRadioInformationReadFailed) + "\r\n" + rig.Other(c.saw))
            << c.what;
        EXPECT_TRUE(rig.Finished(Operation::ReadInfo, false)) << c.what;
    }
}

// ---- Password ----

TEST(LinkPassword, MatchingPasswordAsksNothing) {
    // When the workspace's password matches the radio's, no password dialog appears.
    auto options = PatternRadio();
    options.password = "abc";
    LinkRig rig(options);
    rig.ws.state.Password = "abc";
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.ui.passwordShown.empty());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
}

// The dialog opens with the workspace's wrong password, and the right one typed in makes the
// session restart once: END at packet 4, a second handshake, and the final END.
TEST(LinkPassword, WrongThenRightPasswordRestartsOnce) {
    auto options = PatternRadio();
    options.password = "abc";
    LinkRig rig(options);
    rig.ws.state.Password = "abcd";
    rig.ui.passwordAnswers = {std::string("abc")};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    ASSERT_EQ(rig.ui.passwordShown.size(), 1u);
    EXPECT_EQ(rig.ui.passwordShown[0], "abcd");
    EXPECT_EQ(rig.Count(HandshakePacket()), 2);
    EXPECT_EQ(rig.Count(EndPacket()), 2);  // the restart and the final one
    EXPECT_EQ(rig.port.packets[3], EndPacket());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    // The password that worked is kept in the workspace.
    EXPECT_EQ(rig.ws.state.Password, "abc");
}

// A time-out and ten acknowledgement bytes delivered while the dialog is open must change nothing.
TEST(LinkPassword, EventsWhileTheDialogIsOpenAreNotHandled) {
    auto options = PatternRadio();
    options.password = "abc";
    LinkRig rig(options);
    rig.ui.passwordAnswers = {std::string("abc")};
    rig.ui.whileAsking = [&] {
        rig.session.OnTimeout();
        rig.session.OnBytes(Bytes(10, kAck));
    };
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    // One restart after the dialog: 0x0040 is read twice for the password and once more as an
    // image block, and the rig's timer never fires.
    EXPECT_EQ(rig.Count(HandshakePacket()), 2);
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0040)), 3);  // twice for the password, once as a block
    EXPECT_EQ(rig.timeouts, 0);
}

// Cancel in the dialog, or a second wrong password, ends the read after that one dialog with only
// the password block read.
TEST(LinkPassword, CancelOrAnotherWrongPasswordEndsTheOperation) {
    for (std::optional<std::string> answer :
         {std::optional<std::string>{}, std::optional<std::string>{"xyz"}}) {
        auto options = PatternRadio();
        options.password = "abc";
        LinkRig rig(options);
        rig.ui.passwordAnswers = {answer};
        ASSERT_TRUE(rig.session.StartRead());
        ASSERT_TRUE(rig.Run());
        EXPECT_EQ(rig.ui.passwordShown.size(), 1u);
        EXPECT_TRUE(rig.Finished(Operation::Read, false));
        EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed));
        EXPECT_EQ(rig.radio.Stats().blocksRead, 1);
    }
}

TEST(LinkPassword, EmptyRadioPasswordMatchesEmptyPassword) {
    // Byte 0x4C is cleared and the simulator is given no password option; a radio-information read
    // must still succeed.
    auto memory = PatternMemory();
    memory[0x4C] = 0x00;
    auto options = PatternRadio();
    options.memory = memory;
    options.password.reset();
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.ReadRadioInfo());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::ReadInfo, true));
}

// ---- Factory mode ----

sim::SimOptions FactoryRadio() {
    auto options = PatternRadio();
    for (int i = 0; i < 16; ++i) options.memory[i] = static_cast<uint8_t>(0x80 + i);
    options.memory[0] = 0x11;
    options.memory[15] = 0x22;
    return options;
}

// In factory mode the test record at 0x0000 is read right after the password block and before
// 0x0010, and the snapshot is made equal to the working copy.
TEST(LinkFactory, ReadTakesAllSixteenTestBytes) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
    EXPECT_TRUE(std::equal(rig.ws.working.test.begin(), rig.ws.working.test.end(),
                           rig.radio.Memory().begin()));
    EXPECT_EQ(rig.ws.snapshot.test, rig.ws.working.test);
    EXPECT_EQ(rig.port.packets[3], ReadRequestPacket(0x0000));
    EXPECT_EQ(rig.port.packets[4], ReadRequestPacket(0x0010));
}

// The PC's test bytes are 0xA0 + i; the radio keeps its own bytes 0, 1, 14 and 15 (0x11, 0x81,
// 0x8E, 0x22) and takes 2 to 13 from the PC.
TEST(LinkFactory, WriteKeepsTheRadiosBytes0_1_14_15) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    for (int i = 0; i < 16; ++i) rig.ws.working.test[i] = static_cast<uint8_t>(0xA0 + i);
    auto snapshot = rig.ws.snapshot.test;
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    const auto& radio = rig.radio.Memory();
    EXPECT_EQ(radio[0], 0x11);
    EXPECT_EQ(radio[1], 0x81);
    EXPECT_EQ(radio[14], 0x8E);
    EXPECT_EQ(radio[15], 0x22);
    for (int i = 2; i <= 13; ++i) EXPECT_EQ(radio[i], 0xA0 + i);
    // Bytes 0 and 15 come back into the working copy from the radio, while the snapshot stays as
    // it was before the write.
    EXPECT_EQ(rig.ws.working.test[0], 0x11);
    EXPECT_EQ(rig.ws.working.test[15], 0x22);
    EXPECT_EQ(rig.ws.snapshot.test, snapshot);
    // A factory write opens with the factory handshake, and the ordinary handshake goes out once.
    EXPECT_EQ(rig.port.packets[0], FactoryHandshakePacket());
    EXPECT_EQ(rig.Count(HandshakePacket()), 1);
    EXPECT_TRUE(ImageMatches(rig, 0x100));
}

// The first factory handshake goes unanswered; it is sent again, and the test record still reaches
// the radio with 0x5A at byte 5.
TEST(LinkFactory, LostBenchonIsRepeatedSoTheTestRecordIsStillWritten) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    rig.ws.working.test.fill(0x5A);
    rig.port.tamper = Silence([](const Bytes& p) { return p == FactoryHandshakePacket(); }, 1);
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(FactoryHandshakePacket()), 2);
    EXPECT_EQ(rig.radio.Memory()[5], 0x5A);
}

// A silent test-record request in a factory read is sent once and fails with no question: only the
// confirmation and the failure are asked.
TEST(LinkFactory, ReadWaitingForTestDataFailsAtOnce) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x0000); });
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0000)), 1);
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
}

// When the test-record write gets no answer, the write fails at once, and the only writes the
// radio logged are to 0x0000.
TEST(LinkFactory, WriteWaitingForTestWriteAckFailsAtOnce) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    rig.port.tamper = Silence([](const Bytes& p) { return p[0] == 'W' && p[1] == 0 && p[2] == 0; });
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_TRUE(rig.Finished(Operation::Write, false));
    for (const auto& record : rig.radio.Log()) {
        if (record.kind == sim::PacketKind::Write) {
            EXPECT_EQ(record.address, 0x0000);
        }
    }
}

// A silent test-record request during a factory write does lead to a question, asked with the port
// closed; after Retry the image is written but byte 5 keeps the radio's 0x85.
TEST(LinkFactory, TestRecordRequestTimeoutAsksAndRetryWritesImageWithoutIt) {
    LinkRig rig(FactoryRadio());
    rig.ws.state.FactoryMode = true;
    rig.ws.working.test.fill(0x5A);
    rig.port.tamper = Silence([](const Bytes& p) { return IsRead(p, 0x0000); });
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0000)), 1);
    EXPECT_FALSE(rig.prompt.portOpenWhenAsked[1]);
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.radio.Memory()[5], 0x85);
    EXPECT_TRUE(ImageMatches(rig, 0x100));
}

}  // namespace
}  // namespace tevra::testing
