// tevra-cli doctor and ports against tevra-radiosim's lines: a radio, a cable
// without a radio, a dead line, and a port another program holds.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

class DoctorCli : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", Q(dir_ / "data"));
        env_.insert("XDG_CONFIG_HOME", Q(dir_ / "config"));
    }
    void TearDown() override {
        StopRadio();
        if (holder_.state() != QProcess::NotRunning) {
            holder_.kill();
            holder_.waitForFinished(2000);
        }
    }

    void StartRadio(const QString& line) {
        radio_.setProcessEnvironment(env_);
        radio_.start(QString::fromStdString(AppDir() + "/tevra-radiosim"),
                     {"--link", Q(dir_ / "pty"), "--line", line, "--password", ""});
        ASSERT_TRUE(radio_.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir_ / "pty"); }, 5000));
    }
    // What the simulator reports when it ends: how many packets it saw.
    std::string StopRadio() {
        if (radio_.state() == QProcess::NotRunning) return {};
        radio_.terminate();
        if (!radio_.waitForFinished(5000)) radio_.kill();
        return radio_.readAllStandardError().toStdString();
    }

    CliResult Doctor(QStringList args) {
        QProcess cli;
        cli.setProcessEnvironment(env_);
        cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), QStringList{"doctor"} + args);
        return Finished(cli);
    }

    static std::string Step(const std::string& name, bool ok) {
        return R"({"step":")" + name + R"(","ok":)" + (ok ? "true" : "false");
    }

    TempDir dir_;
    QProcessEnvironment env_;
    QProcess radio_;
    QProcess holder_;
};

struct LineCase {
    const char* line;
    std::vector<const char*> passed;
    const char* failed;  // nullptr: all pass
    const char* inFix;
};

TEST_F(DoctorCli, EachLineStopsAtItsStep) {
    const LineCase cases[] = {
        {"radio",
         {"present", "permission", "free", "open", "echo", "radio", "identity"},
         nullptr,
         ""},
        {"cable",
         {"present", "permission", "free", "open", "echo"},
         "radio",
         "switch the radio on"},
        {"dead",
         {"present", "permission", "free", "open"},
         "echo",
         "not connected to a programming cable"},
    };
    for (const auto& c : cases) {
        StartRadio(c.line);
        auto run = Doctor({"--port", Q(dir_ / "pty"), "--json"});
        StopRadio();
        EXPECT_EQ(run.exitCode, c.failed ? 1 : 0) << c.line << run.out << run.err;
        ASSERT_EQ(run.out.rfind(R"({"port":")" + (dir_ / "pty").string() + R"(","steps":[)", 0), 0u)
            << run.out;
        std::size_t at = 0;
        for (const char* step : c.passed) {
            at = run.out.find(Step(step, true), at);
            EXPECT_NE(at, std::string::npos) << c.line << " " << step << "\n" << run.out;
        }
        if (c.failed) {
            EXPECT_NE(run.out.find(Step(c.failed, false)), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(c.inFix), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(R"("radio":null})"), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.out.find(R"("radio":{"model":"KZ-307","band":4,"version":"V300")"),
                      std::string::npos)
                << run.out;
        }
        // Steps after the failing one are left out.
        std::size_t steps = 0;
        for (auto i = run.out.find(R"({"step":)"); i != std::string::npos;
             i = run.out.find(R"({"step":)", i + 1))
            ++steps;
        EXPECT_EQ(steps, c.passed.size() + (c.failed ? 1 : 0)) << run.out;
    }
}

// Another program has the port open with exclusive access: the check names
// it and sends the radio nothing.
TEST_F(DoctorCli, HeldPortNamesItsHolderAndSendsNothing) {
    StartRadio("radio");
    holder_.setStandardInputFile(Q(dir_ / "pty"));
    holder_.start("sleep", {"60"});
    ASSERT_TRUE(holder_.waitForStarted(5000));
    auto run = Doctor({"--port", Q(dir_ / "pty")});
    auto said = StopRadio();
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("free        FAIL  held by "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::to_string(holder_.processId()) + " (sleep)"), std::string::npos)
        << run.out;
    EXPECT_NE(said.find("tevra-radiosim: 0 packets"), std::string::npos) << said;
}

TEST_F(DoctorCli, AbsentPortAndUsage) {
    auto absent = Doctor({"--port", "COM200"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out.rfind("port: COM200\npresent     FAIL  COM200 is not there\n", 0), 0u)
        << absent.out;
    const std::string usage = "usage: tevra-cli doctor [--port P] [--json]\n";
    const std::pair<QStringList, std::string> misuses[] = {
        {{"extra"}, "tevra-cli: doctor takes no argument\n" + usage},
        {{"--bogus"}, "tevra-cli: Unknown option 'bogus'.\n" + usage},
    };
    for (const auto& [args, said] : misuses) {
        auto run = Doctor(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, said);
    }
}

TEST_F(DoctorCli, PortsJsonDescribesEachPort) {
    fs::create_directories(dir_ / "config");
    auto run = Cli({"ports", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind(R"({"ports":[)", 0), 0u) << run.out;
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    ASSERT_EQ(doc.object().keys(), QStringList{"ports"}) << run.out;
    const auto ports = doc.object()["ports"].toArray();
    ASSERT_FALSE(ports.isEmpty()) << run.out;  // COM1 at least, as the settings start
    // The text listing names the same ports in the same order.
    std::string listed;
    for (const auto& value : ports) {
        ASSERT_TRUE(value.isObject()) << run.out;
        const auto port = value.toObject();
        EXPECT_EQ(port.keys(),
                  (QStringList{"chip", "device", "group", "holders", "holdersHidden",
                               "manufacturer", "mayOpen", "number", "serial", "stableName", "usb"}))
            << run.out;
        EXPECT_GE(port["number"].toInt(), 1);
        EXPECT_TRUE(port["device"].isString());
        for (const char* key : {"stableName", "usb"})
            EXPECT_TRUE(port[key].isNull() || port[key].isString()) << key;
        for (const char* key : {"chip", "manufacturer", "serial", "group"})
            EXPECT_FALSE(port[key].toString().isEmpty()) << key;  // "unknown" when so
        EXPECT_TRUE(QStringList({"yes", "no", "unknown"}).contains(port["mayOpen"].toString()))
            << run.out;
        EXPECT_TRUE(port["holders"].isArray());
        EXPECT_TRUE(port["holdersHidden"].isBool());
        listed += "COM" + std::to_string(port["number"].toInt()) + "  " +
                  port["device"].toString().toStdString() + "\n";
    }
    std::string text;
    for (const auto& line : QString::fromStdString(Cli({"ports"}).out).split('\n'))
        if (line.startsWith("COM")) text += line.toStdString() + "\n";
    EXPECT_EQ(text, listed);
    auto find = Cli({"ports", "--find", "--json"});
    EXPECT_EQ(find.exitCode, 2);
    EXPECT_EQ(find.out, "");
    EXPECT_EQ(find.err,
              "tevra-cli: --find prints no JSON\nusage: tevra-cli ports [--json] [--find]\n");
}

}  // namespace
}  // namespace tevra::testing
