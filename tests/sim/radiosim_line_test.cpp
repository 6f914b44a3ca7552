// The simulator's lines without a radio, and its pseudo-terminal left to the
// PC as a real cable's port would be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_dir.h"
#include "sim/radio_simulator.h"

namespace tevra::sim {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// B copies a string's characters into the byte vector that Feed takes and returns, so "\x06"
// becomes a single 0x06 byte.
Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(RadioSimulatorLine, CableEchoesAndDeadLineGivesNothing) {
    struct Case {
        Line line;
        Bytes back;
    };
    // Each line kind is fed the same "PROGRAM". Radio returns the echo followed by the three-byte
    // reply "KZ\x06". CableOnly returns only the echo. Dead returns no bytes at all.
    const Case cases[] = {
        {Line::Radio, B("PROGRAMKZ\x06")},
        {Line::CableOnly, B("PROGRAM")},
        {Line::Dead, {}},
    };
    for (const auto& c : cases) {
        SimOptions options;
        options.line = c.line;
        RadioSimulator radio(options);
        EXPECT_EQ(radio.Feed(B("PROGRAM")), c.back);
    }
    EXPECT_EQ(ParseLine("cable"), Line::CableOnly);
    EXPECT_EQ(ParseLine("dead"), Line::Dead);
    EXPECT_EQ(ParseLine("radio"), Line::Radio);
    // A name that matches no line kind gives a result that tests false rather than a default line.
    EXPECT_FALSE(ParseLine("modem"));
}

// One program after another opens the PC's side, does a handshake and
// closes it; between them the simulator holds no descriptor of that side.
TEST(RadioSimulatorLine, PcSideIsLeftFreeBetweenPrograms) {
    testing::TempDir dir;
    auto link = dir / "radio";
    QProcess sim;
    const char* appDir = std::getenv("TEVRA_APP_DIR");
    ASSERT_TRUE(appDir);
    sim.start(QString::fromLocal8Bit(appDir) + "/tevra-radiosim",
              {"--link", QString::fromStdString(link.string())});
    ASSERT_TRUE(sim.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(link); }, 5000));
    const auto device = fs::canonical(link);
    // held scans the simulator's open descriptors under /proc/<pid>/fd and reports whether any of
    // them links to the PC-side device. An unreadable directory or link counts as not held.
    auto held = [&] {
        std::error_code ec;
        for (const auto& fd :
             fs::directory_iterator(fs::path("/proc") / std::to_string(sim.processId()) / "fd", ec))
            if (fs::read_symlink(fd.path(), ec) == device) return true;
        return false;
    };
    EXPECT_FALSE(held());
    for (int program = 0; program < 2; ++program) {
        // O_NOCTTY stops the pseudo-terminal from becoming the test process's controlling
        // terminal.
        int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, "PROGRAM", 7), 7);
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // 10 bytes is the 7-byte echo plus the 3-byte reply. It is polled every 50 ms, and the 2 s
        // deadline ends the wait if the reply never comes.
        while (got.size() < 10 && std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{fd, POLLIN, 0};
            if (poll(&pfd, 1, 50) <= 0) continue;
            uint8_t buffer[64];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        close(fd);
        EXPECT_EQ(got, B("PROGRAMKZ\x06")) << "program " << program;
        // This is checked after close, so it shows the simulator did not keep or reopen the PC
        // side while this program was talking to it.
        EXPECT_FALSE(held()) << "program " << program;
    }
    sim.terminate();
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0) << sim.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace tevra::sim
