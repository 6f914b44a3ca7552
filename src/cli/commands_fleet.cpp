// fleet: one configuration written to several radios at once, each with its
// own values, with a report that lets the same fleet resume.
#include <sys/stat.h>

#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <iostream>

#include "cli_commands.h"
#include "platform/fleet_runner.h"
#include "platform/port_list.h"

namespace tevra {
namespace {

// Written only by the signal handler and read by the timer below; volatile sig_atomic_t is the
// type a handler may store into.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// A link and the device it names, or "COMn" and its device, are one port:
// the same device node (std::filesystem::equivalent refuses to compare two).
bool SameDevice(const std::string& a, const std::string& b) {
    // Both paths are resolved by stat, which follows links; if either fails, the names are
    // compared as text.
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return a == b;
    // Two character devices are one port when their device numbers (st_rdev) match, even as
    // different nodes; other files by device and inode.
    if (S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode)) return sa.st_rdev == sb.st_rdev;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The ports as given, each once; else why not.
std::optional<std::string> TakePorts(const Workspace& ws, const CliArgs& args,
                                     std::vector<FleetPort>& ports) {
    // Each --port is resolved in turn and checked against those already taken, so the refusal
    // names both spellings of a repeated port.
    for (const auto& name : args.Values("port")) {
        auto device = ResolvePortArgument(ws.paths, name);
        if (!device) return name + ": no such port (see tevra-cli ports)";
        for (const auto& port : ports)
            if (SameDevice(port.device, *device))
                return name + ": the port is given twice (as " + port.name + ")";
        ports.push_back({name, *device, ComNumber(name).value_or(0)});
    }
    if (ports.empty()) return "--port COMn or a device path is needed, once per radio";
    return std::nullopt;
}

// The rows of --values or --dtmf-id-from; every refusal on stderr.
std::optional<std::vector<FleetRow>> TakeRows(const CliArgs& args) {
    // The two row sources exclude each other; with neither, the rows are those of a
    // default-constructed FleetValues.
    const auto file = args.Value("values");
    if (file && args.Value("dtmf-id-from")) {
        UsageError(args, "--values and --dtmf-id-from exclude each other");
        return std::nullopt;
    }
    FleetValues values;
    if (file) {
        values = ReadFleetValuesFile(*file);
    } else if (args.Value("dtmf-id-from")) {
        auto first = args.Number("dtmf-id-from");
        if (!first) {
            UsageError(args, "--dtmf-id-from needs a number 0-999");
            return std::nullopt;
        }
        // CountedDtmfIds gives the IDs N, N+1, … from the starting number.
        values = CountedDtmfIds(*first);
    }
    const std::string source = file ? *file : "--dtmf-id-from";
    for (const auto& error : values.errors)
        std::cerr << "tevra-cli: " << source << ": " << FleetErrorText(error) << "\n";
    // Any error refuses every row, so no radio is written while a value is wrong.
    if (!values.errors.empty()) return std::nullopt;
    return values.rows;
}

void PrintProgress(const FleetOptions& options, const FleetProgress& p) {
    // Only changes of state are printed; p.port indexes options.ports, which gives the port's name
    // as typed.
    if (!p.stateChanged) return;
    std::cerr << options.ports[p.port].name << " " << (p.serial.empty() ? "-" : p.serial) << " "
              << FleetStateName(p.state) << " " << p.percent << "%";
    if (!p.message.empty()) std::cerr << ": " << p.message;
    std::cerr << "\n";
}

int RunFleet(const CliArgs& args) {
    if (args.positional.size() != 1) return UsageError(args, "fleet needs CONF.dat");
    auto ws = StartupWorkspace();
    FleetOptions options;
    // Ports, rows, configuration, password and report are all checked before the runner starts,
    // each refusal exiting 2.
    if (auto refusal = TakePorts(ws, args, options.ports)) return UsageError(args, *refusal);
    auto rows = TakeRows(args);
    if (!rows) return kExitUsage;
    if (!LoadConfigurationForBand(ws, args)) return kExitUsage;
    // Set by LoadConfiguration when the channel file has fewer channels than the count; such a
    // configuration is refused for the whole fleet.
    if (ws.files.ChannelsExpected) {
        Fail("nothing written: the channel file is short");
        return kExitUsage;
    }
    // TakePassword may replace ws.state.Password; the source it returns is dropped here.
    auto password = TakePassword(args, ws.state.Password);
    if (password.refusal) {
        Fail(*password.refusal);
        return kExitUsage;
    }
    std::vector<FleetReportRow> earlier;
    // The earlier report's rows let the runner skip radios already done, and options.report makes
    // it keep writing the same file.
    if (auto report = args.Value("report")) {
        auto read = ReadFleetReportFile(*report);
        if (!read.failure.empty()) {
            Fail(*report + ": " + read.failure);
            return kExitUsage;
        }
        earlier = std::move(read.rows);
        options.report = *report;
    }
    options.backup = args.Flag("backup");
    options.verify = args.Flag("verify");
    options.wait = args.Flag("wait");

    // The rows and earlier report rows are moved into the runner; options stays here because the
    // progress callback reads its port names.
    FleetRunner runner(ws, std::move(*rows), std::move(earlier), options);
    QEventLoop loop;
    runner.OnProgress([&options](const FleetProgress& p) { PrintProgress(options, p); });
    runner.OnWarning(
        [](const std::string& warning) { std::cerr << "tevra-cli: warning: " << warning << "\n"; });
    runner.OnFinished([&loop] { loop.quit(); });
    // Ctrl+C stops every radio; those under way are reported stopped.
    interrupted = 0;
    // The previous SIGINT handler is put back once the event loop ends.
    auto previous = std::signal(SIGINT, OnInterrupt);
    QTimer watch;
    // Polls the flag every 100 ms inside the event loop, stopping the timer first so runner.Stop
    // is called once.
    QObject::connect(&watch, &QTimer::timeout, [&runner, &watch] {
        if (!interrupted) return;
        watch.stop();
        runner.Stop();
    });
    constexpr int kInterruptCheckMs = 100;
    watch.start(kInterruptCheckMs);
    runner.Start();
    // Start can finish before returning; a quit() issued before exec() does not end a later
    // exec(), so the loop runs only when work is still pending.
    if (!runner.Finished()) loop.exec();
    std::signal(SIGINT, previous);
    // A refusal from the runner means no radio was written, which exits 2.
    if (runner.Refusal()) {
        Fail("nothing written: " + *runner.Refusal());
        return kExitUsage;
    }
    const auto& tally = runner.Tally();
    std::cout << FleetTallyText(tally) << "\n";
    if (runner.ReportLost()) Fail(*args.Value("report") + ": the report could not be kept");
    // Exit 1 when any radio failed or was stopped, or when the report could not be kept; the tally
    // is printed in every case.
    return tally.failed + tally.stopped > 0 || runner.ReportLost() ? kExitFailed : 0;
}

}  // namespace

void AddFleetCommands(std::vector<CliCommand>& commands) {
    commands.push_back(
        {"fleet",
         "fleet CONF.dat --port P [--port P ...] [--values VALUES.csv | --dtmf-id-from N] "
         "[--report REPORT.csv] [--backup] [--verify] [--wait] [--password PW | --password-file F] "
         "[--band N]",
         "Write one configuration to several radios at once, each with its own values (columns "
         "Serial, DtmfId, FiveToneId, PowerOnText, Label of VALUES.csv, or the DTMF IDs N, N+1, "
         "... "
         "in the order of the ports). Every value is checked before the first radio is written. "
         "The report gets a line per radio; given again it skips the radios done. --backup reads "
         "what each radio held first; --wait keeps each port waiting for its next radio (Ctrl+C "
         "ends). A line per radio and change of state goes to standard error, the summary to "
         "standard output.",
         {"port", "values", "dtmf-id-from", "report", "password", "password-file", "band"},
         {"backup", "verify", "wait"},
         RunFleet});
}

}  // namespace tevra
