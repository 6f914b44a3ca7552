// What keeps the link from reporting a success that did not happen: the echo
// check, the bound on "send again", stopping, verify after write and the
// reasons of port errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "case_names.h"
#include "core/app/text_numbers.h"
#include "core/link/packets.h"
#include "link_rig.h"

namespace tevra::testing {
namespace {

// A write packet is 22 bytes: 'W', then the block address high byte first, so the block at 0x2000
// starts 'W', 0x20, 0x00.
bool IsWriteOf(const Bytes& p, int address) {
    return p.size() == 22 && p[0] == 'W' && ((p[1] << 8) | p[2]) == address;
}

// How many times the block was sent: 1 is the first send alone, and each resend adds one.
int CountWrites(const LinkRig& rig, int address) {
    return static_cast<int>(std::ranges::count_if(
        rig.port.packets, [&](const Bytes& p) { return IsWriteOf(p, address); }));
}

// The radio holds the image the write built, from 0x0100 on.
bool RadioHoldsTheWrittenImage(const LinkRig& rig) {
    // A written image of any size other than 0x4000 bytes counts as not held.
    const auto& written = rig.backup.written;
    return written.size() == 0x4000 &&
           std::equal(written.begin() + 0x100, written.end(), rig.radio.Memory().begin() + 0x100);
}

// The same check for a read, compared from 0x10 on against the radio's memory.
bool ReadImageIsTheRadios(const LinkRig& rig) {
    const auto& read = rig.backup.read;
    return read.size() == 0x4000 &&
           std::equal(read.begin() + 0x10, read.end(), rig.radio.Memory().begin() + 0x10);
}

bool SameConfiguration(const Configuration& a, const Configuration& b) {
    return a.radio == b.radio && a.channels == b.channels && a.test == b.test;
}

// The simulator's number of the packet that carries `address` (handshake,
// identification and password come first).
int PacketNumber(Operation op, int address) {
    // Packets count from 1. A write's blocks start at 0x0100 and a read's at 0x0010, 16 bytes
    // each. Write 0x2000: 4 + 0x1F00 / 16 = 500; read 0x2000: 4 + 0x1FF0 / 16 = 515.
    return 4 + (address - (op == Operation::Write ? 0x100 : 0x10)) / 16;
}

// The heading of a failure message: read-failed for a read, write-failed for any other operation.
std::string Failure(const LinkRig& rig, Operation op) {
    return rig.Other(op == Operation::Read ? text::other::kReadFailed : text::other::kWriteFailed);
}

// ---- The echo ----

struct StrayCase {
    Operation op;
    int address;
};
// Prints a case as the operation word and a four-digit upper-case address such as 0x3FF0, so
// failures name the block.
void PrintTo(const StrayCase& c, std::ostream* os) {
    char address[8];
    std::snprintf(address, sizeof address, "0x%04X", c.address);
    *os << OperationWord(c.op) << ' ' << address;
}
class StrayByte : public ::testing::TestWithParam<StrayCase> {};

// A stray byte before the echo of a write the radio refused: on a real line
// the answer is handed over at 23 bytes, stray byte and echo, and the
// echo's own trailing 0x06 must not pass for the radio's acknowledgement.
TEST_P(StrayByte, BeforeTheEchoMeansTheAnswerWasLost) {
    const auto [op, address] = GetParam();
    const int packet = PacketNumber(op, address);
    auto options = PatternRadio();
    // Both faults hit the same packet: a stray byte and a refusal. Exactly one time-out is
    // expected, after which the packet is sent again and the transfer still ends with the right
    // image.
    options.faults = {{sim::FaultKind::Stray, packet}, {sim::FaultKind::Repeat, packet}};
    LinkRig rig(options);
    rig.port.trickle = true;
    ASSERT_TRUE(op == Operation::Write ? rig.session.StartWrite() : rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(op, true));
    EXPECT_EQ(rig.timeouts, 1);
    if (op == Operation::Write) {
        EXPECT_EQ(rig.radio.Stats().faultsFired, 2);
        EXPECT_EQ(CountWrites(rig, address), 2);
        EXPECT_TRUE(RadioHoldsTheWrittenImage(rig));
    } else {
        EXPECT_EQ(rig.Count(ReadRequestPacket(static_cast<uint16_t>(address))), 2);
        EXPECT_TRUE(ReadImageIsTheRadios(rig));
    }
}
INSTANTIATE_TEST_SUITE_P(Blocks, StrayByte,
                         ::testing::Values(StrayCase{Operation::Write, 0x0100},
                                           StrayCase{Operation::Write, 0x2000},
                                           StrayCase{Operation::Write, 0x3FF0},
                                           StrayCase{Operation::Read, 0x2000}),
                         CaseNames());

// what labels failures, op is the operation started, and which picks the packet whose answer is
// altered.
struct EchoCase {
    const char* what;
    Operation op;
    std::function<bool(const Bytes&)> which;
};

// An answer whose echo differs in one byte from the packet is not its
// answer: the packet goes out again after the time-out.
TEST(LinkEcho, AnswerBehindADifferentEchoIsNotTaken) {
    // During a write, the password block is read with a read request for 0x0040.
    const std::vector<EchoCase> cases = {
        {"handshake", Operation::Read, [](const Bytes& p) { return p == HandshakePacket(); }},
        {"identify", Operation::Read, [](const Bytes& p) { return p == IdentifyPacket(); }},
        {"password", Operation::Write,
         [](const Bytes& p) { return p == ReadRequestPacket(0x0040); }},
        {"read request", Operation::Read,
         [](const Bytes& p) { return p == ReadRequestPacket(0x0500); }},
        {"write", Operation::Write, [](const Bytes& p) { return IsWriteOf(p, 0x0500); }},
    };
    for (const auto& c : cases) {
        LinkRig rig(PatternRadio());
        // Held in a shared_ptr so that every copy of the lambda the port keeps counts down the
        // same single allowed change.
        auto left = std::make_shared<int>(1);
        rig.port.tamper = [&c, left](const Bytes& packet, std::vector<uint8_t>& answer) {
            if (*left > 0 && c.which(packet)) {
                --*left;
                // Flips the low bit of the answer byte at the packet's length less one, the last
                // byte of the echo: byte 21 for a 22-byte write.
                answer[packet.size() - 1] ^= 0x01;
            }
        };
        ASSERT_TRUE(c.op == Operation::Write ? rig.session.StartWrite() : rig.session.StartRead());
        ASSERT_TRUE(rig.Run()) << c.what;
        EXPECT_TRUE(rig.Finished(c.op, true)) << c.what;
        EXPECT_EQ(rig.timeouts, 1) << c.what;
        // One time-out, then the same packet once more, which is answered unaltered.
        EXPECT_EQ(std::ranges::count_if(rig.port.packets, c.which), 2) << c.what;
        EXPECT_TRUE(c.op == Operation::Write ? RadioHoldsTheWrittenImage(rig)
                                             : ReadImageIsTheRadios(rig))
            << c.what;
    }
}

// ---- "Send again" ----

TEST(LinkResends, RadioThatAlwaysRefusesABlockEndsTheWriteAfterTenResends) {
    LinkRig rig(PatternRadio());
    // Every send of block 0x0200 is answered with its exact echo followed by kRepeat.
    rig.port.tamper = [](const Bytes& packet, std::vector<uint8_t>& answer) {
        if (!IsWriteOf(packet, 0x0200)) return;
        answer.assign(packet.begin(), packet.end());
        answer.push_back(kRepeat);
    };
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, false));
    // The first send plus ten resends. The eleventh refusal ends the write with no END, so the
    // last packet is that block, no time-out occurs, and the port, progress bar and timer are all
    // closed.
    EXPECT_EQ(CountWrites(rig, 0x0200), 1 + 10);
    EXPECT_TRUE(IsWriteOf(rig.port.packets.back(), 0x0200));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteFailed) + "\r\n" +
                                     rig.Other(text::other::kBlockRefused) + " 0x0200");
    EXPECT_EQ(rig.timeouts, 0);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.ui.progressOpen);
    EXPECT_FALSE(rig.timer.running);
}

TEST(LinkResends, TenRefusalsOfEachBlockAreStillWritten) {
    auto options = PatternRadio();
    // Packets 10 and 100 each get ten refusals, exactly the allowed number of resends, so the
    // write must still succeed.
    for (int i = 0; i < 10; ++i) {
        options.faults.push_back({sim::FaultKind::Repeat, 10});
        options.faults.push_back({sim::FaultKind::Repeat, 100});
    }
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.radio.Stats().faultsFired, 20);
    // 3 opening packets, 0x3F00 / 16 = 1008 blocks, 20 resends and the END packet.
    EXPECT_EQ(rig.port.packets.size(), 3u + 1008u + 20u + 1u);
    EXPECT_TRUE(RadioHoldsTheWrittenImage(rig));
}

// ---- Stop ----

struct StopCase {
    Operation op;
    bool verify;
    // The test steps until this many packets have been sent, then calls Stop.
    std::size_t afterPackets;
    // The text number expected on the second line of the message.
    int reason;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << OperationWord(c.op) << (c.verify ? " with read-back" : "") << " stopped after "
        << c.afterPackets << " packets";
}
class LinkStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(LinkStop, EndsAsFailedSayingWhatTheRadioHolds) {
    const auto& c = GetParam();
    LinkRig rig(PatternRadio());
    rig.ws.state.FactoryMode = c.op == Operation::Read;  // a read then takes the test record first
    // Filled with a recognisable value and copied before the run, so a stopped read can be shown
    // to leave the working configuration, test record included, as it was.
    rig.ws.working.test.fill(0x77);
    rig.session.SetVerifyAfterWrite(c.verify);
    const Configuration before = rig.ws.working;
    ASSERT_TRUE(c.op == Operation::Write ? rig.session.StartWrite() : rig.session.StartRead());
    while (rig.port.packets.size() < c.afterPackets) ASSERT_TRUE(rig.Step());
    rig.session.Stop();
    EXPECT_TRUE(rig.Finished(c.op, false));
    EXPECT_EQ(rig.LastMessage(), Failure(rig, c.op) + "\r\n" + rig.Other(c.reason));
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.timer.running);
    EXPECT_FALSE(rig.ui.progressOpen);
    // After Stop, nothing is left to step and no further packet goes out.
    EXPECT_FALSE(rig.Step());
    EXPECT_EQ(rig.port.packets.size(), c.afterPackets);
    if (c.op == Operation::Read) {
        EXPECT_TRUE(SameConfiguration(rig.ws.working, before));
        EXPECT_TRUE(rig.backup.read.empty());
    }
}
// With 3 opening packets, a write stopped after 2 has sent no block, so the radio is unchanged,
// while after 200 it is partly written. With read-back, 3 + 1008 = 1011 packets end the write, so
// 1200 falls inside the read-back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkStop,
    ::testing::Values(StopCase{Operation::Read, false, 200, text::other::kReadStopped},
                      StopCase{Operation::Write, false, 2, text::other::kWriteStoppedUnchanged},
                      StopCase{Operation::Write, false, 200, text::other::kWriteStopped},
                      StopCase{Operation::Write, true, 1200, text::other::kVerifyStopped}),
    CaseNames());

TEST(LinkStop, AfterTheFinalEndIsSuccess) {
    LinkRig rig(PatternRadio());
    ASSERT_TRUE(rig.session.StartWrite());
    while (rig.port.packets.back() != EndPacket()) ASSERT_TRUE(rig.Step());
    rig.session.Stop();
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteSucceeded));
}

TEST(LinkStop, IsIgnoredWhileTheConversationsOwnQuestionIsOpen) {
    auto options = PatternRadio();
    options.password = "abc";
    LinkRig rig(options);
    rig.ui.passwordAnswers = {std::string("abc")};
    // Stop is called while the password is being asked for; the read still completes.
    rig.ui.whileAsking = [&] { rig.session.Stop(); };
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, true));
}

TEST(LinkStop, WithNothingRunningDoesNothing) {
    LinkRig rig(PatternRadio());
    rig.session.Stop();
    EXPECT_TRUE(rig.ui.finished.empty());
    EXPECT_TRUE(rig.prompt.asked.empty());
}

// ---- Verify after write ----

TEST(LinkVerify, ReadsEveryWrittenBlockBackAndSaysItMatches) {
    LinkRig rig(PatternRadio());
    rig.session.SetVerifyAfterWrite(true);
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteSucceeded) + "\r\n" +
                                     rig.Other(text::other::kReadBackMatched));
    const auto& p = rig.port.packets;
    // 3 opening packets, 1008 blocks written, the same 1008 read back, and END. Index 3 + 1007 is
    // the last write and 3 + 1008 the first read-back.
    ASSERT_EQ(p.size(), 3u + 1008u + 1008u + 1u);
    EXPECT_TRUE(IsWriteOf(p[3 + 1007], 0x3FF0));
    EXPECT_EQ(p[3 + 1008], ReadRequestPacket(0x0100));
    EXPECT_EQ(p[p.size() - 2], ReadRequestPacket(0x3FF0));
    EXPECT_EQ(p.back(), EndPacket());
    // The 1008 read-back blocks plus one more, the password block read at the start.
    EXPECT_EQ(rig.radio.Stats().blocksRead, 1 + 1008);
    EXPECT_TRUE(RadioHoldsTheWrittenImage(rig));
    // The write fills the first half of the bar, the read-back the second.
    const auto& progress = rig.ui.progress;
    // Progress never goes down, hits exactly 50 where the write ends, and ends at 100.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::ranges::find(progress, 50), progress.end());
    EXPECT_EQ(progress.back(), 100);
}

TEST(LinkVerify, ADifferenceFailsTheWriteNamingItsFirstAddress) {
    LinkRig rig(PatternRadio());
    rig.session.SetVerifyAfterWrite(true);
    rig.port.tamper = [](const Bytes& packet, std::vector<uint8_t>& answer) {
        // The answer is the 4-byte echo of the read request, then a 22-byte reply whose data start
        // at reply byte 4, so bytes 4 + 5 and 4 + 9 hold 0x2345 and 0x2349. The checksum over
        // reply bytes 1 to 19 is recomputed, so the reply is accepted and only the comparison
        // finds the change.
        if (packet != ReadRequestPacket(0x2340) || answer.size() != 4 + 22) return;
        auto reply = std::span(answer).subspan(4);
        reply[4 + 5] ^= 0x40;  // data bytes at 0x2345 and 0x2349
        reply[4 + 9] ^= 0x01;
        reply[20] = Checksum(reply.subspan(1, 19));
    };
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, false));
    // Only the lower of the two changed addresses is named, and nothing is sent after the read
    // request for 0x2340.
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteFailed) + "\r\n" +
                                     rig.Other(text::other::kVerifyFoundDifference) + " 0x2345");
    EXPECT_EQ(rig.port.packets.back(), ReadRequestPacket(0x2340));
    EXPECT_FALSE(rig.port.IsOpen());
}

TEST(LinkVerify, LostReadBackAnswerIsAskedForAgainNotWrittenAgain) {
    LinkRig rig(PatternRadio());
    rig.session.SetVerifyAfterWrite(true);
    auto left = std::make_shared<int>(1);
    rig.port.tamper = [left](const Bytes& packet, std::vector<uint8_t>& answer) {
        if (*left > 0 && packet == ReadRequestPacket(0x0500)) {
            --*left;
            // Cut to the echo alone, so the reply is lost once; the block must be asked for again,
            // not written again.
            answer.resize(packet.size());
        }
    };
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0500)), 2);
    EXPECT_EQ(CountWrites(rig, 0x0500), 1);
}

TEST(LinkVerify, RetryAfterTheRadioFellSilentResumesTheReadBack) {
    LinkRig rig(PatternRadio());
    rig.session.SetVerifyAfterWrite(true);
    auto left = std::make_shared<int>(3);
    rig.port.tamper = [left](const Bytes& packet, std::vector<uint8_t>& answer) {
        if (*left > 0 && packet == ReadRequestPacket(0x2000)) {
            --*left;
            answer.resize(packet.size());
        }
    };
    // The read request for 0x2000 loses three replies. With the answers Ok and then Retry, the run
    // opens a second conversation (two handshakes) and resumes at 0x2000: four requests for it,
    // one for 0x1FF0 before it, and the block itself written once.
    rig.prompt.answers = {Answer::Ok, Answer::Retry};
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x2000)), 4);
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x1FF0)), 1);
    EXPECT_EQ(CountWrites(rig, 0x2000), 1);
    EXPECT_EQ(rig.Count(HandshakePacket()), 2);
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteSucceeded) + "\r\n" +
                                     rig.Other(text::other::kReadBackMatched));
}

// ---- Port errors ----

struct ReasonCase {
    PortError error;
    std::string reasonLines;  // after the port's message; the hint as "HINT"
};
// Names a case by its port reason in quotes; the empty reason prints as two quotes.
void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << '"' << c.error.reason << '"';
}
class PortErrorReason : public ::testing::TestWithParam<ReasonCase> {};

// The expected message is the cannot-open heading followed by the case's lines, with HINT replaced
// by the dialout hint text.
std::string Expected(const LinkRig& rig, std::string lines) {
    if (auto at = lines.find("HINT"); at != std::string::npos)
        lines.replace(at, 4, rig.Other(text::other::kDialoutGroupHint));
    return rig.Other(text::other::kPortCannotOpen) + lines;
}

TEST_P(PortErrorReason, FollowsThePortMessageWhenItCannotOpen) {
    LinkRig rig(PatternRadio());
    rig.port.failOpen = true;
    rig.port.error = GetParam().error;
    EXPECT_FALSE(rig.session.StartWrite());
    EXPECT_EQ(rig.LastMessage(), Expected(rig, GetParam().reasonLines));
}

TEST_P(PortErrorReason, FollowsThePortMessageWhenAWriteFails) {
    LinkRig rig(PatternRadio());
    // With failWriteAt set to 40, the read starts and then ends failed; the message checked is the
    // second-to-last one asked.
    rig.port.failWriteAt = 40;
    rig.port.error = GetParam().error;
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Read, false));
    EXPECT_EQ(rig.prompt.asked[rig.prompt.asked.size() - 2].text,
              Expected(rig, GetParam().reasonLines));
}
// No reason adds no line, and a reason adds itself on a new line; only the case whose PortError
// flag is true also gets the hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortErrorReason,
    ::testing::Values(ReasonCase{{"", false}, ""},
                      ReasonCase{{"/dev/ttyUSB0: No such file or directory", false},
                                 "\r\n/dev/ttyUSB0: No such file or directory"},
                      ReasonCase{{"/dev/ttyUSB0: Permission denied", true},
                                 "\r\n/dev/ttyUSB0: Permission denied\r\nHINT"}),
    CaseNames());

TEST(PortErrorReason, HintNamesTheDialoutGroupCommand) {
    LinkRig rig(PatternRadio());
    EXPECT_NE(rig.Other(text::other::kDialoutGroupHint).find("sudo usermod -aG dialout $USER"),
              std::string::npos);
    EXPECT_NE(rig.Other(text::other::kDialoutGroupHint).find("log in again"), std::string::npos);
}

}  // namespace
}  // namespace tevra::testing
