#include "platform/connection_check.h"

#include <QEventLoop>
#include <filesystem>

#include "core/app/text_numbers.h"
#include "core/data/sections/emg.h"
#include "core/editors/emg_show.h"
#include "platform/port_details.h"
#include "platform/qt_link.h"

namespace tevra {
namespace {

// Keeps the message the information read ends with; questions get Cancel.
class KeepingPrompt : public Prompt {
public:
    Answer Ask(const std::string& text, Buttons buttons, Icon, const std::string&) override {
        last = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    std::string last;
};

class QuietLinkUi : public LinkUi {
public:
    explicit QuietLinkUi(QEventLoop& loop) : loop_(loop) {}
    void OpenProgress(const std::string&, const std::string&) override {}
    void SetProgressValue(int) override {}
    void CloseProgress() override {}
    void AskPassword(std::string&) override { passwordRefused = true; }
    void Finished(Operation, bool success) override {
        ok = success;
        loop_.quit();
    }
    bool ok = false;
    bool passwordRefused = false;

private:
    QEventLoop& loop_;
};

// The information read: the handshake, the identification and read
// requests; nothing that writes to the radio.
void ReadRadio(Workspace& ws, const std::string& device, ConnectionCheck& check) {
    KeepingPrompt prompt;
    QEventLoop loop;
    QuietLinkUi ui(loop);
    QtLink link(ws, prompt, ui);
    link.UsePort(device, device);
    if (link.Session().ReadRadioInfo()) loop.exec();
    RadioSeen seen;
    seen.ok = ui.ok;
    seen.silence = link.Session().LastSilence();
    seen.answered = link.Session().RadioAnswered();
    seen.message =
        ui.passwordRefused ? "the radio's programming password does not match" : prompt.last;
    seen.model = ws.state.ModelName;
    seen.version = ws.state.RadioVersion;
    seen.band = link.Session().RadioBandCode();
    if (seen.ok) {
        SetEMGByCommData(ws);
        seen.serialNumber = EMGShownText(ws.emg.SerialNumber);
    }
    check.killed = ws.state.RadioKilled;
    check.stunned = ws.state.RadioStunned;
    auto steps = CheckRadio(ws, seen);
    check.steps.insert(check.steps.end(), steps.begin(), steps.end());
    check.radio = std::move(seen);
}

// The port the user named: one of the list, or a device path outside it.
std::optional<PortDetails> NamedPort(const std::string& asked,
                                     const std::vector<PortDetails>& ports) {
    namespace fs = std::filesystem;
    if (auto n = ComNumber(asked)) {
        for (const auto& port : ports)
            if (port.number == *n) return port;
        return std::nullopt;
    }
    std::error_code ec;
    auto device = fs::canonical(asked, ec);
    if (ec) return std::nullopt;
    for (const auto& port : ports)
        if (fs::canonical(port.device, ec) == device) return port;
    return DescribePort({0, fs::absolute(asked).string()});
}

}  // namespace

ConnectionCheck CheckConnection(Workspace& ws, const std::string& asked) {
    ConnectionCheck check;
    auto ports = DescribePorts(ws.paths);
    auto port = NamedPort(asked, ports);
    check.steps = CheckPortAccess(ws, asked, port ? &*port : nullptr, ports, UserName());
    if (!AllPassed(check.steps)) return check;
    SerialPort serial(ws.paths);
    serial.SetDevice(port->device);
    bool opened = serial.Open(port->number);
    serial.Close();
    check.steps.push_back(OpenStep(ws, opened, serial.LastError().reason));
    if (opened) ReadRadio(ws, port->device, check);
    return check;
}

}  // namespace tevra
