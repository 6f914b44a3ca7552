#pragma once
// Serial ports as numbered "COMn" entries. On Linux the numbers come from a
// stable rule: devices named in section "ports" of mysetup.ini
// ("COM9=/tmp/radio-pty") keep their number; every other serial device found
// keeps the number it got when first seen, remembered in "ports.ini" in the
// settings folder; a new device takes the lowest number not yet given out.
// New devices are numbered in the order ttyS*, ttyUSB*, ttyACM*, others,
// each by its device number.
#include <optional>
#include <string>
#include <vector>

#include "core/app/program_paths.h"

namespace tevra {

struct SerialPortEntry {
    int number = 0;
    std::string device;
};

// Sorted by number. `detected` replaces the devices found on the system.
std::vector<SerialPortEntry> ListPorts(const ProgramPaths& paths);
std::vector<SerialPortEntry> ListPorts(const ProgramPaths& paths,
                                       const std::vector<std::string>& detected);
bool PortExists(const ProgramPaths& paths, int number);
// 0 when there is no port.
int FirstPort(const ProgramPaths& paths);
std::optional<std::string> DeviceForPort(const ProgramPaths& paths, int number);
// The device COMn stands for, plugged in or not: named in mysetup.ini or
// remembered from when it was seen; nullopt when it never was.
std::optional<std::string> KnownDeviceForPort(const ProgramPaths& paths, int number);
// "COMn" (any case) or a device path, made absolute; nullopt for an unknown
// "COMn".
std::optional<std::string> ResolvePortArgument(const ProgramPaths& paths, const std::string& arg);
// The number n of "COMn", nullopt for anything else.
std::optional<int> ComNumber(const std::string& name);

}  // namespace tevra
