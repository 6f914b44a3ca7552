// read, write, info and ports: the radio over a serial port. The conversation
// runs on the Qt event loop; questions are answered from the flags.
#include <unistd.h>

#include <QEventLoop>
#include <iostream>
#include <sstream>

#include "cli_commands.h"
#include "cli_prompt.h"
#include "data/files/configuration_commands.h"
#include "data/sections/band.h"
#include "data/sections/emg.h"
#include "data/sections/emg_show.h"
#include "json_writer.h"
#include "platform/port_list.h"
#include "platform/qt_link.h"

namespace tevra {
namespace {

// With --retry, Retry is answered this many times in one run, then Cancel,
// so a radio that never answers cannot keep the command running.
constexpr int kRetryAnswers = 3;

class RetryLimitedPrompt : public Prompt {
public:
    RetryLimitedPrompt(CliPrompt& inner, int retries) : inner_(inner), retriesLeft_(retries) {}
    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override {
        if (buttons == Buttons::RetryCancel) {
            inner_.SetRetry(retriesLeft_ > 0);
            --retriesLeft_;
        }
        return inner_.Ask(text, buttons, icon, title);
    }

private:
    CliPrompt& inner_;
    int retriesLeft_;
};

// Progress as a bar on a terminal, and as a line every 10 % into a log or a
// pipe; the password dialog cannot be shown, so a wrong password ends the
// operation (the password itself is never printed).
class CliLinkUi : public LinkUi {
public:
    explicit CliLinkUi(QEventLoop& loop) : loop_(loop) {}
    void OpenProgress(const std::string& title, const std::string&) override {
        title_ = title;
        lastTenth_ = -1;
        SetProgressValue(0);
    }
    void SetProgressValue(int percent) override {
        if (!terminal_) {
            if (percent / 10 == lastTenth_) return;
            lastTenth_ = percent / 10;
            std::cerr << title_ << " " << percent << "%\n";
            return;
        }
        constexpr int kWidth = 40;
        int filled = percent * kWidth / 100;
        std::cerr << "\r" << title_ << " [" << std::string(filled, '#')
                  << std::string(kWidth - filled, ' ') << "] " << percent << "%" << std::flush;
    }
    void CloseProgress() override {
        if (terminal_) std::cerr << "\n";
    }
    void AskPassword(std::string&) override {
        std::cerr << "the radio's programming password does not match (--password)\n";
    }
    void Finished(Operation, bool success) override {
        ok = success;
        loop_.quit();
    }
    bool ok = false;

private:
    QEventLoop& loop_;
    std::string title_;
    const bool terminal_ = isatty(STDERR_FILENO) != 0;
    int lastTenth_ = -1;
};

// Keeps the image as it came from the radio (before the parse pass) and
// passes it on to the backup folder.
class KeepingBackup : public ImageBackup {
public:
    explicit KeepingBackup(ImageBackup& next) : next_(next) {}
    void Keep(std::span<const uint8_t> image, std::string_view kind) override {
        if (kind == "read") read.assign(image.begin(), image.end());
        next_.Keep(image, kind);
    }
    std::vector<uint8_t> read;

private:
    ImageBackup& next_;
};

using Start = bool (LinkSession::*)();

struct Outcome {
    bool ok = false;
    std::vector<uint8_t> readImage;  // as read, before the parse pass
};

// Runs one operation on the event loop to its end.
Outcome RunOperation(Workspace& ws, const CliArgs& args, Start start) {
    auto port = args.Value("port");
    if (!port) {
        Fail("--port COMn or a device path is needed");
        return {};
    }
    auto device = ResolvePortArgument(ws.paths, *port);
    if (!device) {
        Fail(*port + ": no such port (see tevra-cli ports)");
        return {};
    }
    if (auto password = args.Value("password")) ws.state.Password = *password;
    ws.state.ComPort = static_cast<int16_t>(ComNumber(*port).value_or(0));
    CliPrompt cliPrompt(std::cerr);
    RetryLimitedPrompt prompt(cliPrompt, args.Flag("retry") ? kRetryAnswers : 0);
    QEventLoop loop;
    CliLinkUi ui(loop);
    QtLink link(ws, prompt, ui);
    link.Serial().SetDevice(*device);
    link.Session().SetVerifyAfterWrite(args.Flag("verify"));
    link.Backups().OnFailure([](const WriteFailure& failure) {
        std::cerr << "tevra-cli: warning: no backup of the image kept: " << failure.file.string()
                  << ": " << failure.reason << "\n";
    });
    KeepingBackup backup(link.Backups());
    link.Session().SetImageBackup(&backup);
    if ((link.Session().*start)()) loop.exec();
    return {ui.ok, std::move(backup.read)};
}

bool SaveAs(Workspace& ws, const std::string& path) {
    ws.files.DataFileName = path;
    std::ostringstream messages;
    CliPrompt prompt(messages);
    return SaveConfiguration(ws, prompt);
}

int RunRead(const CliArgs& args) {
    if (args.positional.size() != 1) return Fail("read needs OUT.dat");
    auto ws = StartupWorkspace();
    auto outcome = RunOperation(ws, args, &LinkSession::StartRead);
    if (!outcome.ok) return 1;
    if (auto image = args.Value("image"); image && WriteOutput(*image, outcome.readImage) != 0)
        return 1;
    return SaveAs(ws, args.positional[0]) ? 0 : Fail("cannot write " + args.positional[0]);
}

int RunWrite(const CliArgs& args) {
    if (args.positional.size() != 1) return Fail("write needs CONF.dat");
    auto ws = StartupWorkspace();
    if (!LoadConfigurationForBand(ws, args)) return 1;
    // Writing it would leave the radio without the missing channels.
    if (ws.files.ChannelsExpected && !args.Flag("force"))
        return Fail("not written: the channel file is short (--force writes it all the same)");
    return RunOperation(ws, args, &LinkSession::StartWrite).ok ? 0 : 1;
}

void PrintRadioInfo(const Workspace& ws, std::ostream& out) {
    const auto& s = ws.state;
    const auto& e = ws.emg;
    out << "Model: " << s.ModelName << "\nVersion: " << s.RadioVersion
        << "\nKilled: " << (s.RadioKilled ? "yes" : "no")
        << "\nStunned: " << (s.RadioStunned ? "yes" : "no") << "\nBand: " << e.Band
        << "\nSerial Number: " << EMGShownText(e.SerialNumber)
        << "\nProducted Date: " << EMGShownText(e.ProductionDate)
        << "\nMaintained Date: " << EMGShownText(e.MaintenanceDate)
        << "\nMaintained Description: " << EMGShownText(e.MaintenanceDescription)
        << "\nArea Code: " << e.AreaCode
        << "\nManufacture Code: " << EMGShownText(e.ManufactureCode)
        << "\nUser Code: " << EMGShownText(e.UserCode)
        << "\nDealer Code: " << EMGShownText(e.DealerCode)
        << "\nStock Date: " << EMGShownText(e.StockDate)
        << "\nSell Date: " << EMGShownText(e.SellDate) << "\nSeller: " << EMGShownText(e.Seller)
        << "\n";
}

void PrintRadioInfoJson(const Workspace& ws, std::ostream& out) {
    const auto& s = ws.state;
    const auto& e = ws.emg;
    JsonWriter json(out);
    json.BeginObject();
    json.Value("model", s.ModelName);
    json.Value("version", s.RadioVersion);
    json.Value("killed", s.RadioKilled);
    json.Value("stunned", s.RadioStunned);
    json.Value("band", static_cast<long long>(e.Band));
    json.Value("serialNumber", EMGShownText(e.SerialNumber));
    json.Value("productionDate", EMGShownText(e.ProductionDate));
    json.Value("maintenanceDate", EMGShownText(e.MaintenanceDate));
    json.Value("maintenanceDescription", EMGShownText(e.MaintenanceDescription));
    json.Value("areaCode", e.AreaCode);
    json.Value("manufactureCode", EMGShownText(e.ManufactureCode));
    json.Value("userCode", EMGShownText(e.UserCode));
    json.Value("dealerCode", EMGShownText(e.DealerCode));
    json.Value("stockDate", EMGShownText(e.StockDate));
    json.Value("sellDate", EMGShownText(e.SellDate));
    json.Value("seller", EMGShownText(e.Seller));
    json.EndObject();
    out << "\n";
}

int RunInfo(const CliArgs& args) {
    if (!args.positional.empty()) return Fail("info takes no file");
    auto ws = StartupWorkspace();
    if (!RunOperation(ws, args, &LinkSession::ReadRadioInfo).ok) return 1;
    EMGByCommData(ws);
    if (args.Flag("json"))
        PrintRadioInfoJson(ws, std::cout);
    else
        PrintRadioInfo(ws, std::cout);
    return 0;
}

int RunPorts(const CliArgs&) {
    auto ws = StartupWorkspace();
    for (const auto& entry : ListPorts(ws.paths))
        std::cout << "COM" << entry.number << "  " << entry.device << "\n";
    return 0;
}

}  // namespace

void AddLinkCommands(std::vector<CliCommand>& commands) {
    const std::set<std::string> valued = {"port", "image", "password", "band"};
    commands.push_back(
        {"read", "read --port P OUT.dat [--image IMG] [--password PW] [--retry]", valued, RunRead});
    commands.push_back({"write",
                        "write --port P CONF.dat [--password PW] [--band N] [--retry] [--verify] [--force]",
                        valued, RunWrite});
    commands.push_back(
        {"info", "info --port P [--password PW] [--json] [--retry]", valued, RunInfo});
    commands.push_back({"ports", "ports", {}, RunPorts});
}

}  // namespace tevra
