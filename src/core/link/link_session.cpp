#include "core/link/link_session.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/app/language.h"
#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "core/data/memory_map.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/io/conversions.h"
#include "core/link/password.h"

namespace tevra {
namespace {

constexpr int kBlock = static_cast<int>(kLinkBlockSize);
constexpr int kLastBlockAddress = static_cast<int>(memory_map::kImage.to + 1) - kBlock;
constexpr int16_t kAttempts = 3;

// The image range an operation moves: the information read only the
// embedded information, a read all after the test record, a write what it
// sends.
ImageArea TransferRange(Operation op) {
    namespace mm = memory_map;
    if (op == Operation::ReadInfo) return mm::kEmbeddedInfo;
    if (op == Operation::Read) return {mm::kEmbeddedInfo.from, mm::kImage.to};
    return mm::kWritten;
}

std::string Hex4(int address) {
    std::string text = "0x";
    for (int i = 3; i >= 0; --i) text += HexDigitOf(address >> (4 * i));
    return text;
}

// Codes 3 and 7 are the same band.
bool SameBand(int a, int b) {
    auto threeOrSeven = [](int c) { return c == 3 || c == 7; };
    return a == b || (threeOrSeven(a) && threeOrSeven(b));
}

// At most one answer or time-out is handled at a time, also while one of
// them shows a dialog that runs its own event loop.
class Handling {
public:
    explicit Handling(bool& flag) : flag_(flag) { flag_ = true; }
    ~Handling() { flag_ = false; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    bool& flag_;
};

}  // namespace

int TransferPercent(int current, int start, int end) {
    long numerator = static_cast<long>(current - start) * 100;
    long denominator = end - start + kBlock;
    if (numerator <= 0 || denominator <= 0) return 0;
    long quotient = numerator / denominator;
    long twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 == 1)) ++quotient;
    return static_cast<int>(quotient);
}

void AdoptRadioBand(Workspace& ws, int radioBandCode) {
    SetBandCode(ws.state, radioBandCode);
}

void TakeImageAsRead(Workspace& ws) {
    ParseCommData(ws);
    ws.files.Untitled = true;
    ws.files.DataFileName = "new.dat";
    CopyWorkingToSnapshot(ws);
}

LinkSession::LinkSession(Workspace& ws, Port& port, Timer& timer, Prompt& prompt, LinkUi& ui)
    : ws_(ws), port_(port), timer_(timer), prompt_(prompt), ui_(ui) {}

std::string LinkSession::OtherText(int key) const {
    return LinkText(ws_, key);
}

std::string LinkText(const Workspace& ws, int key) {
    auto text = OtherTextOrFallback(ws.paths, ws.state, key);
    return text.empty() ? "OTHER/" + std::to_string(key) : text;
}

std::string LinkSilenceText(const Workspace& ws, LinkSilence silence) {
    switch (silence) {
        case LinkSilence::NoEcho:
            return LinkText(ws, text::other::kLinkSawNoEcho);
        case LinkSilence::EchoOnly:
            return LinkText(ws, text::other::kLinkSawEchoOnly);
        case LinkSilence::AnswersStopped:
            return LinkText(ws, text::other::kLinkSawAnswersStop);
        case LinkSilence::None:
            break;
    }
    return {};
}

// The port's failure message, then the system's reason and, when the system
// refused access, how to get it.
std::string LinkSession::PortErrorText() const {
    auto text = OtherText(text::other::kPortCannotOpen);
    auto error = port_.LastError();
    if (!error.reason.empty()) text += "\r\n" + error.reason;
    if (error.permissionDenied) text += "\r\n" + OtherText(text::other::kDialoutGroupHint);
    return text;
}

// ---- Commands ----

bool LinkSession::StartRead() {
    if (op_ != Operation::Idle) return false;
    restoring_ = false;
    if (!ui_.OfferToSaveChanges()) {
        agreedNext_ = quietNext_ = false;
        return false;
    }
    op_ = Operation::Read;
    if (!PreparePort()) return false;
    auto lang = ws_.state.LanguageIndex;
    if (!agreed_ && prompt_.Ask(MessageText(Msg::AskRead, lang), Buttons::OkCancel,
                                Icon::Question) != Answer::Ok) {
        port_.Close();
        op_ = Operation::Idle;
        return false;
    }
    FillCommData(ws_.image);
    progressVisible_ = true;
    ui_.OpenProgress(MessageText(Msg::TitleRead, lang), MessageText(Msg::Completion, lang));
    SendHandshake();
    return op_ != Operation::Idle;
}

bool LinkSession::StartWrite() {
    if (op_ != Operation::Idle) return false;
    restoring_ = false;
    op_ = Operation::Write;
    if (!PreparePort()) return false;
    auto lang = ws_.state.LanguageIndex;
    if (!agreed_ && prompt_.Ask(MessageText(Msg::AskWrite, lang), Buttons::OkCancel,
                                Icon::Question) != Answer::Ok) {
        port_.Close();
        op_ = Operation::Idle;
        return false;
    }
    FillCommData(ws_.image);
    if (auto failure = BuildCommData(ws_)) {
        // The port was opened for this write; it must not stay open.
        port_.Close();
        op_ = Operation::Idle;
        prompt_.Tell(*failure);
        return false;
    }
    return SendWrite();
}

bool LinkSession::StartRestore(const CommData& image) {
    if (op_ != Operation::Idle) return false;
    restoring_ = true;
    op_ = Operation::Write;
    if (!PreparePort()) return false;
    if (!agreed_ && prompt_.Ask(MessageText(Msg::AskWrite, ws_.state.LanguageIndex),
                                Buttons::OkCancel, Icon::Question) != Answer::Ok) {
        port_.Close();
        op_ = Operation::Idle;
        return false;
    }
    ws_.image = image;
    return SendWrite();
}

bool LinkSession::SendWrite() {
    auto lang = ws_.state.LanguageIndex;
    if (backup_) backup_->Keep(ws_.image.bytes, "write");
    progressVisible_ = true;
    ui_.OpenProgress(MessageText(Msg::TitleWrite, lang), MessageText(Msg::Completion, lang));
    // A backup is put back as it was: the test record is no part of it.
    if (ws_.state.FactoryMode && !restoring_)
        SendFactoryHandshake();
    else
        SendHandshake();
    return op_ != Operation::Idle;
}

bool LinkSession::ReadRadioInfo() {
    if (op_ != Operation::Idle) return false;
    restoring_ = false;
    op_ = Operation::ReadInfo;
    if (!PreparePort()) return false;
    FillCommData(ws_.image);
    SendHandshake();
    return op_ != Operation::Idle;
}

bool LinkSession::PreparePort() {
    const ImageArea range = TransferRange(op_);
    start_ = static_cast<int>(range.from);
    end_ = op_ == Operation::ReadInfo ? static_cast<int>(range.to) : kLastBlockAddress;
    current_ = start_ - kBlock;
    timer_.Stop();
    step_ = Step::Idle;
    if (port_.IsOpen()) port_.Close();
    ResetRetries();
    lastPercent_ = 0;
    resends_ = 0;
    verifying_ = false;
    dataSent_ = false;
    echoSeen_ = answered_ = untold_ = false;
    lastSilence_ = LinkSilence::None;
    readTestRecord_.reset();
    identity_.reset();
    identifying_ = std::exchange(identifyNext_, false) && op_ == Operation::Write;
    identified_ = false;
    refusal_.reset();
    admit_ = std::exchange(admitNext_, {});
    if (identifying_) {
        FillCommData(information_);
        current_ = static_cast<int>(memory_map::kEmbeddedInfo.from) - kBlock;
    }
    agreed_ = std::exchange(agreedNext_, false);
    quiet_ = std::exchange(quietNext_, false);
    if (port_.Open(ws_.state.ComPort)) {
        port_.SetReceiveThreshold(1);
        return true;
    }
    auto op = op_;
    op_ = Operation::Idle;
    auto message = PortErrorText();
    prompt_.Tell(message);
    Record(op, false, message, {}, false);
    return false;
}

void LinkSession::ResetRetries() {
    handshakeRetries_ = identifyRetries_ = passwordRetries_ = kAttempts;
    blockRetries_.assign(TransferRange(op_).Size() / kLinkBlockSize, kAttempts);
}

// ---- Sending ----

bool LinkSession::OpenPort() {
    if (port_.IsOpen()) return true;
    if (port_.Open(ws_.state.ComPort)) return true;
    prompt_.Tell(PortErrorText());
    timingOut_ = false;  // the port's own error says why, not the line
    Finish(false);
    return false;
}

bool LinkSession::Send(const Bytes& packet, std::size_t threshold, Sent kind) {
    sentPacket_ = packet;
    sent_ = kind;
    dataSent_ = dataSent_ || kind == Sent::BlockWrite || kind == Sent::TestDataWrite;
    timer_.Start(kLinkTimeoutMs);
    port_.SetReceiveThreshold(threshold);
    port_.Discard();
    if (port_.Write(packet)) return true;
    // A port that cannot be written has gone away; retrying cannot help.
    timer_.Stop();
    prompt_.Tell(PortErrorText());
    timingOut_ = false;
    Finish(false);
    return false;
}

void LinkSession::SendHandshake() {
    if (!OpenPort()) return;
    lastPercent_ = 0;
    step_ = Step::Handshake;
    testDataPending_ = false;
    Send(HandshakePacket(), kHandshakeAnswer, Sent::Handshake);
}

void LinkSession::SendFactoryHandshake() {
    if (!OpenPort()) return;
    lastPercent_ = 0;
    step_ = Step::Handshake;
    testDataPending_ = true;
    Send(FactoryHandshakePacket(), kHandshakeAnswer, Sent::Handshake);
}

// A lost "BENCHON" is sent again as "BENCHON": the write still owes the
// radio its test record.
void LinkSession::RepeatHandshake() {
    if (testDataPending_)
        SendFactoryHandshake();
    else
        SendHandshake();
}

void LinkSession::SendIdentify() {
    Send(IdentifyPacket(), kIdentifyAnswer, Sent::Identify);
}

void LinkSession::SendPasswordRequest() {
    Send(ReadRequestPacket(kPasswordBlockAddress), kReadAnswer, Sent::PasswordRequest);
}

void LinkSession::RequestBlock() {
    if (current_ > kLastBlockAddress) return SendEnd(Step::FinalEnd);
    Send(ReadRequestPacket(static_cast<uint16_t>(current_)), kReadAnswer, Sent::BlockRequest);
}

void LinkSession::NextReadBlock() {
    current_ += kBlock;
    if (current_ > end_) return SendEnd(Step::FinalEnd);
    if (op_ != Operation::ReadInfo) UpdateProgress();
    RequestBlock();
}

void LinkSession::WriteBlock() {
    if (current_ > kLastBlockAddress) return SendEnd(Step::FinalEnd);
    auto data = std::span(ws_.image.bytes).subspan(current_).first<kLinkBlockSize>();
    Send(WritePacket(static_cast<uint16_t>(current_), data), kWriteAnswer, Sent::BlockWrite);
}

void LinkSession::NextWriteBlock() {
    current_ += kBlock;
    UpdateProgress();
    if (current_ > kLastBlockAddress && verifyAfterWrite_) return StartVerify();
    WriteBlock();
}

// The embedded information a write reads first goes to information_, not
// to the image being written; once all of it is in, the write is admitted
// or refused before anything is written.
void LinkSession::NextInformationBlock() {
    current_ += kBlock;
    if (current_ <= static_cast<int>(memory_map::kEmbeddedInfo.to)) return RequestBlock();
    identifying_ = false;
    identified_ = true;
    if (admit_) refusal_ = admit_(information_);
    if (refusal_) return Finish(false);
    current_ = start_ - kBlock;
    ResetRetries();
    StartWriteBlocks();
}

void LinkSession::StartWriteBlocks() {
    if (!testDataPending_) return NextWriteBlock();
    step_ = Step::TestRecordWrite;
    RequestTestData();
}

// Every block was taken: the same conversation reads them back, fresh
// attempts per block, and compares each with the image (CompareBlock).
void LinkSession::StartVerify() {
    verifying_ = true;
    ResetRetries();
    current_ = start_;
    UpdateProgress();
    RequestBlock();
}

void LinkSession::SendEnd(Step step) {
    step_ = step;
    Send(EndPacket(), kEndAnswer, Sent::End);
}

void LinkSession::RequestTestData() {
    Send(ReadRequestPacket(kTestRecordAddress), kReadAnswer, Sent::TestDataRequest);
}

void LinkSession::WriteTestData() {
    Send(WritePacket(kTestRecordAddress, ws_.working.test), kWriteAnswer, Sent::TestDataWrite);
}

void LinkSession::TakeTestData(std::span<const uint8_t> data) {
    auto& test = ws_.working.test;
    if (op_ == Operation::Read) {
        readTestRecord_.emplace();
        std::copy_n(data.begin(), test.size(), readTestRecord_->begin());
        return;
    }
    for (std::size_t i : {0, 1, 14, 15}) test[i] = data[i];
}

// With verify after write the write fills the first half, the read-back the second.
void LinkSession::UpdateProgress() {
    int percent = TransferPercent(current_, start_, end_);
    if (op_ == Operation::Write && verifyAfterWrite_)
        percent = verifying_ ? 50 + percent / 2 : percent / 2;
    if (percent <= lastPercent_) return;
    lastPercent_ = percent;
    if (progressVisible_) ui_.SetProgressValue(percent);
}

// ---- Receiving ----

void LinkSession::OnBytes(std::span<const uint8_t> answer) {
    if (handling_ || op_ == Operation::Idle) return;
    Handling handling(handling_);
    echoSeen_ = echoSeen_ || EchoMatches(answer);
    answered_ = Classify(answer) || answered_;
}

// Once the final "END" is out, every block was transferred: that is success.
void LinkSession::Stop() {
    if (handling_ || op_ == Operation::Idle) return;
    if (step_ == Step::FinalEnd) return Finish(true);
    stopping_ = true;
    if (op_ != Operation::Write) return Finish(false, OtherText(text::other::kReadStopped));
    Finish(false, WriteStoppedText());
}

// A packet of data once sent may have been stored: from then on the radio
// holds part of the new configuration until a write completes.
std::string LinkSession::WriteStoppedText() const {
    if (verifying_) return OtherText(text::other::kVerifyStopped);
    return OtherText(dataSent_ ? text::other::kWriteStopped : text::other::kWriteStoppedUnchanged);
}

// Cancel at "the radio does not answer": a write says why it ended and what
// the radio now holds, as a stop does.
void LinkSession::GiveUp() {
    if (op_ != Operation::Write) return Finish(false);
    Finish(false, OtherText(text::other::kRadioStoppedAnswering) + " " + WriteStoppedText());
}

// The cable returns every byte sent before the reply. A stray byte on the
// line shifts the echo, and the reply taken after it would be the packet's
// own bytes (a write's trailing 0x06 would pass for an acknowledgement), so
// an answer counts only behind an exact echo.
bool LinkSession::EchoMatches(std::span<const uint8_t> answer) const {
    return answer.size() >= sentPacket_.size() &&
           std::equal(sentPacket_.begin(), sentPacket_.end(), answer.begin());
}

// "Send again": the same packet once more, up to kMaxBlockResends times in a
// row; a radio that refuses for ever must not keep the write running.
void LinkSession::WriteAgain() {
    timer_.Stop();
    if (++resends_ > kMaxBlockResends)
        return Finish(false, OtherText(text::other::kBlockRefused) + " " +
                                 Hex4(sent_ == Sent::BlockWrite ? current_ : 0));
    sent_ == Sent::BlockWrite ? WriteBlock() : WriteTestData();
}

// A read-back block that differs fails the write, naming the first address.
void LinkSession::CompareBlock(std::span<const uint8_t> data) {
    auto written = std::span(ws_.image.bytes).subspan(current_, data.size());
    auto [at, ignored] = std::mismatch(data.begin(), data.end(), written.begin(), written.end());
    if (at != data.end())
        return Finish(false, OtherText(text::other::kVerifyFoundDifference) + " " +
                                 Hex4(current_ + static_cast<int>(at - data.begin())));
    Advance();
}

// An answer is recognised only as the answer to the packet last sent: an
// acknowledgement or a data block that answers something else would skip a
// block, and a repeat request after a read request would write to the radio.
bool LinkSession::Classify(std::span<const uint8_t> answer) {
    if (!EchoMatches(answer)) return false;
    auto reply = answer.subspan(sentPacket_.size());
    bool wrote = sent_ == Sent::BlockWrite || sent_ == Sent::TestDataWrite;
    if (reply.size() == 1 && reply[0] == kAck && (wrote || sent_ == Sent::End)) {
        Advance();
        return true;
    }
    if (reply.size() == 1 && reply[0] == kRepeat && wrote) {
        WriteAgain();
        return true;
    }
    static constexpr std::array<uint8_t, 3> kAccepted = {'K', 'Z', kAck};
    if (sent_ == Sent::Handshake &&
        std::equal(reply.begin(), reply.end(), kAccepted.begin(), kAccepted.end())) {
        Advance();
        return true;
    }
    if (sent_ == Sent::Identify) {
        auto id = ParseIdentification(reply);
        if (!id) return false;
        if (TakeIdentification(*id)) Advance();
        return true;
    }
    if (sent_ == Sent::PasswordRequest && step_ == Step::PasswordCheck) {
        auto block = ParseDataBlock(reply, std::nullopt);
        // A block too short to hold the password cannot pass for one.
        if (!block || block->address != kPasswordBlockAddress || block->data.size() < 16)
            return false;
        CheckPassword(block->data);
        return true;
    }
    if (sent_ == Sent::TestDataRequest && IsTestDataBlock(answer, sentPacket_.size())) {
        TakeTestData(ParseDataBlock(reply, std::nullopt)->data);
        Advance();
        return true;
    }
    if (sent_ == Sent::BlockRequest) {
        auto block = ParseDataBlock(reply, kLinkBlockSize);
        if (!block || block->address != current_) return false;
        if (verifying_) {
            CompareBlock(block->data);
            return true;
        }
        auto& image = identifying_ ? information_ : ws_.image;
        std::copy(block->data.begin(), block->data.end(), image.bytes.begin() + current_);
        Advance();
        return true;
    }
    return false;
}

bool LinkSession::TakeIdentification(const Identification& id) {
    // No time-out may fire while a refusal is on screen.
    timer_.Stop();
    auto& state = ws_.state;
    state.ModelName = id.model;
    radioBandCode_ = id.bandCode;
    state.RadioVersion = id.version;
    auto adopt = [&](int16_t& flag, int bit) {
        if (flag == 0) flag = static_cast<int16_t>((id.features >> bit) & 1);
    };
    adopt(state.Features.FiveTone, 7);
    adopt(state.Features.TwoTone, 6);
    adopt(state.Features.Dtmf, 5);
    adopt(state.Features.FeatureBit4, 4);
    state.RadioKilled = id.killed;
    state.RadioStunned = id.stunned;
    identity_ = RadioIdentity{id.model, id.version, id.bandCode};
    ui_.FeaturesChanged();
    if (IdentificationPasses()) return true;
    Finish(false);
    return false;
}

bool LinkSession::IdentificationPasses() {
    const auto& state = ws_.state;
    auto lang = state.LanguageIndex;
    if (state.ModelName != "KZ-307") {
        prompt_.Tell(MessageText(Msg::ModelWrong, lang) + "\r\nPC is KZ-307\r\nRadio is " +
                     state.ModelName);
        return false;
    }
    if (op_ != Operation::Write) return true;
    if (!SameBand(radioBandCode_, state.BandCode)) {
        prompt_.Tell(MessageText(Msg::BandWrong, lang), Icon::Exclamation);
        return false;
    }
    if (state.RadioKilled || state.RadioStunned) {
        prompt_.Tell(MessageText(state.RadioKilled ? Msg::RadioKilled : Msg::RadioStunned, lang));
        return false;
    }
    return true;
}

void LinkSession::CheckPassword(std::span<const uint8_t> data) {
    if (PasswordMatches(data, ws_.state.Password)) return Advance();
    timer_.Stop();
    std::array<uint8_t, 16> block{};
    std::copy_n(data.begin(), block.size(), block.begin());
    ui_.AskPassword(ws_.state.Password);
    if (!PasswordMatches(block, ws_.state.Password)) return Finish(false);
    ResetRetries();
    SendEnd(Step::ResetEnd);
}

void LinkSession::Advance() {
    timer_.Stop();
    resends_ = 0;
    switch (step_) {
        case Step::Handshake:
            step_ = Step::Identify;
            if (progressVisible_) ui_.SetProgressValue(0);
            return SendIdentify();
        case Step::Identify:
            step_ = Step::PasswordCheck;
            return SendPasswordRequest();
        case Step::PasswordCheck:
            step_ = Step::Blocks;
            if (identifying_) return NextInformationBlock();
            if (op_ == Operation::Write && !verifying_) return StartWriteBlocks();
            if (op_ == Operation::Read && ws_.state.FactoryMode) return RequestTestData();
            return NextReadBlock();
        case Step::Blocks:
            if (identifying_) return NextInformationBlock();
            if (op_ != Operation::Write || verifying_) return NextReadBlock();
            if (!testDataPending_) return NextWriteBlock();
            ResetRetries();
            return SendHandshake();
        case Step::TestRecordWrite:
            step_ = Step::Blocks;
            return WriteTestData();
        case Step::ResetEnd:
            return SendHandshake();
        case Step::FinalEnd:
            return Finish(true);
        case Step::Idle:
            return;
    }
}

// ---- Time-out ----

// An echo that arrived short of the threshold still shows the cable works.
void LinkSession::NoteUnanswered() {
    auto waiting = port_.Unanswered();
    untold_ = untold_ || !waiting;
    if (!waiting || waiting->empty()) return;
    auto n = std::min(waiting->size(), sentPacket_.size());
    echoSeen_ =
        echoSeen_ || std::equal(sentPacket_.begin(), sentPacket_.begin() + n, waiting->begin());
}

void LinkSession::OnTimeout() {
    if (handling_ || op_ == Operation::Idle) return;
    Handling handling(handling_);
    Handling timingOut(timingOut_);
    NoteUnanswered();
    switch (step_) {
        case Step::Handshake:
            return OpeningStepTimedOut(handshakeRetries_, &LinkSession::RepeatHandshake, true);
        case Step::Identify:
            return OpeningStepTimedOut(identifyRetries_, &LinkSession::SendIdentify, true);
        case Step::PasswordCheck:
            return OpeningStepTimedOut(passwordRetries_, &LinkSession::SendPasswordRequest, false);
        case Step::Blocks:
            return BlockTimedOut();
        case Step::TestRecordWrite:
            return AskRetry(true, std::nullopt);
        case Step::ResetEnd:
            if (prompt_.Ask(OtherText(text::other::kRadioDoesNotAnswer), Buttons::RetryCancel) ==
                Answer::Retry)
                return SendEnd(Step::ResetEnd);
            return GiveUp();
        case Step::FinalEnd:
            return Finish(true);  // a missing acknowledgement of "END" is fine
        case Step::Idle:
            return;
    }
}

void LinkSession::OpeningStepTimedOut(int16_t& retries, void (LinkSession::*resend)(),
                                      bool closePort) {
    if (--retries > 0) return (this->*resend)();
    if (op_ == Operation::ReadInfo) return Finish(false);
    AskRetry(closePort, std::nullopt);
}

// The information a write reads first lies before the range it writes.
int LinkSession::RangeStart() const {
    return identifying_ ? static_cast<int>(memory_map::kEmbeddedInfo.from) : start_;
}

int LinkSession::BlockIndex() const {
    return (current_ - RangeStart()) / kBlock;
}

void LinkSession::BlockTimedOut() {
    int index = BlockIndex();
    if (current_ < RangeStart() || index >= static_cast<int>(blockRetries_.size()))
        return Finish(false);
    if (--blockRetries_[index] > 0)
        return op_ == Operation::Write && !verifying_ && !identifying_ ? WriteBlock()
                                                                       : RequestBlock();
    if (op_ == Operation::ReadInfo) return Finish(false);
    AskRetry(false, current_);
}

// After Retry the conversation starts again with "END"; a block transfer
// then resumes with the block whose attempts ran out, so that success means
// every block was transferred.
void LinkSession::AskRetry(bool reopenPort, std::optional<int> resumeAt) {
    if (reopenPort) port_.Close();
    if (prompt_.Ask(OtherText(text::other::kRadioDoesNotAnswer), Buttons::RetryCancel) !=
        Answer::Retry)
        return GiveUp();
    if (reopenPort && !OpenPort()) return;
    ResetRetries();
    if (resumeAt) current_ = *resumeAt - kBlock;
    SendEnd(Step::ResetEnd);
}

}  // namespace tevra
