#pragma once
// What Linux tells about each serial port, from /sys, /dev/serial/by-id and
// /proc. Whatever the system hides stays unknown.
#include <filesystem>
#include <vector>

#include "core/app/program_paths.h"
#include "core/link/port_check.h"
#include "platform/port_list.h"

namespace tevra {

// Where the system's trees are; tests put made-up ones elsewhere.
struct SystemTrees {
    std::filesystem::path sys = "/sys";
    std::filesystem::path byId = "/dev/serial/by-id";
    std::filesystem::path proc = "/proc";
};

PortDetails DescribePort(const SerialPortEntry& entry, const SystemTrees& trees = {});
std::vector<PortDetails> DescribePorts(const ProgramPaths& paths);

// The login name of this user, for the fixes; "$USER" when unknown.
std::string UserName();

// Stores a port the cable finder found as the port in use: its name goes
// into section "ports" of mysetup.ini under the number it has, and that
// number becomes "comPort". False when the settings file cannot be written.
bool StoreFoundPort(const ProgramPaths& paths, const PortDetails& port);

}  // namespace tevra
