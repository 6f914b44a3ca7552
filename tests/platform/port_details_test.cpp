/*
 * Checks what DescribePort learns about a serial port, using a fake /sys and /dev/serial/by-id
 * built in a temporary folder, and, through a real pseudo-terminal, which process holds a port.
 * FakeAdapter lays out the folders, files and links that a USB adapter would show there. HeldPort
 * forks a child that keeps the terminal open with exclusive access until the parent destroys it.
 * CheckPortAccess turns the details into steps, each with a detail and a fix text. StoreFoundPort
 * records a chosen port in mysetup.ini, and ListPorts then gives back that port by its stable
 * name.
 */
#include "platform/port_details.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "core/app/profile_ini.h"
#include "core/temp_dir.h"
#include "without_root.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

Workspace English() {
    Workspace ws;
    // The texts the access checks are compared against come from the resources in the source tree,
    // found through TEVRA_SOURCE_DIR.
    ws.paths = ProgramPaths::At(fs::path(std::getenv("TEVRA_SOURCE_DIR")) / "resources");
    return ws;
}

// A USB serial adapter as /sys and /dev/serial/by-id show one.
struct FakeAdapter {
    explicit FakeAdapter(const TempDir& dir, bool withSerial) {
        // The fake USB device folder holds the ids, the manufacturer and, if asked, the serial,
        // while ttyUSB0 sits below its interface folder 1-2:1.0.
        auto usb = dir / "sys/devices/pci0000:00/usb1/1-2";
        dir.Write("sys/devices/pci0000:00/usb1/1-2/idVendor", "1a86\n");
        dir.Write("sys/devices/pci0000:00/usb1/1-2/idProduct", "7523\n");
        dir.Write("sys/devices/pci0000:00/usb1/1-2/manufacturer", "QinHeng Electronics\n");
        if (withSerial) dir.Write("sys/devices/pci0000:00/usb1/1-2/serial", "A5XK3RJT\n");
        fs::create_directories(usb / "1-2:1.0/ttyUSB0");
        fs::create_directories(dir / "sys/class/tty/ttyUSB0");
        // The tty class entry links to the interface folder, whose parent is the device folder
        // with the ids.
        fs::create_symlink(usb / "1-2:1.0", dir / "sys/class/tty/ttyUSB0/device");
        dir.Write("dev/ttyUSB0", "");
        fs::create_directories(dir / "by-id");
        // The by-id link points at the fake device node, which is how its stable name is found.
        fs::create_symlink(dir / "dev/ttyUSB0", dir / "by-id/usb-1a86_USB_Serial-if00-port0");
        // Holders are still looked for in the real /proc.
        trees = {dir / "sys", dir / "by-id", "/proc"};
        device = (dir / "dev/ttyUSB0").string();
    }
    SystemTrees trees;
    std::string device;
};

TEST(PortDetails, UsbFactsFromSys) {
    TempDir dir;
    FakeAdapter adapter(dir, true);
    auto port = DescribePort({3, adapter.device}, adapter.trees);
    EXPECT_EQ(port.number, 3);
    EXPECT_EQ(port.device, adapter.device);
    EXPECT_EQ(port.stableName, (dir / "by-id/usb-1a86_USB_Serial-if00-port0").string());
    ASSERT_TRUE(port.usb);
    EXPECT_EQ(UsbIdText(*port.usb), "1a86:7523");
    // Vendor 1a86 with product 7523 is named as the WCH CH340/CH341 family.
    EXPECT_EQ(ChipFamily(port.usb), "WCH CH340/CH341");
    EXPECT_EQ(port.manufacturer, "QinHeng Electronics");
    EXPECT_EQ(port.serial, "A5XK3RJT");
    // No process has the fake node open.
    EXPECT_TRUE(port.holders.empty());
}

// What the system does not give stays unknown: no serial text, and a port
// that is not USB at all has no ids and no stable name.
TEST(PortDetails, WhatTheSystemHidesStaysUnknown) {
    TempDir dir;
    FakeAdapter adapter(dir, false);
    EXPECT_EQ(DescribePort({3, adapter.device}, adapter.trees).serial, "");
    dir.Write("dev/ttyS0", "");
    // ttyS0 has no entry under the tty class, so nothing USB is found for it.
    auto plain = DescribePort({1, (dir / "dev/ttyS0").string()}, adapter.trees);
    EXPECT_FALSE(plain.usb);
    EXPECT_EQ(ChipFamily(plain.usb), "unknown");
    EXPECT_EQ(plain.stableName, "");
    EXPECT_EQ(plain.manufacturer, "");
}

// A child holds a pseudo-terminal open with exclusive access, as a program
// that took the port would.
class HeldPort {
public:
    HeldPort() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        std::array<char, 128> name{};
        // On any failure here the object keeps held false, and the test asserting on it stops.
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
            ptsname_r(master_, name.data(), name.size()) != 0)
            return;
        device = name.data();
        // The pipe lets the parent wait until the child has opened the terminal; the byte is 1
        // only if that open worked.
        int ready[2];
        if (pipe(ready) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
            if (fd >= 0) ioctl(fd, TIOCEXCL);
            char byte = fd >= 0 ? 1 : 0;
            (void)!write(ready[1], &byte, 1);
            // The child stays alive, holding the terminal, until the destructor kills it.
            for (;;) pause();
        }
        char byte = 0;
        held = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
        close(ready[1]);
    }
    // The child is killed and reaped so that no process is left behind, then the master side is
    // closed.
    ~HeldPort() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    int Pid() const { return child_; }
    std::string device;
    bool held = false;

private:
    int master_ = -1;
    pid_t child_ = -1;
};

TEST(PortDetails, ProcessHoldingThePortIsNamed) {
    HeldPort port;
    ASSERT_TRUE(port.held);
    // Number 5 is a label for the port; the holder is found through the system.
    auto details = DescribePort({5, port.device});
    ASSERT_EQ(details.holders.size(), 1u);
    EXPECT_EQ(details.holders[0].pid, port.Pid());
    EXPECT_FALSE(details.holders[0].name.empty());
    // The third step, "free", fails, and its detail gives the holder's pid and then its name in
    // parentheses.
    auto steps = CheckPortAccess(English(), "COM5", &details, {details}, "alice");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].step, "free");
    EXPECT_FALSE(steps[2].ok);
    EXPECT_NE(steps[2].detail.find("held by " + std::to_string(port.Pid()) + " ("),
              std::string::npos);
}

TEST(PortDetails, NodeThisUserMayNotOpen) {
    TempDir dir;
    dir.Write("ttyLOCKED", "");
    fs::permissions(dir / "ttyLOCKED", fs::perms::none);
    auto path = (dir / "ttyLOCKED").string();
    if (!RunWithoutRoot([&] {
            // Every tree points nowhere, so only the node's own permissions can decide whether it
            // may be opened.
            auto port = DescribePort({2, path}, {"/nonexistent", "/nonexistent", "/nonexistent"});
            EXPECT_EQ(port.mayOpen, Known::No) << "1: may open, 2: unknown";
        }))
        GTEST_SKIP() << "no user namespace for root";
    // The fix names the owner group.
    PortDetails port;
    // Details built by hand: the node may not be opened and the group dialout owns it, so the fix
    // puts the user alice into that group.
    port.number = 2;
    port.device = path;
    port.mayOpen = Known::No;
    port.group = "dialout";
    EXPECT_EQ(CheckPortAccess(English(), "COM2", &port, {port}, "alice").back().fix,
              "join the group dialout that owns the device: sudo usermod -aG dialout alice, then "
              "log out and in again");
}

TEST(PortDetails, FoundPortIsStoredByItsStableName) {
    TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    // The setup file starts out with port 1 as the chosen port.
    dir.Write("language/mysetup.ini", "[language]\r\ncomPort=1\r\n");
    dir.Write("by-id/usb-FTDI_FT232R-if00-port0", "");
    PortDetails found;
    found.number = 4;
    found.device = "/dev/ttyUSB3";
    found.stableName = (dir / "by-id/usb-FTDI_FT232R-if00-port0").string();
    // Storing sets comPort to the port's number 4 and keeps its stable name under ports as COM4.
    ASSERT_TRUE(StoreFoundPort(paths, found));
    EXPECT_EQ(ReadProfileString(paths.MySetup(), "language", "comPort"), "4");
    EXPECT_EQ(ReadProfileString(paths.MySetup(), "ports", "COM4"), found.stableName);
    auto list = ListPorts(paths, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].number, 4);
    // ListPorts then gives COM4 by its stable name rather than by /dev/ttyUSB3.
    EXPECT_EQ(list[0].device, found.stableName);
}

}  // namespace
}  // namespace tevra::testing
