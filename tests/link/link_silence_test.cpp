// A conversation that ends waiting says what the line gave back: nothing (the
// cable), the echo only (the radio), or answers that stopped (the plug or the
// radio's power).
#include <gtest/gtest.h>

#include "core/app/text_numbers.h"
#include "link/link_rig.h"

namespace tevra::testing {
namespace {

struct SilenceCase {
    const char* what;
    sim::Line line;
    std::vector<sim::Fault> faults;
    LinkSilence seen;
    int sawText;
};

const SilenceCase kSilences[] = {
    {"dead line", sim::Line::Dead, {}, LinkSilence::NoEcho, text::other::kLinkSawNoEcho},
    {"cable without a radio",
     sim::Line::CableOnly,
     {},
     LinkSilence::EchoOnly,
     text::other::kLinkSawEchoOnly},
    // The handshake's echo arrives, short of the answer's length.
    {"no answer to the handshake",
     sim::Line::Radio,
     {{sim::FaultKind::NoAnswer, 1}, {sim::FaultKind::NoAnswer, 2}, {sim::FaultKind::NoAnswer, 3}},
     LinkSilence::EchoOnly,
     text::other::kLinkSawEchoOnly},
    {"radio drops out",
     sim::Line::Radio,
     {{sim::FaultKind::HangUp, 5}},
     LinkSilence::AnswersStopped,
     text::other::kLinkSawAnswersStop},
};

struct OperationCase {
    Operation op;
    int failedText;
};

const OperationCase kOperations[] = {
    {Operation::Read, text::other::kReadFailed},
    {Operation::Write, text::other::kWriteFailed},
    {Operation::ReadInfo, text::other::kRadioInformationReadFailed},
};

TEST(LinkSilence, FailureEndsWithWhatTheLineGaveBack) {
    for (const auto& s : kSilences) {
        for (const auto& o : kOperations) {
            auto options = PatternRadio();
            options.line = s.line;
            options.faults = s.faults;
            LinkRig rig(options);
            rig.prompt.answers = {Answer::Ok, Answer::Cancel};  // confirm, then give up
            bool started = o.op == Operation::Read    ? rig.session.StartRead()
                           : o.op == Operation::Write ? rig.session.StartWrite()
                                                      : rig.session.ReadRadioInfo();
            ASSERT_TRUE(started) << s.what;
            ASSERT_TRUE(rig.Run()) << s.what;
            EXPECT_TRUE(rig.Finished(o.op, false)) << s.what;
            EXPECT_EQ(rig.session.LastSilence(), s.seen) << s.what;
            auto message = rig.LastMessage();
            // The failure's own first line stays as it was.
            EXPECT_EQ(message.substr(0, message.find("\r\n")), rig.Other(o.failedText)) << s.what;
            EXPECT_EQ(message.substr(message.rfind("\r\n") + 2), rig.Other(s.sawText)) << s.what;
        }
    }
}

// A failure that has nothing to do with silence gets no such line.
TEST(LinkSilence, OtherFailuresSayNothingOfTheLine) {
    auto options = PatternRadio();
    options.model = "KZ-999";
    LinkRig rig(options);
    ASSERT_TRUE(rig.session.StartRead());
    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.LastMessage(), rig.Other(text::other::kReadFailed));
    EXPECT_EQ(rig.session.LastSilence(), LinkSilence::None);
    EXPECT_TRUE(rig.session.RadioAnswered());
}

}  // namespace
}  // namespace tevra::testing
