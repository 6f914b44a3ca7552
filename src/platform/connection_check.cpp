/*
 * Runs a connection check in two phases. A worker thread surveys the system's serial ports and
 * resolves the port the user named. Back on this object's thread, OnPorts runs the access checks
 * and a trial open, and when both pass ReadRadio starts the information read through a link whose
 * prompt and UI answer quietly. The read's end is queued to OnRadioRead, which gathers what the
 * session and workspace hold into the radio steps. Each of these ends goes through Finish, which
 * hands check_ to done_ once, and CheckConnection wraps the whole run in a local event loop.
 */
#include "platform/connection_check.h"

#include <QEventLoop>
#include <filesystem>

#include "core/app/text_numbers.h"
#include "core/data/sections/emg.h"
#include "core/editors/emg_show.h"
#include "platform/port_details.h"
#include "platform/port_list.h"
#include "platform/qt_link.h"

namespace tevra {
namespace {

// Keeps the message the information read ends with; questions get Cancel.
class KeepingPrompt : public Prompt {
public:
    Answer Ask(const std::string& text, Buttons buttons, Icon, const std::string&) override {
        // Only the last text is kept, so a later message replaces an earlier one.
        last = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::string last;
};

// Tells the caller that the read ended; the caller takes the result once
// the session has finished its own steps.
class QuietLinkUi : public LinkUi {
public:
    explicit QuietLinkUi(std::function<void()> ended) : ended_(std::move(ended)) {}
    void OpenProgress(const std::string&, const std::string&) override {}
    void SetProgressValue(int) override {}
    void CloseProgress() override {}
    // No password is entered; the refusal is remembered, and OnRadioRead reports it as a password
    // mismatch.
    void AskPassword(std::string&) override { passwordRefused = true; }
    // ended_ runs inside the session's own call, so the caller queues its reaction to it.
    void Finished(Operation, bool success) override {
        ok = success;
        finished = true;
        ended_();
    }
    bool ok = false;
    bool finished = false;
    bool passwordRefused = false;

private:
    std::function<void()> ended_;
};

// The port the user named: one of the list, or a device path outside it.
std::optional<PortDetails> NamedPort(const std::string& asked,
                                     const std::vector<PortDetails>& ports) {
    namespace fs = std::filesystem;
    // A COM number matches only a listed port with that number; an unlisted number gives no port
    // at all.
    if (auto n = ComNumber(asked)) {
        for (const auto& port : ports)
            if (port.number == *n) return port;
        return std::nullopt;
    }
    std::error_code ec;
    // Canonical paths let symlinks and relative names match listed devices. A path that does not
    // resolve gives no port.
    auto device = fs::canonical(asked, ec);
    if (ec) return std::nullopt;
    for (const auto& port : ports)
        if (fs::canonical(port.device, ec) == device) return port;
    // A real device outside the list is still described, with number 0.
    return DescribePort({0, fs::absolute(asked).string()});
}

}  // namespace

// What the system tells of its ports, gathered away from the event loop.
struct ConnectionCheckRun::Ports {
    std::vector<PortDetails> all;
    std::optional<PortDetails> named;
    std::string shown;  // the port asked for, with its device when it is not there
};

// The information read: the handshake, the identification and read
// requests; nothing that writes to the radio.
struct ConnectionCheckRun::Radio {
    // prompt and ui are declared before link, so both exist when link is built with references to
    // them.
    Radio(Workspace& ws, std::function<void()> ended)
        : ui(std::move(ended)), link(ws, prompt, ui) {}
    KeepingPrompt prompt;
    QuietLinkUi ui;
    QtLink link;
};

ConnectionCheckRun::ConnectionCheckRun(Workspace& ws, QObject* parent) : QObject(parent), ws_(ws) {}

ConnectionCheckRun::~ConnectionCheckRun() {
    // After OnRadioRead has taken radio_, this does nothing.
    if (radio_) radio_->link.Session().Stop();
}

void ConnectionCheckRun::Start(const std::string& asked,
                               std::function<void(ConnectionCheck)> done) {
    asked_ = asked;
    // The result of any earlier check is cleared.
    check_ = {};
    done_ = std::move(done);
    survey_.Run<Ports>(
        [paths = ws_.paths, asked] {
            Ports ports;
            ports.all = DescribePorts(paths);
            ports.named = NamedPort(asked, ports.all);
            ports.shown = asked;
            auto n = ComNumber(asked);
            // The known device is looked up only for a COM name that matched no listed port, so
            // the shown name tells which device was expected.
            auto device = n && !ports.named ? KnownDeviceForPort(paths, *n) : std::nullopt;
            if (device) ports.shown += " (" + *device + ")";
            return ports;
        },
        [this](Ports ports) { OnPorts(ports); });
}

void ConnectionCheckRun::OnPorts(const Ports& ports) {
    const auto& port = ports.named;
    check_.steps =
        CheckPortAccess(ws_, ports.shown, port ? &*port : nullptr, ports.all, UserName());
    // Past this line port is dereferenced, so the access steps cannot all pass when no port was
    // named.
    if (!AllPassed(check_.steps)) return Finish();
    // A trial open and close of the port, separate from the link that opens it again for the read.
    SerialPort serial(ws_.paths);
    serial.SetDevice(port->device);
    bool opened = serial.Open(port->number);
    serial.Close();
    check_.steps.push_back(OpenStep(ws_, opened, serial.LastError().reason));
    if (!opened) return Finish();
    ReadRadio(port->device);
}

void ConnectionCheckRun::ReadRadio(const std::string& device) {
    // The end is queued rather than called, because OnRadioRead destroys radio_ while the session
    // is still inside Finished.
    radio_ = std::make_unique<Radio>(ws_, [this] {
        QMetaObject::invokeMethod(this, &ConnectionCheckRun::OnRadioRead, Qt::QueuedConnection);
    });
    radio_->link.UsePort(device, device);
    // A read that ended before it began need not have said so.
    if (!radio_->link.Session().ReadRadioInfo() && !radio_->ui.finished) OnRadioRead();
}

void ConnectionCheckRun::OnRadioRead() {
    // Moving radio_ out means the destructor no longer stops it; the Radio lives until this method
    // returns.
    auto radio = std::move(radio_);
    auto& session = radio->link.Session();
    RadioSeen seen;
    seen.ok = radio->ui.ok;
    seen.silence = session.LastSilence();
    seen.answered = session.RadioAnswered();
    // A refused password takes precedence over the last prompt message.
    seen.message = radio->ui.passwordRefused ? "the radio's programming password does not match"
                                             : radio->prompt.last;
    seen.model = ws_.state.ModelName;
    seen.version = ws_.state.RadioVersion;
    seen.band = session.RadioBandCode();
    // The serial number is read only after a successful read.
    if (seen.ok) {
        SetEMGByCommData(ws_);
        seen.serialNumber = EMGShownText(ws_.emg.SerialNumber);
    }
    check_.killed = ws_.state.RadioKilled;
    check_.stunned = ws_.state.RadioStunned;
    auto steps = CheckRadio(ws_, seen);
    check_.steps.insert(check_.steps.end(), steps.begin(), steps.end());
    check_.radio = std::move(seen);
    Finish();
}

void ConnectionCheckRun::Finish() {
    // done_ is cleared before the call, so Running is already false inside done, and a Start made
    // from there keeps its own callback.
    auto done = std::exchange(done_, nullptr);
    done(std::move(check_));
}

ConnectionCheck CheckConnection(Workspace& ws, const std::string& asked) {
    ConnectionCheckRun run(ws);
    QEventLoop loop;
    ConnectionCheck result;
    // done arrives through a queued step after Start returns, so quit reaches a loop that is
    // already running.
    run.Start(asked, [&](ConnectionCheck check) {
        result = std::move(check);
        loop.quit();
    });
    loop.exec();
    return result;
}

}  // namespace tevra
