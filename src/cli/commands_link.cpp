// read, write and info: the radio over a serial port. The conversation
// runs on the Qt event loop; questions are answered from the flags.
#include <unistd.h>

#include <QEventLoop>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

#include "cli_commands.h"
#include "cli_prompt.h"
#include "core/compare/decoded_differences.h"
#include "core/data/sections/band.h"
#include "core/data/sections/emg.h"
#include "core/editors/emg_show.h"
#include "core/io/visible_text.h"
#include "json_writer.h"
#include "platform/link_history.h"
#include "platform/port_list.h"
#include "platform/qt_link.h"
#include "visible_output.h"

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
    CliLinkUi(QEventLoop& loop, std::string passwordSource)
        : loop_(loop), passwordSource_(std::move(passwordSource)) {}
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
        RawErr() << "\r" << VisibleText(title_) << " [" << std::string(filled, '#')
                 << std::string(kWidth - filled, ' ') << "] " << percent << "%" << std::flush;
    }
    void CloseProgress() override {
        if (terminal_) std::cerr << "\n";
    }
    void AskPassword(std::string&) override {
        std::cerr << "the radio's programming password does not match (" << passwordSource_
                  << ")\n";
    }
    void Finished(Operation, bool success) override {
        ok = success;
        loop_.quit();
    }
    bool ok = false;

private:
    QEventLoop& loop_;
    const std::string passwordSource_;
    std::string title_;
    const bool terminal_ = isatty(STDERR_FILENO) != 0;
    int lastTenth_ = -1;
};

using Start = std::function<bool(LinkSession&)>;

// A serial number as the messages name it.
std::string SerialText(const std::string& serial) {
    return serial.empty() ? "none" : serial;
}

struct Outcome {
    int status = kExitFailed;
    int radioBand = 0;  // the band code the radio's identification gave
};

// What runs around the operation itself.
struct Around {
    // A write first reads the embedded information (in its own
    // conversation, before anything is written), so that its history entry
    // names the radio by its serial number.
    bool identifyFirst = false;
    // Given the serial number the information read found: why the write
    // must not go to that radio, or nothing.
    std::function<std::optional<std::string>(const std::string& serial)> admit;
    // Handed the image of a successful operation (as read, before the parse pass).
    std::function<void(const std::vector<uint8_t>&)> keep;
};

Around IdentifyFirst() {
    Around around;
    around.identifyFirst = true;
    return around;
}

// Runs one operation on the event loop to its end.
Outcome RunOperation(Workspace& ws, const CliArgs& args, const Start& start,
                     const Around& around = {}) {
    auto port = args.Value("port");
    if (!port) return {UsageError(args, "--port COMn or a device path is needed")};
    auto device = ResolvePortArgument(ws.paths, *port);
    if (!device) return {Fail(*port + ": no such port (see tevra-cli ports)")};
    auto password = TakePassword(args, ws.state.Password);
    if (password.refusal) {
        Fail(*password.refusal);
        return {kExitUsage};
    }
    ws.state.ComPort = static_cast<int16_t>(ComNumber(*port).value_or(0));
    CliPrompt cliPrompt(std::cerr);
    RetryLimitedPrompt prompt(cliPrompt, args.Flag("retry") ? kRetryAnswers : 0);
    QEventLoop loop;
    CliLinkUi ui(loop, password.source);
    QtLink link(ws, prompt, ui);
    link.UsePort(*device, *port, [](const std::string& warning) {
        std::cerr << "tevra-cli: warning: " << warning << "\n";
    });
    link.Session().SetVerifyAfterWrite(args.Flag("verify"));
    // Told as the command's own failure once the conversation has ended.
    std::optional<std::string> refusal;
    if (around.identifyFirst) {
        WriteAdmission admit;
        if (around.admit)
            admit = [&around, &refusal](const CommData& information) {
                refusal = around.admit(RadioSerial(information));
                return refusal ? std::optional<std::string>("") : std::nullopt;
            };
        link.Session().IdentifyBeforeWrite(std::move(admit));
    }
    if (start(link.Session())) loop.exec();
    if (refusal) return {Fail(*refusal)};
    if (ui.ok && around.keep) around.keep(link.History().LastImage());
    return {ui.ok ? 0 : kExitFailed, link.Session().RadioBandCode()};
}

int RunRead(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "read needs OUT.dat");
    auto ws = StartupWorkspace();
    std::vector<uint8_t> read;
    Around around;
    around.keep = [&read](const std::vector<uint8_t>& image) { read = image; };
    auto outcome = RunOperation(ws, args, &LinkSession::StartRead, around);
    if (outcome.status != 0) return outcome.status;
    // The image holds the programming password: a new file is the user's alone.
    if (auto image = args.Value("image"); image && WriteOutput(*image, read, 0600) != 0)
        return kExitFailed;
    return SaveConfigurationAs(ws, args.positional[0]);
}

// --yes, else the answer typed on a terminal; nullopt when no one can answer.
std::optional<bool> ConfirmWrite(const CliArgs& args) {
    if (args.Flag("yes")) return true;
    if (isatty(STDIN_FILENO) == 0) return std::nullopt;
    std::cerr << "Write this to the radio? [y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

// What the radio holds now (a read, kept and recorded as any read) against
// what will be written; the write runs only once confirmed.
int PreviewThenWrite(Workspace& ws, const CliArgs& args) {
    auto radio = StartupWorkspace();
    if (auto read = RunOperation(radio, args, &LinkSession::StartRead); read.status != 0)
        return read.status;
    const auto found = DecodedDifferences({radio, true}, {ws}, ws.state.LanguageIndex);
    if (found.empty()) std::cout << "no differences: the radio holds this configuration already\n";
    for (const auto& d : found) std::cout << DifferenceLine(d) << "\n";
    std::cout << std::flush;
    auto confirmed = ConfirmWrite(args);
    if (!confirmed) {
        Fail("not written: no terminal to confirm on (--yes confirms)");
        return kExitUsage;
    }
    if (!*confirmed) return Fail("not written");
    // The consent was given for the radio previewed, not whichever answers now.
    const auto previewed = RadioSerial(radio.image);
    Around around = IdentifyFirst();
    around.admit = [&previewed](const std::string& found) -> std::optional<std::string> {
        if (found == previewed) return std::nullopt;
        return "not written: the radio found (serial " + SerialText(found) +
               ") is not the radio previewed (serial " + SerialText(previewed) + ")";
    };
    return RunOperation(ws, args, &LinkSession::StartWrite, around).status;
}

int RunWrite(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "write needs CONF.dat");
    auto ws = StartupWorkspace();
    if (!LoadConfigurationForBand(ws, args)) return kExitUsage;
    // Writing it would leave the radio without the missing channels.
    if (ws.files.ChannelsExpected && !args.Flag("force"))
        return Fail("not written: the channel file is short (--force writes it all the same)");
    if (args.Flag("preview")) return PreviewThenWrite(ws, args);
    return RunOperation(ws, args, &LinkSession::StartWrite, IdentifyFirst()).status;
}

// The band the radio names in its identification and the band byte of its
// information area are two facts; the byte is 0xFF when nobody wrote it.
std::optional<int> StoredBand(const EMGData& e) {
    constexpr int kUnsetByte = 0xFF;
    return e.Band == kUnsetByte ? std::nullopt : std::optional<int>(e.Band);
}

void PrintRadioInfo(const Workspace& ws, int radioBand, std::ostream& out) {
    const auto& s = ws.state;
    const auto& e = ws.emg;
    auto stored = StoredBand(e);
    out << "Model: " << s.ModelName << "\nVersion: " << s.RadioVersion
        << "\nKilled: " << (s.RadioKilled ? "yes" : "no")
        << "\nStunned: " << (s.RadioStunned ? "yes" : "no")
        << "\nBand (identification): " << radioBand
        << "\nBand (information area): " << (stored ? std::to_string(*stored) : "not set")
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

void PrintRadioInfoJson(const Workspace& ws, int radioBand, std::ostream& out) {
    const auto& s = ws.state;
    const auto& e = ws.emg;
    JsonWriter json(out);
    json.BeginObject();
    json.Value("model", s.ModelName);
    json.Value("version", s.RadioVersion);
    json.Value("killed", s.RadioKilled);
    json.Value("stunned", s.RadioStunned);
    json.Value("identifiedBand", static_cast<long long>(radioBand));
    auto stored = StoredBand(e);
    json.Literal("storedBand", stored ? std::to_string(*stored) : "null");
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
    if (!args.positional.empty()) return UsageError(args, "info takes no file");
    auto ws = StartupWorkspace();
    auto outcome = RunOperation(ws, args, &LinkSession::ReadRadioInfo);
    if (outcome.status != 0) return outcome.status;
    SetEMGByCommData(ws);
    if (args.Flag("json"))
        PrintRadioInfoJson(ws, outcome.radioBand, std::cout);
    else
        PrintRadioInfo(ws, outcome.radioBand, std::cout);
    return 0;
}

// The newest history entry that kept `file` as its backup.
std::optional<HistoryEntry> BackupEntry(const std::string& file) {
    std::error_code ec;
    const auto wanted = std::filesystem::weakly_canonical(file, ec);
    auto history = ReadHistory(DefaultHistoryFile());
    for (auto it = history.entries.rbegin(); it != history.entries.rend(); ++it)
        if (!it->backup.empty() && std::filesystem::weakly_canonical(it->backup, ec) == wanted)
            return *it;
    return std::nullopt;
}

// --band N, else the band the radio named when the backup was kept, else
// the band byte of its information area when set.
std::optional<int> RestoreBand(const CliArgs& args, const Workspace& ws,
                               const std::optional<HistoryEntry>& entry) {
    if (args.Value("band")) return args.Number("band");
    if (entry && entry->band) return entry->band;
    EMGData information;
    EMGFromImage(ws.image, information);
    return StoredBand(information);
}

// A backup goes back to its own radio; to another only with --force. The
// backup's radio is the one its entry names, else the serial number in the
// image itself.
int RunRestore(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "restore needs BACKUP.img");
    const auto& file = args.positional[0];
    auto ws = StartupWorkspace();
    if (!LoadImageBytes(ws, file)) return kExitUsage;
    const auto entry = BackupEntry(file);
    if (entry && !entry->sha256.empty() && Sha256Hex(ws.image.bytes) != entry->sha256)
        return Fail("not restored: " + file +
                    " is not the image its history entry recorded (its SHA-256 differs)");
    auto band = RestoreBand(args, ws, entry);
    if (!band)
        return UsageError(args, "the band of " + file + " is not known: give it as --band N");
    SetBandCode(ws.state, *band);
    const auto backup = ws.image;
    const auto kept = entry ? entry->time : std::string("an unknown time");
    const auto owner = entry ? entry->serial : RadioSerial(backup);
    Around around = IdentifyFirst();
    around.admit = [&](const std::string& found) -> std::optional<std::string> {
        std::cerr << "restore: the backup kept " << kept << " (radio serial " << SerialText(owner)
                  << ") to the radio found (serial " << SerialText(found) << ")\n";
        if (found == owner || args.Flag("force")) return std::nullopt;
        return "not restored: the radio found (serial " + SerialText(found) +
               ") is not the radio of this backup (serial " + SerialText(owner) +
               "); --force restores it all the same";
    };
    auto restore = [&backup](LinkSession& session) { return session.StartRestore(backup); };
    return RunOperation(ws, args, restore, around).status;
}

int RunHistory(const CliArgs& args) {
    if (!args.positional.empty()) return UsageError(args, "history takes no file");
    const auto file = DefaultHistoryFile();
    auto history = ReadHistory(file);
    if (!history.failure.empty()) return Fail(file.string() + ": " + history.failure);
    for (int line : history.damagedLines)
        std::cerr << "tevra-cli: warning: " << file.string() << ": line " << line
                  << " is no history entry; skipped\n";
    const auto shown = HistoryListing(history.entries, args.Value("serial").value_or(""));
    if (args.Flag("json")) {
        JsonWriter json(std::cout);
        json.BeginArray();
        for (const auto* e : shown) {
            json.BeginObject();
            for (const auto& text : HistoryTexts())
                if (!(e->*text.member).empty()) json.Value(text.name, e->*text.member);
            if (e->band) json.Value("band", static_cast<long long>(*e->band));
            json.Value("verified", e->verified);
            json.Value("backupGone", BackupGone(*e));
            json.EndObject();
        }
        json.EndArray();
        std::cout << "\n";
        return 0;
    }
    for (const auto* e : shown) {
        std::cout << e->time << "  " << e->operation << "  " << e->port << "  " << HistoryRadio(*e)
                  << "  " << e->result << (e->verified ? ", verified" : "");
        if (!e->backup.empty()) std::cout << "  " << e->backup << (BackupGone(*e) ? " (gone)" : "");
        std::cout << "\n";
    }
    return 0;
}

// A password is a few characters; a larger file is not a password file.
constexpr std::uintmax_t kPasswordFileMaxBytes = 512;

// The first line of the file, without its line end, into `password`; else
// why the file is refused. A file other users can read is used with a
// warning, as ssh does for keys.
std::optional<std::string> ReadPasswordFile(const std::string& path, std::string& password) {
    if (auto refusal = InputRefusal(path, {kPasswordFileMaxBytes})) return refusal;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!in.is_open() || in.bad()) return std::strerror(errno ? errno : EIO);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return "no password on its first line";
    std::error_code ec;
    namespace fs = std::filesystem;
    const auto perms = fs::status(path, ec).permissions();
    if (!ec && (perms & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none)
        std::cerr << "tevra-cli: warning: " << path
                  << " can be read by other users; make it yours alone (chmod 600)\n";
    password = line;
    return std::nullopt;
}

}  // namespace

TakenPassword TakePassword(const CliArgs& args, std::string& password) {
    if (auto given = args.Value("password")) {
        password = *given;
        return {"--password", {}};
    }
    if (auto file = args.Value("password-file")) {
        if (auto refusal = ReadPasswordFile(*file, password))
            return {{}, *file + ": cannot read the password file: " + *refusal};
        return {"--password-file " + *file, {}};
    }
    if (const char* variable = std::getenv("TEVRA_PASSWORD")) {
        password = variable;
        return {"TEVRA_PASSWORD", {}};
    }
    return {"no password given: --password, --password-file or TEVRA_PASSWORD", {}};
}

void AddLinkCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"read",
                        "read --port P OUT.dat [--image IMG] [--password PW | --password-file F] "
                        "[--retry]",
                        "Read the radio into a configuration and, with --image, keep its "
                        "16384-byte image.",
                        {"port", "image", "password", "password-file"},
                        {"retry"},
                        RunRead});
    commands.push_back({"write",
                        "write --port P CONF.dat [--password PW | --password-file F] [--band N] "
                        "[--retry] [--verify] [--force] [--preview [--yes]]",
                        "Write a configuration to the radio. --verify reads it back and compares; "
                        "--force writes a configuration whose channel file is short. --preview "
                        "reads the radio first, prints what the write would change and writes "
                        "only when confirmed: asked on a terminal, or --yes; with neither it "
                        "writes nothing and exits 2. A radio other than the one previewed (by "
                        "serial number) is refused.",
                        {"port", "password", "password-file", "band"},
                        {"retry", "verify", "force", "preview", "yes"},
                        RunWrite});
    commands.push_back({"info",
                        "info --port P [--password PW | --password-file F] [--json] [--retry]",
                        "Print the radio's identification and its information area.",
                        {"port", "password", "password-file"},
                        {"json", "retry"},
                        RunInfo});
    commands.push_back({"restore",
                        "restore --port P BACKUP.img [--password PW | --password-file F] "
                        "[--band N] [--retry] [--verify] [--force]",
                        "Write a backup image back to the radio byte for byte, with the checks of "
                        "a write. The band is the one the radio named when the backup was kept, "
                        "unless --band gives it. A backup that is not the image its history "
                        "entry recorded is refused, and so is a radio other than the backup's "
                        "(by serial number) unless --force.",
                        {"port", "password", "password-file", "band"},
                        {"retry", "verify", "force"},
                        RunRestore});
    commands.push_back({"history",
                        "history [--serial S] [--json]",
                        "List every read, write, restore and information read, newest first.",
                        {"serial"},
                        {"json"},
                        RunHistory});
}

}  // namespace tevra
