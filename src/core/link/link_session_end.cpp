// How an operation ends: its message, its record, and what a read leaves.
#include <span>
#include <string>

#include "core/app/text_numbers.h"
#include "core/data/memory_map.h"
#include "core/link/link_session.h"

namespace tevra {

// Returns at once when no operation runs, so a second Finish after the state below is reset does
// nothing; each operation is ended, recorded and told once.
void LinkSession::Finish(bool ok, const std::string& reason) {
    if (op_ == Operation::Idle) return;
    if (progressVisible_) {
        progressVisible_ = false;
        ui_.CloseProgress();
    }
    // The timer and port are shut before any message box, so no time-out fires and the line stays
    // closed while the user reads the outcome.
    timer_.Stop();
    if (port_.IsOpen()) port_.Close();
    auto op = op_;
    std::string message;
    // A refusal from the write admission replaces every other text; a successful information read
    // gets no message here, so nothing is told for it unless a reason follows.
    if (refusal_)
        message = *refusal_;
    else if (!ok)
        message = OtherText(op == Operation::Read    ? text::other::kReadFailed
                            : op == Operation::Write ? text::other::kWriteFailed
                                                     : text::other::kRadioInformationReadFailed);
    else if (op == Operation::Read)
        message = FinishRead();
    else if (op == Operation::Write)
        message = OtherText(text::other::kWriteSucceeded) +
                  (verifying_ ? "\r\n" + OtherText(text::other::kReadBackMatched) : "");
    if (!reason.empty()) message += "\r\n" + reason;
    // Only failures that ended waiting get a silence line; answers outrank an echo, e.g. echo and
    // answers seen give AnswersStopped, while nothing seen on an untold port gives None and adds
    // no line.
    if (!ok && timingOut_) {
        // A port that cannot tell what arrived leaves "no echo" unproven.
        lastSilence_ = answered_   ? LinkSilence::AnswersStopped
                       : echoSeen_ ? LinkSilence::EchoOnly
                       : untold_   ? LinkSilence::None
                                   : LinkSilence::NoEcho;
        if (lastSilence_ != LinkSilence::None)
            message += "\r\n" + LinkSilenceText(ws_, lastSilence_);
    }
    // Taken before verifying_ is cleared below.
    const bool verified = ok && verifying_;
    step_ = Step::Idle;
    op_ = Operation::Idle;
    sent_ = Sent::None;
    verifying_ = false;
    identifying_ = false;
    // What a failed read or information read brought is no whole image; a
    // write names what it sent, whole or in part.
    std::span<const uint8_t> bytes;
    // A write records the whole image even when it stopped part way; a failed read or information
    // read records no bytes.
    if (op == Operation::Write)
        bytes = ws_.image.bytes;
    else if (ok && op == Operation::Read)
        bytes = readImage_;
    else if (ok)
        bytes = std::span(ws_.image.bytes)
                    .subspan(memory_map::kEmbeddedInfo.from, memory_map::kEmbeddedInfo.Size());
    Record(op, ok, message, bytes, verified);
    // quiet_ hides only a success; failures are told regardless.
    if (!message.empty() && !(ok && quiet_)) prompt_.Tell(message);
    // stopping_ is cleared only after Record, so a stopped operation is journalled as Stopped.
    stopping_ = false;
    ui_.Finished(op, ok);
}

void LinkSession::Record(Operation op, bool ok, const std::string& message,
                         std::span<const uint8_t> bytes, bool verified) {
    if (!journal_) return;
    using Result = LinkOutcome::Result;
    LinkOutcome outcome;
    outcome.operation = op;
    outcome.restore = restoring_;
    // A failure while stopping counts as Stopped, otherwise Failed; the message is kept only for
    // these.
    outcome.result = ok ? Result::Done : stopping_ ? Result::Stopped : Result::Failed;
    if (!ok) outcome.message = message;
    outcome.radio = identity_;
    outcome.bytes = bytes;
    outcome.verified = verified;
    if (op == Operation::Write && identified_) outcome.information = &information_;
    journal_->Record(outcome);
}

std::string LinkSession::FinishRead() {
    if (backup_) backup_->Keep(ws_.image.bytes, "read");
    // The raw bytes are kept before the test record, band and decoding are applied, for the
    // journal entry.
    readImage_.assign(ws_.image.bytes.begin(), ws_.image.bytes.end());
    if (readTestRecord_) ws_.working.test = *readTestRecord_;
    AdoptRadioBand(ws_, radioBandCode_);
    TakeImageAsRead(ws_);
    return OtherText(text::other::kReadSucceeded);
}

}  // namespace tevra
