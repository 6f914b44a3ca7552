// What the conversation tells the history of each operation.
#include <gtest/gtest.h>

#include <algorithm>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/link/packets.h"
#include "link_rig.h"

namespace tevra::testing {
namespace {

using Result = LinkOutcome::Result;

struct JournalCase {
    const char* name;
    std::function<bool(LinkRig&)> run;  // false: the operation did not start
    Operation operation;
    Result result;
    // The bytes the outcome must carry, from the rig after the run.
    std::function<std::vector<uint8_t>(const LinkRig&)> bytes;
    bool identified;
    const char* model = "KZ-307";  // the radio's
};

std::vector<uint8_t> None(const LinkRig&) {
    return {};
}

const JournalCase kCases[] = {
    {"ReadCarriesTheImageAsRead", [](LinkRig& rig) { return rig.session.StartRead() && rig.Run(); },
     Operation::Read, Result::Done, [](const LinkRig& rig) { return rig.backup.read; }, true},
    {"InformationReadCarriesItsArea",
     [](LinkRig& rig) { return rig.session.ReadRadioInfo() && rig.Run(); }, Operation::ReadInfo,
     Result::Done,
     [](const LinkRig& rig) {
         const auto& m = rig.radio.Memory();
         return std::vector<uint8_t>(m.begin() + 0x10, m.begin() + 0x100);
     },
     true},
    {"VerifiedWriteCarriesWhatWasWritten",
     [](LinkRig& rig) {
         rig.session.SetVerifyAfterWrite(true);
         return rig.session.StartWrite() && rig.Run();
     },
     Operation::Write, Result::Done, [](const LinkRig& rig) { return rig.backup.written; }, true},
    {"PortThatWillNotOpenIsAFailedRead",
     [](LinkRig& rig) {
         rig.port.failOpen = true;
         rig.session.StartRead();
         return true;
     },
     Operation::Read, Result::Failed, None, false},
    {"StoppedReadCarriesNoImage",
     [](LinkRig& rig) {
         if (!rig.session.StartRead()) return false;
         while (rig.port.packets.size() < 100) rig.Step();
         rig.session.Stop();
         return true;
     },
     Operation::Read, Result::Stopped, None, true},
    {"RadioOfAnotherModelFailsNamingIt",
     [](LinkRig& rig) { return rig.session.StartRead() && rig.Run(); }, Operation::Read,
     Result::Failed, None, true, "KZ-999"},
};

class LinkJournalCases : public ::testing::TestWithParam<JournalCase> {};

TEST_P(LinkJournalCases, OneOutcomePerOperation) {
    const auto& c = GetParam();
    auto options = PatternRadio();
    options.model = c.model;
    LinkRig rig(options);
    ASSERT_TRUE(c.run(rig));
    ASSERT_EQ(rig.journal.outcomes.size(), 1u);
    const auto& outcome = rig.journal.outcomes[0];
    EXPECT_EQ(outcome.operation, c.operation);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_FALSE(outcome.restore);
    EXPECT_EQ(rig.journal.bytes[0], c.bytes(rig));
    // The message is the one shown, and only for a failure.
    EXPECT_EQ(outcome.message, c.result == Result::Done ? "" : rig.LastMessage());
    EXPECT_EQ(outcome.verified, c.operation == Operation::Write);
    ASSERT_EQ(outcome.radio.has_value(), c.identified);
    if (c.identified) {
        EXPECT_EQ(outcome.radio->model, c.model);
        EXPECT_EQ(outcome.radio->version, "V300");
        EXPECT_EQ(outcome.radio->band, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkJournalCases, ::testing::ValuesIn(kCases), CaseNames());

TEST(LinkJournal, CancelAtTheQuestionIsNoOperation) {
    LinkRig rig(PatternRadio());
    rig.prompt.answers = {Answer::Cancel};
    EXPECT_FALSE(rig.session.StartWrite());
    EXPECT_TRUE(rig.journal.outcomes.empty());
}

// The entry is kept when the transfer ends, before its message: a program
// killed while the message stands has recorded it.
TEST(LinkJournal, TheOutcomeIsRecordedBeforeItsMessageIsShown) {
    for (bool write : {false, true}) {
        LinkRig rig(PatternRadio());
        std::vector<std::size_t> recordedWhenTold;
        rig.prompt.whenAsked = [&](const std::string&) {
            recordedWhenTold.push_back(rig.journal.outcomes.size());
        };
        ASSERT_TRUE(write ? rig.session.StartWrite() : rig.session.StartRead());
        ASSERT_TRUE(rig.Run());
        // The opening question, then the success message.
        EXPECT_EQ(recordedWhenTold, (std::vector<std::size_t>{0, 1})) << "write " << write;
        EXPECT_EQ(rig.LastMessage(),
                  rig.Other(write ? text::other::kWriteSucceeded : text::other::kReadSucceeded));
    }
}

// Cancel on "Save them now?" leaves everything as it was: no question, no port.
TEST(LinkJournal, CancelOnTheOfferToSaveStartsNoRead) {
    LinkRig rig(PatternRadio());
    rig.ui.cancelSaveOffer = true;
    EXPECT_FALSE(rig.session.StartRead());
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.port.opens, 0);
    EXPECT_TRUE(rig.journal.outcomes.empty());
    EXPECT_EQ(rig.session.CurrentOperation(), Operation::Idle);
}

// Agreed beforehand (the preview's Write): no opening question, and the
// read of a preview tells no success; failures are told, and the next
// command asks again.
TEST(LinkJournal, AnOperationAgreedBeforehandAsksNothing) {
    LinkRig rig(PatternRadio());
    rig.session.AgreedBeforehand(true);
    ASSERT_TRUE(rig.session.StartRead() && rig.Run());
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.journal.outcomes.size(), 1u);
    rig.session.AgreedBeforehand();
    ASSERT_TRUE(rig.session.StartWrite() && rig.Run());
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kWriteSucceeded));
    ASSERT_TRUE(rig.session.StartWrite() && rig.Run());
    ASSERT_EQ(rig.prompt.asked.size(), 3u);
    EXPECT_EQ(rig.prompt.asked[1].text, MessageText(Msg::AskWrite, rig.ws.state.LanguageIndex));
    rig.port.failOpen = true;
    rig.session.AgreedBeforehand(true);
    EXPECT_FALSE(rig.session.StartRead());
    EXPECT_EQ(rig.prompt.asked.size(), 4u);
}

// A restore sends the backup's bytes as they are, even where a write would
// build something else, and never the test record.
TEST(LinkJournal, RestoreWritesTheBackupByteForByte) {
    LinkRig rig(PatternRadio());
    rig.ws.state.FactoryMode = true;
    rig.ws.working.channels[0].ChNum = 999;  // a build would refuse this workspace
    CommData backup;
    for (std::size_t a = 0; a < backup.bytes.size(); ++a)
        backup.bytes[a] = static_cast<uint8_t>(a * 31 + 7);
    const auto before = rig.radio.Memory();
    ASSERT_TRUE(rig.session.StartRestore(backup));
    ASSERT_TRUE(rig.Run());
    EXPECT_TRUE(rig.Finished(Operation::Write, true));
    const auto& after = rig.radio.Memory();
    EXPECT_TRUE(std::equal(after.begin() + 0x100, after.end(), backup.bytes.begin() + 0x100));
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x100, before.begin()));
    EXPECT_EQ(rig.Count(FactoryHandshakePacket()), 0);
    ASSERT_EQ(rig.journal.outcomes.size(), 1u);
    EXPECT_TRUE(rig.journal.outcomes[0].restore);
    EXPECT_EQ(rig.journal.bytes[0], std::vector<uint8_t>(backup.bytes.begin(), backup.bytes.end()));
    // The next plain write is a write again.
    ASSERT_TRUE(rig.session.ReadRadioInfo() && rig.Run());
    EXPECT_FALSE(rig.journal.outcomes[1].restore);
}

}  // namespace
}  // namespace tevra::testing
