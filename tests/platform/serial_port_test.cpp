#include "platform/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <QLockFile>
#include <chrono>
#include <fstream>

#include "case_names.h"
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

// A pseudo-terminal to open, and the lock file QSerialPort keeps for it.
class PortLock : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        device_ = ptsname(master_);
        auto lock = PortLockFile(device_);
        ASSERT_TRUE(lock) << "no lock folder may be used";
        lock_ = *lock;
        std::filesystem::remove(lock_);
    }
    void TearDown() override {
        std::filesystem::remove(lock_);
        if (master_ >= 0) close(master_);
    }
    // A lock file left as `text`, written `age` ago.
    void LeaveLock(const std::string& text, std::chrono::seconds age) {
        std::ofstream(lock_, std::ios::binary) << text;
        std::filesystem::last_write_time(lock_,
                                         std::filesystem::file_time_type::clock::now() - age);
    }

    TempDir dir_;
    int master_ = -1;
    std::string device_;
    std::filesystem::path lock_;
};

struct LeftLock {
    const char* name;
    std::string text;
};

class StaleLock : public PortLock, public ::testing::WithParamInterface<LeftLock> {};

// An owner stopped before it wrote its PID, garbage, or a process that is
// gone: the lock is taken over at once.
TEST_P(StaleLock, IsTakenOver) {
    LeaveLock(GetParam().text, std::chrono::seconds(5));
    SerialPort port(ProgramPaths::At(dir_.Path()));
    port.SetDevice(device_);
    ASSERT_TRUE(port.Open(1)) << port.LastError().reason;
    port.Close();
    EXPECT_FALSE(std::filesystem::exists(lock_));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StaleLock, ::testing::Values(
    LeftLock{"Empty", ""},
    LeftLock{"Unparsable", "\x01\x02garbage"},
    LeftLock{"PidGone", "2147483646\ntevra-cli\nhost\n"}),
    CaseNames());
// clang-format on

// A live owner keeps its lock; the reason names the lock file and is no
// question of permission (no advice to join a group).
TEST_F(PortLock, ALiveOwnerKeepsItAndTheLockIsNamed) {
    QLockFile owner(QString::fromStdString(lock_.string()));
    ASSERT_TRUE(owner.tryLock());
    SerialPort port(ProgramPaths::At(dir_.Path()));
    port.SetDevice(device_);
    EXPECT_FALSE(port.Open(1));
    auto error = port.LastError();
    EXPECT_NE(error.reason.find(lock_.string()), std::string::npos) << error.reason;
    EXPECT_NE(error.reason.find("process " + std::to_string(getpid())), std::string::npos)
        << error.reason;
    EXPECT_FALSE(error.permissionDenied);
    EXPECT_TRUE(std::filesystem::exists(lock_));
}

// An owner that holds the file locked is alive whatever the file says, and a
// file just created may be one whose owner is about to write its PID.
TEST_F(PortLock, AHeldOrFreshUnwrittenLockIsKept) {
    LeaveLock("", std::chrono::seconds(5));
    int held = open(lock_.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    SerialPort port(ProgramPaths::At(dir_.Path()));
    port.SetDevice(device_);
    EXPECT_FALSE(port.Open(1));
    EXPECT_TRUE(std::filesystem::exists(lock_));
    close(held);

    LeaveLock("", std::chrono::seconds(0));
    EXPECT_FALSE(port.Open(1));
    EXPECT_NE(port.LastError().reason.find(lock_.string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(lock_));
}

}  // namespace
}  // namespace tevra::testing
