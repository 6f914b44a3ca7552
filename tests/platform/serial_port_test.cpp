#include "platform/serial_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/temp_dir.h"
#include "without_root.h"

namespace tevra::testing {
namespace {

// The system's reason comes with the device's name.
TEST(SerialPortError, MissingDeviceTellsTheSystemsReason) {
    TempDir dir;
    SerialPort port(ProgramPaths::At(dir.Path()));
    port.SetDevice((dir / "no-such-tty").string());
    EXPECT_FALSE(port.Open(1));
    auto error = port.LastError();
    EXPECT_NE(error.reason.find("no-such-tty"), std::string::npos) << error.reason;
    EXPECT_NE(error.reason.find("No such file or directory"), std::string::npos) << error.reason;
    EXPECT_FALSE(error.permissionDenied);
}

TEST(SerialPortError, PortNumberWithoutADeviceIsNamed) {
    TempDir dir;
    SerialPort port(ProgramPaths::At(dir.Path()));
    EXPECT_FALSE(port.Open(250));
    EXPECT_EQ(port.LastError().reason, "COM250: no such serial port");
}

TEST(SerialPortError, DeviceTheUserMayNotOpenIsAPermissionProblem) {
    TempDir dir;
    dir.Write("locked-tty", "");
    std::filesystem::permissions(dir / "locked-tty", std::filesystem::perms::none);
    if (!RunWithoutRoot([&] {
            SerialPort port(ProgramPaths::At(dir.Path()));
            port.SetDevice((dir / "locked-tty").string());
            EXPECT_FALSE(port.Open(1));
            EXPECT_TRUE(port.LastError().permissionDenied) << port.LastError().reason;
        }))
        GTEST_SKIP() << "no user namespace for root";
}

}  // namespace
}  // namespace tevra::testing
