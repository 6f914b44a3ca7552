/*
 * Builds the numbered COMn list from three sources: the entries of section "ports" in mysetup.ini,
 * the numbers remembered in ports.ini, and the devices QSerialPortInfo reports. ListPorts does the
 * merging. DeviceForPort, PortExists and FirstPort each call it afresh, so every lookup rescans
 * the system and rereads both files. Because numbering a newly seen device writes it to ports.ini,
 * a plain lookup can change that file. ComNumber and ResolvePortArgument turn what the user typed
 * into a number or a device path.
 */
#include "platform/port_list.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/app/profile_ini.h"

namespace tevra {
namespace {

// This bounds both the keys probed (COM1 to COM255) and the numbers handed out. LowestFree returns
// 0 once all 255 are taken.
constexpr int kHighestPort = 255;
constexpr const char* kSection = "ports";

std::filesystem::path RememberedFile(const ProgramPaths& paths) {
    return paths.settingsFolder / "ports.ini";
}

// A file that cannot be opened yields empty text rather than an error.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// COMn=device entries of section "ports" in `file`.
std::map<int, std::string> PortMap(const std::filesystem::path& file) {
    // Probes each key COM1 to COM255 by name, so keys outside that range are never read, and
    // entries with an empty value are dropped.
    std::map<int, std::string> map;
    auto text = FileText(file);
    for (int n = 1; n <= kHighestPort; ++n) {
        auto device = FindProfileString(text, kSection, "COM" + std::to_string(n));
        if (device && !device->empty()) map[n] = *device;
    }
    return map;
}

// Resolves links, so a /dev/serial/by-id link and the /dev/ttyUSB0 it points to compare equal.
// When canonical fails, for example for a device that is absent, the name is compared as given.
std::string SameFile(const std::string& device) {
    std::error_code ec;
    auto canonical = std::filesystem::canonical(device, ec);
    return ec ? device : canonical.string();
}

// ttyS* first, then ttyUSB*, ttyACM*, others; by device number within each.
std::pair<int, std::pair<std::string, long>> SortKey(const std::string& device) {
    auto name = std::filesystem::path(device).filename().string();
    auto digits = name.find_first_of("0123456789");
    std::string stem = name.substr(0, digits);
    long number =
        digits == std::string::npos ? -1 : std::strtol(name.c_str() + digits, nullptr, 10);
    int group = stem == "ttyS" ? 0 : stem == "ttyUSB" ? 1 : stem == "ttyACM" ? 2 : 3;
    return {group, {stem, number}};
}

std::vector<std::string> DetectedDevices() {
    std::vector<std::string> devices;
    for (const auto& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toStdString());
    return devices;
}

int LowestFree(const std::set<int>& taken) {
    for (int n = 1; n <= kHighestPort; ++n)
        if (!taken.count(n)) return n;
    return 0;
}

}  // namespace

// The length check allows one to three digits, so "com07" gives 7, while "COM0" and "COM256" fail
// the range check.
std::optional<int> ComNumber(const std::string& name) {
    if (name.size() < 4 || name.size() > 6) return std::nullopt;
    std::string prefix = name.substr(0, 3);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), ::toupper);
    if (prefix != "COM") return std::nullopt;
    int n = 0;
    for (char c : name.substr(3)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kHighestPort) return std::nullopt;
    return n;
}

std::vector<SerialPortEntry> ListPorts(const ProgramPaths& paths) {
    return ListPorts(paths, DetectedDevices());
}

std::vector<SerialPortEntry> ListPorts(const ProgramPaths& paths,
                                       const std::vector<std::string>& detected) {
    auto configured = PortMap(paths.MySetup());
    auto remembered = PortMap(RememberedFile(paths));
    std::vector<SerialPortEntry> list;
    std::set<int> taken;
    std::set<std::string> listed;
    for (const auto& [n, device] : configured) {
        // A configured number is taken even when its device is absent, so no detected device can
        // claim it; the absent device is simply left out of the list.
        taken.insert(n);
        if (!std::filesystem::exists(device)) continue;
        list.push_back({n, device});
        listed.insert(SameFile(device));
    }
    std::map<std::string, int> known;  // remembered device -> number
    for (const auto& [n, device] : remembered) {
        // mysetup.ini wins: a remembered number it already uses is ignored, along with the device
        // remembered under it.
        if (taken.count(n)) continue;
        taken.insert(n);
        known[device] = n;
    }
    auto devices = detected;
    std::sort(devices.begin(), devices.end(),
              [](const auto& a, const auto& b) { return SortKey(a) < SortKey(b); });
    for (const auto& device : devices) {
        // Skips a device already listed from mysetup.ini, or another path to the same device,
        // compared after canonical resolution.
        if (!listed.insert(SameFile(device)).second) continue;
        // The remembered lookup compares the device string as spelled, not its canonical form.
        auto it = known.find(device);
        int n = it != known.end() ? it->second : LowestFree(taken);
        // All numbers are given out, so the device is left out.
        if (n == 0) continue;
        // Only a newly numbered device is written to ports.ini, so it keeps that number next time.
        // For example, with COM1=/dev/ttyS0 configured, COM2=/dev/ttyUSB0 remembered, and ttyS0,
        // ttyUSB0 and ttyACM0 detected, ttyS0 is skipped as listed, ttyUSB0 gets 2, and ttyACM0
        // gets 3, which is then stored.
        if (it == known.end()) {
            taken.insert(n);
            WriteProfileString(RememberedFile(paths), kSection, "COM" + std::to_string(n), device);
        }
        list.push_back({n, device});
    }
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.number < b.number; });
    return list;
}

bool PortExists(const ProgramPaths& paths, int number) {
    return DeviceForPort(paths, number).has_value();
}

int FirstPort(const ProgramPaths& paths) {
    auto list = ListPorts(paths);
    return list.empty() ? 0 : list.front().number;
}

// Only devices present now are found; KnownDeviceForPort also answers for unplugged ones.
std::optional<std::string> DeviceForPort(const ProgramPaths& paths, int number) {
    for (const auto& entry : ListPorts(paths))
        if (entry.number == number) return entry.device;
    return std::nullopt;
}

std::optional<std::string> KnownDeviceForPort(const ProgramPaths& paths, int number) {
    // mysetup.ini is searched before ports.ini, matching the precedence ListPorts gives.
    for (const auto& file : {paths.MySetup(), RememberedFile(paths)}) {
        auto map = PortMap(file);
        if (auto it = map.find(number); it != map.end()) return it->second;
    }
    return std::nullopt;
}

std::optional<std::string> ResolvePortArgument(const ProgramPaths& paths, const std::string& arg) {
    // A COMn whose device is not present gives nullopt, even when it is remembered.
    if (auto n = ComNumber(arg)) return DeviceForPort(paths, *n);
    // The serial port takes a bare name as one below /dev.
    std::error_code ec;
    // A relative path is made absolute against the current folder; if that fails, the argument is
    // returned unchanged.
    auto path = std::filesystem::absolute(arg, ec);
    return ec ? arg : path.string();
}

}  // namespace tevra
