// ports and doctor: what the system tells about the serial ports, the cable
// finder, and the connection check that says why a radio does not answer.
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "cli_commands.h"
#include "core/link/port_check.h"
#include "json_writer.h"
#include "platform/connection_check.h"
#include "platform/port_details.h"

namespace tevra {
namespace {

// Tri-state text: Yes and No are named, and any other value reads as "unknown".
std::string KnownText(Known known) {
    return known == Known::Yes ? "yes" : known == Known::No ? "no" : "unknown";
}

// An empty text from the system reads as "unknown", in both the text and the JSON form, so the two
// outputs agree.
std::string OrUnknown(const std::string& text) {
    return text.empty() ? "unknown" : text;
}

// Three lines per port, or four when the system gave a stable name; the detail lines are indented
// six spaces under the COM line, and a port without USB ids shows "usb: none".
void PrintPort(const PortDetails& port, std::ostream& out) {
    out << "COM" << port.number << "  " << port.device << "\n";
    if (!port.stableName.empty()) out << "      stable name: " << port.stableName << "\n";
    out << "      usb: " << (port.usb ? UsbIdText(*port.usb) : "none")
        << ", chip: " << ChipFamily(port.usb) << ", manufacturer: " << OrUnknown(port.manufacturer)
        << ", serial: " << OrUnknown(port.serial) << "\n"
        << "      may open: " << KnownText(port.mayOpen) << " (group " << OrUnknown(port.group)
        << "), held by: " << HoldersText(port) << "\n";
}

// Unlike the text form, a missing stable name or USB id becomes JSON null. Literal writes its text
// raw, so present values go through Quote first, while other empty texts still become the string
// "unknown".
void WritePortJson(JsonWriter& json, const PortDetails& port) {
    json.BeginObject();
    json.Value("number", static_cast<long long>(port.number));
    json.Value("device", port.device);
    json.Literal("stableName",
                 port.stableName.empty() ? "null" : JsonWriter::Quote(port.stableName));
    json.Literal("usb", port.usb ? JsonWriter::Quote(UsbIdText(*port.usb)) : "null");
    json.Value("chip", ChipFamily(port.usb));
    json.Value("manufacturer", OrUnknown(port.manufacturer));
    json.Value("serial", OrUnknown(port.serial));
    json.Value("mayOpen", KnownText(port.mayOpen));
    json.Value("group", OrUnknown(port.group));
    json.BeginArray("holders");
    for (const auto& holder : port.holders) {
        json.BeginObject();
        json.Value("pid", static_cast<long long>(holder.pid));
        json.Value("name", OrUnknown(holder.name));
        json.EndObject();
    }
    json.EndArray();
    json.Value("holdersHidden", port.holdersHidden);
    json.EndObject();
}

// Enter on the terminal; false at the end of the input.
bool AwaitEnter(const std::string& prompt) {
    // The typed line itself is ignored; only whether a line could be read at all matters.
    std::cerr << prompt << std::flush;
    std::string line;
    return static_cast<bool>(std::getline(std::cin, line));
}

// A plugged-in adapter takes a moment before the system lists it.
std::vector<PortDetails> AppearedWithin(const ProgramPaths& paths,
                                        const std::vector<PortDetails>& before) {
    // Polls every 250 ms for up to 10 s and returns as soon as any port appears. Once the deadline
    // passes, whatever the last poll found is returned, possibly empty.
    constexpr auto kPatience = std::chrono::seconds(10);
    constexpr auto kPoll = std::chrono::milliseconds(250);
    auto until = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        auto appeared = AppearedPorts(before, DescribePorts(paths));
        if (!appeared.empty() || std::chrono::steady_clock::now() >= until) return appeared;
        QThread::msleep(static_cast<unsigned long>(kPoll.count()));
    }
}

int FindCable(const ProgramPaths& paths) {
    // The port list is taken while the cable is unplugged, so the ports that appear after plugging
    // it in are the cable's. End of input at either prompt fails the command.
    if (!AwaitEnter("Unplug the cable from the computer, then press Enter. ")) return kExitFailed;
    auto before = DescribePorts(paths);
    if (!AwaitEnter("Plug it in, then press Enter. ")) return kExitFailed;
    auto appeared = AppearedWithin(paths, before);
    if (appeared.empty()) return Fail("no port appeared: the adapter or its driver is missing");
    // With a single new port there is nothing to choose, and index 0 stands.
    std::size_t chosen = 0;
    std::string answer;
    if (appeared.size() > 1) {
        // Two at once: which one is the cable is the user's to say.
        for (std::size_t i = 0; i < appeared.size(); ++i) {
            std::cerr << i + 1 << ") ";
            PrintPort(appeared[i], std::cerr);
        }
        std::cerr << "Several ports appeared. Which one is the cable? [1-" << appeared.size()
                  << ", Enter for none] " << std::flush;
        // Only 1 to 3 digits within 1..size are accepted, and the length cap keeps stoul from
        // overflowing. With two ports, "2" picks index 1, while "0", "3", "x" or an empty line
        // leave nothing stored.
        if (!std::getline(std::cin, answer) || answer.empty() ||
            answer.find_first_not_of("0123456789") != std::string::npos || answer.size() > 3 ||
            std::stoul(answer) < 1 || std::stoul(answer) > appeared.size()) {
            // Declining is not an error: the command still exits 0.
            std::cerr << "not stored\n";
            return 0;
        }
        chosen = std::stoul(answer) - 1;
    }
    const auto& found = appeared[chosen];
    // Several ports were already listed with their numbers, so only a lone port is printed here.
    if (appeared.size() == 1) PrintPort(found, std::cerr);
    std::cerr << "Use COM" << found.number << " (" << NameToStore(found) << ") as the port? [y/N] "
              << std::flush;
    // Anything but y, Y or yes declines, and a bare Enter therefore stores nothing.
    if (!std::getline(std::cin, answer) || (answer != "y" && answer != "Y" && answer != "yes")) {
        std::cerr << "not stored\n";
        return 0;
    }
    if (!StoreFoundPort(paths, found)) return Fail("cannot write " + paths.MySetup().string());
    // The prompts went to stderr, so stdout carries only the stored port for a script to capture.
    std::cout << "COM" << found.number << "  " << NameToStore(found) << "\n";
    return 0;
}

int RunPorts(const CliArgs& args) {
    if (!args.positional.empty()) return UsageError(args, "ports takes no argument");
    // The find conversation is interactive and has no JSON form, so the two flags together are
    // refused before anything runs.
    if (args.Flag("find") && args.Flag("json")) return UsageError(args, "--find prints no JSON");
    auto ws = StartupWorkspace();
    if (args.Flag("find")) return FindCable(ws.paths);
    auto ports = DescribePorts(ws.paths);
    if (!args.Flag("json")) {
        for (const auto& port : ports) PrintPort(port, std::cout);
        return 0;
    }
    JsonWriter json(std::cout);
    // The JSON is an object with a single "ports" array, one object per port.
    json.BeginObject();
    json.BeginArray("ports");
    for (const auto& port : ports) WritePortJson(json, port);
    json.EndArray();
    json.EndObject();
    std::cout << "\n";
    return 0;
}

// ---- doctor ----

void PrintSteps(const std::string& asked, const ConnectionCheck& check, std::ostream& out) {
    out << "port: " << asked << "\n";
    for (const auto& step : check.steps) {
        // The step name is padded to column 12 with 12 - min(size, 11) spaces. "open" (4) gets 8
        // spaces and "permission" (10) gets 2, while a name of 11 or more characters still gets
        // one space.
        out << step.step << std::string(12 - std::min<std::size_t>(step.step.size(), 11), ' ')
            << (step.ok ? "ok    " : "FAIL  ") << step.detail << "\n";
        // The fix line is indented 12 spaces, so it starts under the ok/FAIL column.
        if (!step.fix.empty()) out << "            fix: " << step.fix << "\n";
    }
    // The radio line follows the steps only when the whole check passed.
    if (check.Passed())
        out << "radio: " << check.radio->model << ", band " << check.radio->band << ", version "
            << check.radio->version << ", serial number " << check.radio->serialNumber
            << (check.killed ? ", killed" : "") << (check.stunned ? ", stunned" : "") << "\n";
}

void PrintStepsJson(const std::string& asked, const ConnectionCheck& check, std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Value("port", asked);
    json.BeginArray("steps");
    for (const auto& step : check.steps) {
        json.BeginObject();
        json.Value("step", step.step);
        json.Value("ok", step.ok);
        json.Value("detail", step.detail);
        // Unlike the text form, "fix" is written even when empty, so every step object has the
        // same keys.
        json.Value("fix", step.fix);
        json.EndObject();
    }
    json.EndArray();
    if (check.Passed()) {
        json.BeginObject("radio");
        json.Value("model", check.radio->model);
        json.Value("band", static_cast<long long>(check.radio->band));
        json.Value("version", check.radio->version);
        json.Value("serialNumber", check.radio->serialNumber);
        json.Value("killed", check.killed);
        json.Value("stunned", check.stunned);
        json.EndObject();
    } else {
        // The "radio" key is always present: null when the check did not pass.
        json.Literal("radio", "null");
    }
    json.EndObject();
    out << "\n";
}

int RunDoctor(const CliArgs& args) {
    if (!args.positional.empty()) return UsageError(args, "doctor takes no argument");
    auto ws = StartupWorkspace();
    // doctor takes no password option, so TEVRA_PASSWORD is its only way to replace the stored
    // password.
    if (const char* password = std::getenv("TEVRA_PASSWORD")) ws.state.Password = password;
    // Without --port, the settings' port number is checked as COMn: a stored 3 becomes "COM3".
    auto asked = args.Value("port").value_or("COM" + std::to_string(ws.state.ComPort));
    auto check = CheckConnection(ws, asked);
    if (args.Flag("json"))
        PrintStepsJson(asked, check, std::cout);
    else
        PrintSteps(asked, check, std::cout);
    // The exit status mirrors the check, so a script can test the connection without parsing the
    // output.
    return check.Passed() ? 0 : kExitFailed;
}

}  // namespace

void AddPortCommands(std::vector<CliCommand>& commands) {
    commands.push_back({"ports",
                        "ports [--json] [--find]",
                        "List the serial ports as COMn and device, with what the system tells "
                        "of each (stable name, USB ids and chip, who may open it, who holds it). "
                        "--find asks to unplug and plug the cable and stores the port that "
                        "appeared as the port.",
                        {},
                        {"json", "find"},
                        RunPorts});
    commands.push_back({"doctor",
                        "doctor [--port P] [--json]",
                        "Check the connection to the radio step by step (present, permission, "
                        "free, open, echo, radio, identity), stop at the first that fails and "
                        "say how to fix it. Never writes to the radio. Without --port it checks "
                        "the port in the settings.",
                        {"port"},
                        {"json"},
                        RunDoctor});
}

}  // namespace tevra
