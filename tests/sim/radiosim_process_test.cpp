// tevra-radiosim as a process, talked to through its pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSerialPort>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// TEVRA_APP_DIR takes precedence. Without it, the simulator is looked for in ../app, relative to
// the test binary's folder.
QString SimulatorPath() {
    const char* appDir = std::getenv("TEVRA_APP_DIR");
    const QString dir = appDir ? QString::fromLocal8Bit(appDir)
                               : QCoreApplication::applicationDirPath() + "/../app";
    return dir + "/tevra-radiosim";
}

Bytes B(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The PC end of the cable: the slave device opened with plain POSIX calls.
class Cable {
public:
    // fd_ is -1 when open fails. IsOpen reports that case, and the destructor closes only a valid
    // descriptor.
    explicit Cable(const fs::path& device) : fd_(open(device.c_str(), O_RDWR | O_NOCTTY)) {}
    ~Cable() {
        if (fd_ >= 0) close(fd_);
    }
    // Copies are deleted so that two Cable objects never close the same descriptor.
    Cable(const Cable&) = delete;
    Cable& operator=(const Cable&) = delete;
    bool IsOpen() const { return fd_ >= 0; }

    // Writes a packet and collects `expected` bytes (echo included), or what came in time.
    Bytes Exchange(const Bytes& packet, std::size_t expected) {
        // A failed or short write returns an empty result without reading anything.
        if (!Send(packet)) return {};
        return Collect(expected);
    }
    bool Send(const Bytes& packet) {
        return write(fd_, packet.data(), packet.size()) == static_cast<ssize_t>(packet.size());
    }
    // The deadline only bounds a failing test: a loaded machine may be slow to answer.
    Bytes Collect(std::size_t expected) {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // It reads in 50 ms polls until at least expected bytes have arrived or the deadline
        // passes. It may return fewer bytes, or more than expected when one read brings extra.
        while (got.size() < expected && std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, 50) <= 0) continue;
            uint8_t buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int fd_;
};

class RadioSimProcess : public ::testing::Test {
protected:
    void Start(QStringList extra) {
        // The link path comes first; the test's own options follow it.
        QStringList args{"--link", QString::fromStdString(link_.string())};
        args += extra;
        process_.start(SimulatorPath(), args);
        ASSERT_TRUE(process_.waitForStarted(5000)) << SimulatorPath().toStdString();
        // The pty link appears only after the process has started, so the test waits for it before
        // any Cable opens it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(link_); }, 5000));
    }
    void Stop() {
        // terminate asks the simulator to stop. It must then exit normally with code 0 and remove
        // its link.
        process_.terminate();
        ASSERT_TRUE(process_.waitForFinished(5000));
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link_)));
    }
    // A simulator still running after a test is killed here, so it does not outlive the test or
    // its temporary folder.
    void TearDown() override {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    tevra::testing::TempDir dir_;
    fs::path link_ = dir_ / "radio";
    QProcess process_;
};

TEST_F(RadioSimProcess, ServesTheHandshakeOnAPtyAndStopsCleanly) {
    Start({"--band", "0x34", "--features", "096", "--killed"});
    {
        Cable cable(link_);
        ASSERT_TRUE(cable.IsOpen());
        EXPECT_EQ(cable.Exchange(B("PROGRAM"), 10), B("PROGRAMKZ\x06"));
        // The identify command 0x02 gets back 1 echo byte plus a 16-byte reply. In this test,
        // --band appears at index 9, --features (96) at index 14, and --killed as 0x01 at index
        // 15.
        const Bytes ident = cable.Exchange({0x02}, 17);
        ASSERT_EQ(ident.size(), 17u);
        EXPECT_EQ(ident[1], 'I');
        EXPECT_EQ(ident[9], 0x34);
        EXPECT_EQ(ident[14], 96);
        EXPECT_EQ(ident[15], 0x01);
        // "END" is echoed and then acknowledged with 0x06.
        EXPECT_EQ(cable.Exchange(B("END"), 4), B("END\x06"));
    }
    Stop();
}

TEST_F(RadioSimProcess, AnswersAQSerialPortAt9600N81) {
    Start({"--pace"});
    {
        QSerialPort port;
        port.setPortName(QString::fromStdString(link_.string()));
        ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
        port.setBaudRate(QSerialPort::Baud9600);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::OneStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        // clear drops anything already buffered, so only the handshake's bytes are collected.
        port.clear();
        port.write("PROGRAM");
        QByteArray got;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                got += port.readAll();
                return got.size() >= 10;
            },
            5000));
        EXPECT_EQ(got, QByteArray("PROGRAMKZ\x06"));
    }
    Stop();
}

TEST_F(RadioSimProcess, PacedServerLoadsWritesAndSavesTheImage) {
    std::string image(16384, '\0');
    // The marker at 0x0100 shows that the loaded image survives to the saved file.
    image[0x0100] = 0x77;
    dir_.Write("in.img", image);
    Start({"--image", QString::fromStdString((dir_ / "in.img").string()), "--save",
           QString::fromStdString((dir_ / "out.img").string()), "--password", "pw", "--pace"});
    {
        Cable cable(link_);
        ASSERT_TRUE(cable.IsOpen());
        EXPECT_EQ(cable.Exchange(B("PROGRAM"), 10).size(), 10u);
        // Reading 0x10 bytes at 0x0040 returns 26 bytes: 4 echoed, a 4-byte header, 16 data bytes,
        // a checksum and 0x06. Index 20 is therefore 0x0040 + (20 - 8) = 0x004C, where "pw"
        // begins. Index 22, at 0x004E, is the 0xFF after it.
        const Bytes password = cable.Exchange({'R', 0x00, 0x40, 0x10}, 26);
        ASSERT_EQ(password.size(), 26u);
        EXPECT_EQ(password[20], 'p');
        EXPECT_EQ(password[22], 0xFF);
        Bytes write{'W', 0x3F, 0xF0, 0x10};
        // The checksum is the low byte of the sum of the address, length and data bytes. Here 0x3F
        // + 0xF0 + 0x10 = 319, plus 1..16 = 136, gives 455, whose low byte is 0xC7.
        unsigned sum = 0x3F + 0xF0 + 0x10;
        for (uint8_t i = 1; i <= 16; ++i) {
            write.push_back(i);
            sum += i;
        }
        write.push_back(static_cast<uint8_t>(sum));
        write.push_back(0x06);
        // 23 bytes is the 22-byte packet echoed plus one 0x06 acknowledgement.
        const Bytes ack = cable.Exchange(write, 23);
        ASSERT_EQ(ack.size(), 23u);
        EXPECT_EQ(ack.back(), 0x06);
    }
    Stop();
    const std::string saved = dir_.Read("out.img");
    ASSERT_EQ(saved.size(), 16384u);
    EXPECT_EQ(saved[0x0100], 0x77);
    EXPECT_EQ(saved[0x004C], 'p');
    // The 16 written bytes 1..16 fill 0x3FF0..0x3FFF in the saved image.
    EXPECT_EQ(saved[0x3FF0], 1);
    EXPECT_EQ(saved[0x3FFF], 16);
}

TEST_F(RadioSimProcess, InjectsAFaultFromTheCommandLine) {
    // noanswer:1 makes the simulator skip its answer once, so the first "PROGRAM" is only echoed
    // by the line.
    Start({"--fault", "noanswer:1"});
    {
        Cable cable(link_);
        EXPECT_EQ(cable.Exchange(B("PROGRAM"), 7), B("PROGRAM"));  // a stray answer would show next
        EXPECT_EQ(cable.Exchange(B("PROGRAM"), 10), B("PROGRAMKZ\x06"));
    }
    Stop();
}

// A PC that stopped in the middle of a write must not leave the radio deaf to the next handshake.
TEST_F(RadioSimProcess, ForgetsAPacketLeftUnfinishedOnAQuietLine) {
    Start({});
    {
        Cable cable(link_);
        EXPECT_EQ(cable.Exchange(B("PROGRAM"), 10).size(), 10u);
        // The write packet declares 0x10 data bytes but stops after one, leaving the simulator
        // mid-packet with 5 bytes echoed.
        EXPECT_EQ(cable.Exchange({'W', 0x01, 0x00, 0x10, 0x01}, 5).size(), 5u);
        // Held off the processor for the quiet time and past the next handshake's
        // arrival, as on a starved machine: the quiet line still counts.
        ASSERT_EQ(kill(static_cast<pid_t>(process_.processId()), SIGSTOP), 0);
        // While the simulator is stopped, 300 ms of silence passes and the next "PROGRAM" waits
        // unread. On resume, it must drop the stale packet before handling these bytes.
        QTest::qWait(300);
        ASSERT_TRUE(cable.Send(B("PROGRAM")));
        ASSERT_EQ(kill(static_cast<pid_t>(process_.processId()), SIGCONT), 0);
        EXPECT_EQ(cable.Collect(10), B("PROGRAMKZ\x06"));
    }
    Stop();
}

TEST_F(RadioSimProcess, RefusesBadArguments) {
    // Each of these is refused: an unknown fault kind, a band outside one byte, features above
    // 0xFF, --band with no value, a password that is too long, no --link at all, and an image file
    // that does not exist.
    const QStringList bad[] = {{"--link", "x", "--fault", "lightning:1"},
                               {"--link", "x", "--band", "300"},
                               {"--link", "x", "--band", "-1"},
                               {"--link", "x", "--features", "0x100"},
                               {"--link", "x", "--pace", "--killed", "--band"},
                               {"--link", "x", "--password", "toolong"},
                               {"--model", "KZ-307"},
                               {"--link", "x", "--image", "/nonexistent/in.img"}};
    for (const QStringList& args : bad) {
        QProcess process;
        // Running in the temporary folder means a link named "x" would appear in dir_. The check
        // after the loop shows that no rejected run created one.
        process.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
        process.start(SimulatorPath(), args);
        ASSERT_TRUE(process.waitForFinished(5000)) << args.join(' ').toStdString();
        EXPECT_NE(process.exitCode(), 0) << args.join(' ').toStdString();
        EXPECT_FALSE(process.readAllStandardError().isEmpty());
    }
    EXPECT_FALSE(fs::exists(dir_ / "x"));
}

}  // namespace
