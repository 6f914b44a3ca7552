#pragma once
// The conversation with the radio: read, write and embedded-information read
// as an event-driven state machine. Inputs are OnBytes (an answer reached the
// receive threshold) and OnTimeout (the 300 ms one-shot fired); outputs are
// port writes, timer starts, message boxes and LinkUi calls. Nothing here
// blocks except the dialogs the caller's Prompt and LinkUi show.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/link/link_io.h"
#include "core/link/packets.h"

namespace tevra {

enum class Step {
    Idle,
    Handshake,
    Identify,
    PasswordCheck,
    Blocks,
    TestRecordWrite,
    ResetEnd,
    FinalEnd
};

// What the line gave back before an operation gave up waiting: nothing at
// all points at the cable, only the echo at the radio, silence after answers
// at the plug or the radio's power.
enum class LinkSilence { None, NoEcho, EchoOnly, AnswersStopped };

inline constexpr int kLinkTimeoutMs = 300;

// Given the image holding the embedded information a write has just read:
// why the write must not go to that radio, or nothing. The reason is the
// whole message the refused write ends with; an empty one tells nothing
// (the admission asked or told the user itself).
using WriteAdmission = std::function<std::optional<std::string>(const CommData& information)>;

// How often one block is sent again because the radio answered "send again".
inline constexpr int kMaxBlockResends = 10;

class LinkSession {
public:
    LinkSession(Workspace& ws, Port& port, Timer& timer, Prompt& prompt, LinkUi& ui);
    void SetImageBackup(ImageBackup* backup) { backup_ = backup; }
    void SetJournal(LinkJournal* journal) { journal_ = journal; }
    // After a write, read memory_map::kWritten back and compare it with the image.
    void SetVerifyAfterWrite(bool verify) { verifyAfterWrite_ = verify; }
    bool VerifyAfterWrite() const { return verifyAfterWrite_; }

    // The three commands; false when the operation ended before any packet
    // was sent (port error, Cancel, build failure, one already running).
    bool StartRead();
    bool StartWrite();
    // A write of `image` exactly as it is (a backup put back): no build
    // pass, the same checks and conversation as StartWrite.
    bool StartRestore(const CommData& image);
    bool ReadRadioInfo();
    // For the next command only: the user has agreed already (the preview's
    // Write, the restore's own question), so the opening question is not
    // asked; with `quietSuccess` the caller shows the outcome itself (the read
    // of a preview) and success is not told. Failures are told as ever.
    void AgreedBeforehand(bool quietSuccess = false) {
        agreedNext_ = true;
        quietNext_ = quietSuccess;
    }
    // For the next write or restore: the radio's embedded information is read
    // in the write's own conversation, after the password check and before
    // anything is written, so that its outcome names the radio; `admit`, when
    // given, decides then whether the write goes on.
    void IdentifyBeforeWrite(WriteAdmission admit = {}) {
        identifyNext_ = true;
        admitNext_ = std::move(admit);
    }
    // The running write puts a backup back.
    bool Restoring() const { return restoring_; }

    void OnBytes(std::span<const uint8_t> answer);
    void OnTimeout();
    // The user stops the running operation; it ends as failed, saying it was
    // stopped. Ignored while an answer or time-out is being handled (its own
    // question is on screen then).
    void Stop();

    Operation CurrentOperation() const { return op_; }
    Step CurrentStep() const { return step_; }
    int CurrentAddress() const { return current_; }
    int RadioBandCode() const { return radioBandCode_; }
    // How the last operation ended waiting; None when it did not end so.
    LinkSilence LastSilence() const { return lastSilence_; }
    // The radio answered at least once in the last operation.
    bool RadioAnswered() const { return answered_; }

private:
    // Which packet an answer would answer: an answer counts only for it.
    enum class Sent {
        None,
        Handshake,
        Identify,
        PasswordRequest,
        BlockRequest,
        TestDataRequest,
        BlockWrite,
        TestDataWrite,
        End
    };

    bool PreparePort();
    void ResetRetries();
    bool OpenPort();
    bool Send(const Bytes& packet, std::size_t threshold, Sent kind);
    bool SendWrite();
    void SendHandshake();
    void SendFactoryHandshake();
    void RepeatHandshake();
    void SendIdentify();
    void SendPasswordRequest();
    void RequestBlock();
    void NextReadBlock();
    void WriteBlock();
    void NextWriteBlock();
    void SendEnd(Step step);
    void RequestTestData();
    void WriteTestData();
    void TakeTestData(std::span<const uint8_t> data);
    void StartVerify();
    void NextInformationBlock();
    void StartWriteBlocks();
    void UpdateProgress();

    bool Classify(std::span<const uint8_t> answer);
    bool EchoMatches(std::span<const uint8_t> answer) const;
    void NoteUnanswered();
    void WriteAgain();
    void CompareBlock(std::span<const uint8_t> data);
    bool TakeIdentification(const Identification& id);
    bool IdentificationPasses();
    void CheckPassword(std::span<const uint8_t> data);
    void Advance();

    void OpeningStepTimedOut(int16_t& retries, void (LinkSession::*resend)(), bool closePort);
    void BlockTimedOut();
    void AskRetry(bool reopenPort, std::optional<int> resumeAt);
    void GiveUp();
    std::string WriteStoppedText() const;
    // `reason`, when given, follows the operation's failure message.
    void Finish(bool ok, const std::string& reason = {});
    std::string FinishRead();
    // The journal's entry of an operation, however it ended.
    void Record(Operation op, bool ok, const std::string& message, std::span<const uint8_t> bytes,
                bool verified);

    std::string OtherText(int key) const;
    std::string PortErrorText() const;
    int BlockIndex() const;
    int RangeStart() const;

    Workspace& ws_;
    Port& port_;
    Timer& timer_;
    Prompt& prompt_;
    LinkUi& ui_;
    ImageBackup* backup_ = nullptr;
    LinkJournal* journal_ = nullptr;

    Operation op_ = Operation::Idle;
    Step step_ = Step::Idle;
    Sent sent_ = Sent::None;
    Bytes sentPacket_;  // the cable echoes it before the reply
    int current_ = 0;
    int start_ = 0;
    int end_ = 0;
    int16_t handshakeRetries_ = 0;
    int16_t identifyRetries_ = 0;
    int16_t passwordRetries_ = 0;
    std::vector<int16_t> blockRetries_;
    int resends_ = 0;  // "send again" answers since the last accepted one
    bool verifyAfterWrite_ = false;
    bool verifying_ = false;  // the write is done; its blocks are read back
    bool identifyNext_ = false;
    WriteAdmission admitNext_;
    bool identifying_ = false;  // a write reads the embedded information first
    bool identified_ = false;   // and has it in information_
    WriteAdmission admit_;
    CommData information_;
    std::optional<std::string> refusal_;
    bool dataSent_ = false;                     // a block or the test record went to the radio
    std::optional<TestRecord> readTestRecord_;  // taken over only when the read succeeds
    int lastPercent_ = 0;
    bool progressVisible_ = false;
    bool testDataPending_ = false;
    bool handling_ = false;
    bool stopping_ = false;
    bool restoring_ = false;
    bool agreedNext_ = false;  // set for the next command, taken by PreparePort
    bool quietNext_ = false;
    bool agreed_ = false;  // of the running operation
    bool quiet_ = false;
    Bytes readImage_;         // a read's image before the parse pass, for the journal
    bool timingOut_ = false;  // Finish then ends an operation that waited in vain
    bool echoSeen_ = false;   // of this operation, for LinkSilence
    bool answered_ = false;
    bool untold_ = false;  // the port could not say what arrived
    LinkSilence lastSilence_ = LinkSilence::None;
    int radioBandCode_ = 0;
    std::optional<RadioIdentity> identity_;  // of the running operation
};

// Language text OTHER/key, with built-in words when the language file lacks it.
std::string LinkText(const Workspace& ws, int key);

// The line that ends a failure message after `silence`; empty for None.
std::string LinkSilenceText(const Workspace& ws, LinkSilence silence);

// Progress of a block transfer in percent, rounded half to even.
int TransferPercent(int current, int start, int end);

// After a successful read: the band the radio reported becomes the band.
void AdoptRadioBand(Workspace& ws, int radioBandCode);
// After a successful read, and for a backup opened as one: ws.image decoded
// into an untitled configuration with nothing to save.
void TakeImageAsRead(Workspace& ws);

}  // namespace tevra
