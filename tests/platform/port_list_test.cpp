/*
 * Checks how serial devices become numbered ports. ListPorts orders devices by kind and then by
 * the number in their name, and gives each a port number it remembers across calls on the same
 * program paths. A [ports] entry in mysetup.ini can bind any path to a chosen COM number.
 * ComNumber and ResolvePortArgument turn command-line port arguments into numbers or paths.
 */
#include "platform/port_list.h"

#include <gtest/gtest.h>

#include "core/app/profile_ini.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

std::vector<int> Numbers(const std::vector<SerialPortEntry>& list) {
    std::vector<int> numbers;
    for (const auto& e : list) numbers.push_back(e.number);
    return numbers;
}

TEST(PortList, NewDevicesAreNumberedByKindAndNumber) {
    TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    // The devices arrive out of order, but the result puts ttyS before ttyUSB before ttyACM.
    // Within a kind it sorts numerically, so ttyUSB2 comes before ttyUSB10.
    auto list = ListPorts(paths, {"/dev/ttyACM0", "/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyS1"});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].device, "/dev/ttyS1");
    EXPECT_EQ(list[1].device, "/dev/ttyUSB2");
    EXPECT_EQ(list[2].device, "/dev/ttyUSB10");
    EXPECT_EQ(list[3].device, "/dev/ttyACM0");
    EXPECT_EQ(Numbers(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST(PortList, NumbersStayWhileDevicesComeAndGo) {
    TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    ListPorts(paths, {"/dev/ttyUSB0", "/dev/ttyUSB1"});
    // The first call gave ttyUSB0 number 1 and ttyUSB1 number 2. With ttyUSB0 gone, ttyUSB1 keeps
    // 2 rather than moving up to 1.
    auto without = ListPorts(paths, {"/dev/ttyUSB1"});
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(without[0].number, 2);
    // ttyUSB0 gets its old number 1 back, the new ttyACM0 takes the next free number, 3, and the
    // list is in number order.
    auto with = ListPorts(paths, {"/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB0"});
    ASSERT_EQ(with.size(), 3u);
    EXPECT_EQ(with[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(with[1].device, "/dev/ttyUSB1");
    EXPECT_EQ(with[2].device, "/dev/ttyACM0");
    EXPECT_EQ(with[2].number, 3);
}

TEST(PortList, SettingMapsAnyDeviceToANumber) {
    TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    dir.Write("radio-pty", "");
    dir.Write("language/mysetup.ini", "[language]\r\ncomPort=1\r\n");
    // COM9 names an existing file and COM1 a path that does not exist. Only the existing one is
    // listed, but COM1 stays reserved.
    WriteProfileString(paths.MySetup(), "ports", "COM9", (dir / "radio-pty").string());
    WriteProfileString(paths.MySetup(), "ports", "COM1", (dir / "absent").string());
    auto list = ListPorts(paths, {"/dev/ttyS0"});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].device, "/dev/ttyS0");
    EXPECT_EQ(list[0].number, 2);  // COM1 is reserved by the setting
    EXPECT_EQ(list[1].number, 9);
    EXPECT_EQ(list[1].device, (dir / "radio-pty").string());
}

TEST(PortList, ComNames) {
    EXPECT_EQ(ComNumber("COM3"), 3);
    EXPECT_EQ(ComNumber("com12"), 12);
    EXPECT_EQ(ComNumber("COM255"), 255);
    EXPECT_FALSE(ComNumber("COM0"));
    EXPECT_FALSE(ComNumber("COM"));
    EXPECT_FALSE(ComNumber("COM1x"));
    EXPECT_FALSE(ComNumber("/dev/ttyS0"));
    TempDir dir;
    auto paths = ProgramPaths::At(dir.Path());
    // An absolute path passes through unchanged and a bare name is taken relative to the current
    // directory. A COM number with no device behind it yields nothing.
    EXPECT_EQ(ResolvePortArgument(paths, "/tmp/x"), "/tmp/x");
    EXPECT_EQ(ResolvePortArgument(paths, "radio"),
              (std::filesystem::current_path() / "radio").string());
    EXPECT_FALSE(ResolvePortArgument(paths, "COM200"));
}

}  // namespace
}  // namespace tevra::testing
