/*
 * Gathers what the system shows about one serial port through sysfs, procfs and the by-id links:
 * its USB device, a stable name, its group, whether this user may open it, and which other
 * processes hold it. DescribePort first resolves the device to its canonical path, and every later
 * step compares against that path, so a symlinked name still matches. StoreFoundPort saves a
 * chosen port's name and number in the user's setup.
 */
#include "platform/port_details.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "core/app/profile_ini.h"
#include "core/app/settings_files.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// The first line of a small sysfs or procfs file; empty when unreadable.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// An empty text, trailing characters, or a value above 0xFFFF gives nothing; "067b" gives 0x067B.
std::optional<uint16_t> HexId(const fs::path& file) {
    auto text = FirstLine(file);
    char* end = nullptr;
    auto value = std::strtoul(text.c_str(), &end, 16);
    if (text.empty() || *end != '\0' || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Falls back to the path as given when it cannot be resolved, for example a device that is gone.
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    auto canonical = fs::canonical(path, ec);
    return ec ? path : canonical;
}

// The USB device the tty hangs below: the nearest parent with an idVendor.
void ReadUsb(const fs::path& ttyName, const SystemTrees& trees, PortDetails& port) {
    std::error_code ec;
    auto dir = fs::canonical(trees.sys / "class" / "tty" / ttyName / "device", ec);
    if (ec) return;
    auto top = Canonical(trees.sys);
    // The walk stops at the sysfs root or the filesystem root, so a tty with no idVendor above it
    // leaves usb, manufacturer and serial unset.
    for (; dir != top && dir.has_relative_path() && dir != dir.parent_path();
         dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec)) continue;
        auto vendor = HexId(dir / "idVendor");
        auto product = HexId(dir / "idProduct");
        // Manufacturer and serial are taken from the first device with idVendor even when an id is
        // unreadable; a missing file leaves them empty.
        if (vendor && product) port.usb = UsbId{*vendor, *product};
        port.manufacturer = FirstLine(dir / "manufacturer");
        port.serial = FirstLine(dir / "serial");
        return;
    }
}

std::string StableName(const fs::path& device, const SystemTrees& trees) {
    std::error_code ec;
    // The first by-id link that resolves to the device wins; an error while listing ends the
    // search with no name.
    for (fs::directory_iterator it(trees.byId, ec), end; !ec && it != end; it.increment(ec))
        if (Canonical(it->path()) == device) return it->path().string();
    return {};
}

std::string GroupName(gid_t gid) {
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    // An unknown gid, or an entry too large for the 4096-byte buffer, gives an empty name; the
    // call is not retried.
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return found->gr_name;
}

void ReadAccess(const fs::path& device, PortDetails& port) {
    struct stat info {};
    if (stat(device.c_str(), &info) == 0) port.group = GroupName(info.st_gid);
    // Errors other than EACCES or EPERM, such as a missing device, leave mayOpen as it was.
    if (access(device.c_str(), R_OK | W_OK) == 0)
        port.mayOpen = Known::Yes;
    else if (errno == EACCES || errno == EPERM)
        port.mayOpen = Known::No;
}

// Every other process with the device among its open files. Another user's
// files are hidden unless we are root; then the answer may be incomplete.
void ReadHolders(const fs::path& device, const SystemTrees& trees, PortDetails& port) {
    const auto self = std::to_string(getpid());
    std::error_code ec;
    for (fs::directory_iterator it(trees.proc, ec), end; !ec && it != end; it.increment(ec)) {
        auto pid = it->path().filename().string();
        // Only numeric entries are processes; our own pid is skipped so the program's own open
        // port is not counted as a holder.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self)
            continue;
        std::error_code fdError;
        fs::directory_iterator fds(it->path() / "fd", fdError);
        if (fdError) {
            // Only a permission denial marks holders hidden; a process that exited meanwhile is
            // simply skipped.
            port.holdersHidden = port.holdersHidden || fdError == std::errc::permission_denied;
            continue;
        }
        for (fs::directory_iterator end2; !fdError && fds != end2; fds.increment(fdError)) {
            std::error_code linkError;
            auto target = fs::read_symlink(fds->path(), linkError);
            if (linkError || target != device) continue;
            port.holders.push_back({std::atoi(pid.c_str()), FirstLine(it->path() / "comm")});
            // One match per process is enough, so a process with several descriptors on the device
            // is listed once.
            break;
        }
    }
}

}  // namespace

PortDetails DescribePort(const SerialPortEntry& entry, const SystemTrees& trees) {
    PortDetails port;
    port.number = entry.number;
    port.device = entry.device;
    auto device = Canonical(entry.device);
    ReadUsb(device.filename(), trees, port);
    port.stableName = StableName(device, trees);
    ReadAccess(device, port);
    ReadHolders(device, trees, port);
    return port;
}

std::vector<PortDetails> DescribePorts(const ProgramPaths& paths) {
    std::vector<PortDetails> ports;
    for (const auto& entry : ListPorts(paths)) ports.push_back(DescribePort(entry));
    return ports;
}

std::string UserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_name;
    return "$USER";
}

bool StoreFoundPort(const ProgramPaths& paths, const PortDetails& port) {
    std::error_code ec;
    // The folder error is not checked; the two writes alone decide the result, and && saves the
    // port number only after the name was written.
    fs::create_directories(paths.MySetup().parent_path(), ec);
    return WriteProfileString(paths.MySetup(), "ports", "COM" + std::to_string(port.number),
                              NameToStore(port)) &&
           SaveComPort(paths, port.number);
}

}  // namespace tevra
