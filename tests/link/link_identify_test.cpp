// A write that reads the radio's embedded information in its own
// conversation, before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/data/sections/emg.h"
#include "core/editors/emg_show.h"
#include "core/link/packets.h"
#include "link_rig.h"

namespace tevra::testing {
namespace {

std::string SerialIn(const CommData& image) {
    EMGData information;
    EMGFromImage(image, information);
    return EMGShownText(information.SerialNumber);
}

int FirstWriteBlock(const LinkRig& rig) {
    for (std::size_t i = 0; i < rig.port.packets.size(); ++i)
        if (rig.port.packets[i].size() == 22) return static_cast<int>(i);
    return -1;
}

struct IdentifyCase {
    const char* name;
    bool verify;
    bool restore;
    bool factory;
};

class IdentifiedWrite : public ::testing::TestWithParam<IdentifyCase> {};

// One handshake and one "END": the information blocks come between the
// password block and the first write, and the outcome names the radio.
TEST_P(IdentifiedWrite, IsOneConversationThatNamesTheRadio) {
    const auto& c = GetParam();
    auto options = PatternRadio();
    options.serial = "SN-42";
    LinkRig rig(options);
    rig.ws.state.FactoryMode = c.factory;
    rig.session.SetVerifyAfterWrite(c.verify);
    std::string seen;
    rig.session.IdentifyBeforeWrite([&seen](const CommData& information) {
        seen = SerialIn(information);
        return std::optional<std::string>();
    });
    CommData backup;
    std::fill(backup.bytes.begin(), backup.bytes.end(), 0x5A);
    ASSERT_TRUE(c.restore ? rig.session.StartRestore(backup) : rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(seen, "SN-42");
    // The factory write owes the radio its test record: that takes a second opening.
    EXPECT_EQ(rig.radio.Stats().handshakes, c.factory ? 2 : 1);
    EXPECT_EQ(rig.Count(EndPacket()), 1);
    EXPECT_EQ(rig.radio.Stats().blocksWritten, c.factory ? 1008 + 1 : 1008);
    const int first = FirstWriteBlock(rig);
    ASSERT_GE(first, 0);
    // 0x0040 is the password block too.
    for (uint16_t a = 0x0010; a < 0x0100; a += 0x10)
        EXPECT_EQ(std::count(rig.port.packets.begin(), rig.port.packets.begin() + first,
                             ReadRequestPacket(a)),
                  a == 0x0040 ? 2 : 1)
            << a;
    // The image written is the image, not the information read.
    const auto& written = rig.backup.written;
    ASSERT_EQ(written.size(), 16384u);
    if (c.restore) {
        EXPECT_TRUE(
            std::all_of(written.begin(), written.end(), [](uint8_t b) { return b == 0x5A; }));
    }
    ASSERT_EQ(rig.journal.outcomes.size(), 1u);
    const auto& outcome = rig.journal.outcomes[0];
    EXPECT_EQ(outcome.operation, Operation::Write);
    ASSERT_NE(outcome.information, nullptr);
    EXPECT_EQ(SerialIn(*outcome.information), "SN-42");
    EXPECT_EQ(rig.journal.bytes[0], written);
}

const IdentifyCase kIdentifyCases[] = {
    {"Write", false, false, false},
    {"VerifiedWrite", true, false, false},
    {"Restore", false, true, false},
    {"FactoryWrite", false, false, true},
};
INSTANTIATE_TEST_SUITE_P(LinkIdentify, IdentifiedWrite, ::testing::ValuesIn(kIdentifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another radio on the cable: refused after its information is read and
// before any block is written, with the refusal as the whole message.
TEST(LinkIdentify, RefusedRadioEndsBeforeAnyWrite) {
    auto options = PatternRadio();
    options.serial = "TN-A";
    LinkRig rig(options);
    const auto before = rig.radio.Memory();
    rig.session.IdentifyBeforeWrite([](const CommData& information) {
        return SerialIn(information) == "SN-A" ? std::nullopt
                                               : std::optional<std::string>("not this radio");
    });
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, false));
    EXPECT_EQ(rig.LastMessage(), "not this radio");
    EXPECT_EQ(FirstWriteBlock(rig), -1);
    EXPECT_EQ(rig.radio.Stats().blocksWritten, 0);
    EXPECT_TRUE(rig.radio.Memory() == before);
    EXPECT_EQ(rig.Count(EndPacket()), 0);
    ASSERT_EQ(rig.journal.outcomes.size(), 1u);
    EXPECT_EQ(rig.journal.outcomes[0].result, LinkOutcome::Result::Failed);
    EXPECT_EQ(rig.journal.outcomes[0].message, "not this radio");
    ASSERT_NE(rig.journal.outcomes[0].information, nullptr);
}

// An information block that goes unanswered is asked for again within the
// same conversation, and the write still happens once it comes.
TEST(LinkIdentify, LostInformationBlockIsAskedForAgain) {
    LinkRig rig(PatternRadio());
    bool dropped = false;
    rig.port.tamper = [&dropped](const Bytes& packet, std::vector<uint8_t>& answer) {
        if (!dropped && packet == ReadRequestPacket(0x0050)) {
            dropped = true;
            answer.resize(packet.size());
        }
    };
    rig.session.IdentifyBeforeWrite();
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0050)), 2);
    EXPECT_EQ(rig.radio.Stats().handshakes, 1);
    EXPECT_EQ(rig.radio.Stats().blocksWritten, 1008);
}

// Without it a write reads nothing but the password block.
TEST(LinkIdentify, PlainWriteReadsNoInformation) {
    LinkRig rig(PatternRadio());
    ASSERT_TRUE(rig.session.StartWrite());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.Count(ReadRequestPacket(0x0010)), 0);
    ASSERT_EQ(rig.journal.outcomes.size(), 1u);
    EXPECT_EQ(rig.journal.outcomes[0].information, nullptr);
}

}  // namespace
}  // namespace tevra::testing
