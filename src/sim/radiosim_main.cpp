// tevra-radiosim: a simulated KZ-307 on a pseudo-terminal, until SIGTERM or SIGINT.
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/pty_server.h"
#include "sim/radio_simulator.h"
#include "tevra_version.h"

namespace {

using tevra::sim::RadioMemory;
using tevra::sim::SimOptions;

// Printed by --help and, after an argument error, following the error line; fault numbers count
// only packets coming from the PC, starting at 1.
constexpr const char* kUsage =
    "usage: tevra-radiosim --link PATH [--image IMG] [--save IMG] [--model TXT] [--band N]\n"
    "       [--features N] [--killed] [--stunned] [--password TXT] [--serial TXT] [--pace]\n"
    "       [--fault KIND:N ...] [--line radio|cable|dead]\n"
    "faults: noanswer drop extra garbage checksum address repeat hangup stray swap; N counts\n"
    "the PC's packets from 1. The password has at most 4 characters, the serial number 16;\n"
    "--band and --features take a byte (decimal or 0x..). --line cable: a cable with no radio\n"
    "on it (echoes, never answers); --line dead: nothing comes back at all.\n";

// Written only by OnStopSignal and handed to PtyServer::Serve, which reads it to end serving;
// volatile sig_atomic_t is the type a signal handler may write.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
    g_stop = 1;
}

// Empty image or save means no load or no save; link is required and checked after parsing.
struct Arguments {
    std::string link;
    std::string image;
    std::string save;
    bool pace = false;
    SimOptions sim;
};

// Decimal, or hexadecimal after "0x" (a leading zero does not mean octal).
std::optional<uint8_t> ParseByte(const std::string& text) {
    // The first character must be a hex digit, so signs and leading spaces that strtol would skip
    // are refused: "0x1F" gives 31, "010" gives 10, "-1", "0x" and "" are rejected, and "256" or a
    // huge value that strtol clamps fails the 0xFF check.
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, hex ? 16 : 10);
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0])) || *end != '\0' ||
        value > 0xFF) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

// Applies one option that takes a value; false when the value is bad.
bool ApplyValue(Arguments& args, std::string_view name, const std::string& value) {
    if (name == "--link") {
        args.link = value;
    } else if (name == "--image") {
        args.image = value;
    } else if (name == "--save") {
        args.save = value;
    } else if (name == "--model") {
        args.sim.model = value;
    } else if (name == "--password") {
        // Four characters are accepted and a fifth is rejected, as the usage text states; the
        // serial limit of 16 works the same way.
        if (value.size() > 4) return false;
        args.sim.password = value;
    } else if (name == "--serial") {
        if (value.size() > 16) return false;
        args.sim.serial = value;
    } else if (name == "--band" || name == "--features") {
        // Both byte options share ParseByte, and the conditional below picks which field receives
        // the byte.
        const auto byte = ParseByte(value);
        if (!byte) return false;
        (name == "--band" ? args.sim.band : args.sim.features) = *byte;
    } else if (name == "--line") {
        const auto line = tevra::sim::ParseLine(value);
        if (!line) return false;
        args.sim.line = *line;
    } else if (name == "--fault") {
        const auto fault = tevra::sim::ParseFault(value);
        if (!fault) return false;
        args.sim.faults.push_back(*fault);
    } else {
        return false;
    }
    return true;
}

// The three flags take no value; any other word takes the next argument as its value, so "--band
// 300" fails as "bad option --band 300" and a lone trailing "--link" as "bad option --link".
std::optional<Arguments> ParseArguments(int argc, char** argv, std::string& error) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--pace") {
            args.pace = true;
        } else if (name == "--killed") {
            args.sim.killed = true;
        } else if (name == "--stunned") {
            args.sim.stunned = true;
        } else if (i + 1 >= argc || !ApplyValue(args, name, argv[i + 1])) {
            error = "bad option " + std::string(name) +
                    (i + 1 < argc ? " " + std::string(argv[i + 1]) : "");
            return std::nullopt;
        } else {
            // Skips the value just consumed so it is not read as an option name.
            ++i;
        }
    }
    // Checked after the loop, so --link may appear anywhere among the arguments.
    if (args.link.empty()) {
        error = "--link PATH is required";
        return std::nullopt;
    }
    return args;
}

bool LoadImage(const std::string& path, RadioMemory& memory, std::string& error) {
    // A file that cannot be opened leaves failbit set and reads no bytes, so it is reported below
    // as unreadable rather than as the wrong size.
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    // Memory is copied into only when the size matches exactly, so on any failure it keeps the
    // bytes it had.
    if (bytes.size() != memory.size()) {
        error = path + " is not a 16384-byte image";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    return true;
}

bool SaveImage(const std::string& path, const RadioMemory& memory) {
    // trunc replaces any existing file; the result is false when opening or writing fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(memory.data()),
              static_cast<std::streamsize>(memory.size()));
    return out.good();
}

// Blocks the stop signals and returns the mask that lets them through while the server waits.
sigset_t InstallStopSignals() {
    // The handler is installed before the signals are blocked, so a signal already pending is
    // handled by OnStopSignal when it is delivered.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    // sigprocmask stores the mask in effect before the block into waitMask, which is then edited
    // into the one returned.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    // Removing both signals from the earlier mask yields a mask under which they are delivered;
    // until it is installed they stay pending and g_stop does not change.
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    return waitMask;
}

int Run(const Arguments& args) {
    // Signals are blocked before the server opens, so a stop during setup waits until Serve uses
    // waitMask.
    const sigset_t waitMask = InstallStopSignals();
    tevra::sim::RadioSimulator radio(args.sim);
    tevra::sim::PtyServer server(radio, args.link, args.pace);
    std::string error;
    if (!server.Open(error)) {
        std::cerr << "tevra-radiosim: " << error << "\n";
        return 1;
    }
    std::cerr << "tevra-radiosim: serving " << args.link << " -> " << server.SlaveName() << "\n";
    // The summary and the save below run whether or not Serve succeeded, so a failed session still
    // writes its memory image.
    const bool served = server.Serve(g_stop, waitMask, error);
    if (!served) std::cerr << "tevra-radiosim: " << error << "\n";
    const auto& stats = radio.Stats();
    std::cerr << "tevra-radiosim: " << radio.Log().size() << " packets, " << stats.handshakes
              << " handshakes, " << stats.blocksRead << " blocks read, " << stats.blocksWritten
              << " written, " << stats.faultsFired << " faults fired\n";
    // A failed save returns 1 even when serving succeeded.
    if (!args.save.empty() && !SaveImage(args.save, radio.Memory())) {
        std::cerr << "tevra-radiosim: cannot write " << args.save << "\n";
        return 1;
    }
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and version are looked for in every position before parsing, so they answer even beside
    // options that would fail.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (word == "--version") {
            std::cout << "tevra-radiosim " << tevra::kTevraVersion << "\n";
            return 0;
        }
    }
    std::string error;
    auto args = ParseArguments(argc, argv, error);
    // Exit codes: 2 for bad arguments, 1 for load, open, serve or save failures, 0 otherwise.
    if (!args) {
        std::cerr << "tevra-radiosim: " << error << "\n" << kUsage;
        return 2;
    }
    // The image goes into args->sim.memory before Run builds the simulator from args.sim, so the
    // simulator starts with the loaded bytes.
    if (!args->image.empty() && !LoadImage(args->image, args->sim.memory, error)) {
        std::cerr << "tevra-radiosim: " << error << "\n";
        return 1;
    }
    return Run(*args);
}
