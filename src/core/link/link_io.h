#pragma once
// What the radio conversation needs from the world around it. The Qt driver,
// the command line and the tests each supply their own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/comm_data.h"

namespace tevra {

enum class Operation { Idle, Read, Write, ReadInfo };

// Why a port operation failed, as far as the system tells.
struct PortError {
    std::string reason;             // the system's words; empty when it gave none
    bool permissionDenied = false;  // the user may not use the device
};

// One serial port at 9600,N,8,1, raw, no flow control. Received bytes are
// collected until the receive threshold is reached and then handed to the
// conversation as one answer (LinkSession::OnBytes).
class Port {
public:
    virtual ~Port() = default;
    // Opens port number `comPort` ("COMn"); false when absent or busy.
    virtual bool Open(int comPort) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Drops every byte waiting for input or output.
    virtual void Discard() = 0;
    virtual bool Write(std::span<const uint8_t> bytes) = 0;
    virtual void SetReceiveThreshold(std::size_t bytes) = 0;
    // Why the last Open or Write that returned false failed. Ports that
    // cannot tell keep the default: no reason.
    virtual PortError LastError() const { return {}; }
    // The bytes received since the last Discard that have not reached the
    // receive threshold, looked at when an answer is overdue; nullopt from a
    // port that cannot tell.
    virtual std::optional<std::vector<uint8_t>> Unanswered() { return std::nullopt; }
};

// The one-shot time-out; firing calls LinkSession::OnTimeout.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};

// The dialogs and window updates of a conversation besides its message boxes
// (those go through Prompt).
class LinkUi {
public:
    virtual ~LinkUi() = default;
    // Must not block: the conversation runs while the progress dialog is up.
    virtual void OpenProgress(const std::string& title, const std::string& label) = 0;
    virtual void SetProgressValue(int percent) = 0;
    virtual void CloseProgress() = 0;
    // The password dialog, modal, showing `password`; OK stores the typed
    // text in it, Cancel leaves it.
    virtual void AskPassword(std::string& password) = 0;
    // The radio's identification changed the feature flags.
    virtual void FeaturesChanged() {}
    // Before a read: offer to save unsaved changes; false when the user
    // cancelled, and the read does not start.
    virtual bool OfferToSaveChanges() { return true; }
    // The operation is over and its message was shown. After a successful
    // read the channel list needs redrawing; after a successful
    // embedded-information read the information is decoded and shown.
    virtual void Finished(Operation operation, bool ok) = 0;
};

// The radio as its identification named it.
struct RadioIdentity {
    std::string model;
    std::string version;
    int band = 0;
};

// How one operation ended, for the record kept of every radio.
struct LinkOutcome {
    enum class Result { Done, Failed, Stopped };
    Operation operation = Operation::Idle;
    bool restore = false;  // the write put a backup back
    Result result = Result::Failed;
    std::optional<RadioIdentity> radio;  // none when the radio never identified itself
    std::string message;                 // what was shown when it failed or was stopped
    std::span<const uint8_t> bytes;      // the image read or written; empty when none came whole
    bool verified = false;               // a write was read back and matched
    // A write's image holding the embedded information it read before its
    // first block; none when it did not read it.
    const CommData* information = nullptr;
};

// Told of every operation that went as far as opening the port (also when
// the port would not open), once, as soon as it has ended: before its
// message is shown, so a program killed while the message stands has
// recorded it. A Cancel at the opening question is no operation.
class LinkJournal {
public:
    virtual ~LinkJournal() = default;
    virtual void Record(const LinkOutcome& outcome) = 0;
};

// Keeps a copy of every image read from or about to be written to a radio.
class ImageBackup {
public:
    virtual ~ImageBackup() = default;
    virtual void Keep(std::span<const uint8_t> image, std::string_view kind) = 0;
};

}  // namespace tevra
