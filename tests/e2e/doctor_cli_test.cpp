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
#include <fstream>

#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// The XDG data and config folders point into the test folder, so whatever the programs read or
// write under them stays per test. radio_ is the simulator, and holder_ is a process that keeps
// the port open.
class DoctorCli : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", Q(dir_ / "data"));
        env_.insert("XDG_CONFIG_HOME", Q(dir_ / "config"));
    }
    // Stops the simulator and any holder even after a failed assertion, so no process outlives the
    // test.
    void TearDown() override {
        StopRadio();
        if (holder_.state() != QProcess::NotRunning) {
            holder_.kill();
            holder_.waitForFinished(2000);
        }
    }

    // The simulator makes a link at dir_/pty for the chosen line kind, with an empty password. The
    // link appears only after start-up, so the helper polls for it up to 5 s. A failed ASSERT
    // returns from this helper only.
    void StartRadio(const QString& line, const QStringList& extra = {}) {
        radio_.setProcessEnvironment(env_);
        radio_.start(
            QString::fromStdString(AppDir() + "/tevra-radiosim"),
            QStringList{"--link", Q(dir_ / "pty"), "--line", line, "--password", ""} + extra);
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

    // Runs "doctor" with the fixture's environment, so it sees the test's XDG folders.
    CliResult Doctor(QStringList args) {
        QProcess cli;
        cli.setProcessEnvironment(env_);
        cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), QStringList{"doctor"} + args);
        return Finished(cli);
    }

    // Only the start of a step's JSON object, with no closing brace, so any fields after "ok"
    // still match.
    static std::string Step(const std::string& name, bool ok) {
        return R"({"step":")" + name + R"(","ok":)" + (ok ? "true" : "false");
    }

    TempDir dir_;
    QProcessEnvironment env_;
    QProcess radio_;
    QProcess holder_;
};

// passed lists the steps expected to pass, in order. failed names the step that fails, and inFix
// is text the output must hold for it.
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
        // The simulator is restarted for each line kind and stopped right after the check, before
        // the expectations.
        StartRadio(c.line);
        auto run = Doctor({"--port", Q(dir_ / "pty"), "--json"});
        StopRadio();
        // Any failed step makes doctor exit 1.
        EXPECT_EQ(run.exitCode, c.failed ? 1 : 0) << c.line << run.out << run.err;
        ASSERT_EQ(run.out.rfind(R"({"port":")" + (dir_ / "pty").string() + R"(","steps":[)", 0), 0u)
            << run.out;
        // Each passed step is searched from the previous match on, so the steps must appear in
        // this order.
        std::size_t at = 0;
        for (const char* step : c.passed) {
            at = run.out.find(Step(step, true), at);
            EXPECT_NE(at, std::string::npos) << c.line << " " << step << "\n" << run.out;
        }
        if (c.failed) {
            EXPECT_NE(run.out.find(Step(c.failed, false)), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(c.inFix), std::string::npos) << run.out;
            // A run that stops early reports the radio as null; a full pass reports the
            // simulator's model, band 4 and version.
            EXPECT_NE(run.out.find(R"("radio":null})"), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.out.find(R"("radio":{"model":"KZ-307","band":4,"version":"V300")"),
                      std::string::npos)
                << run.out;
        }
        // Steps after the failing one are left out.
        std::size_t steps = 0;
        // Counts step objects, so a step after the failing one would raise the count.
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
    // sleep keeps the pty open as its standard input for 60 s, which makes it the port's holder.
    holder_.setStandardInputFile(Q(dir_ / "pty"));
    holder_.start("sleep", {"60"});
    ASSERT_TRUE(holder_.waitForStarted(5000));
    auto run = Doctor({"--port", Q(dir_ / "pty")});
    auto said = StopRadio();
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The "free" step fails and names the holder by process id and command name.
    EXPECT_NE(run.out.find("free        FAIL  held by "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::to_string(holder_.processId()) + " (sleep)"), std::string::npos)
        << run.out;
    // The simulator's exit report of 0 packets shows doctor sent nothing over the line.
    EXPECT_NE(said.find("tevra-radiosim: 0 packets"), std::string::npos) << said;
}

// A process that names itself with escape sequences holds the port: the
// text shows them as \xNN and sends the terminal none.
TEST_F(DoctorCli, AHoldersEscapeSequencesAreShownNotSent) {
    StartRadio("radio");
    // The link's name, which becomes the holder's command name, holds escape sequences and a BEL
    // byte.
    const std::string name = "\x1B]0;x\x07sl\x1B[2J";
    fs::create_symlink("/bin/sleep", dir_ / name);
    holder_.setStandardInputFile(Q(dir_ / "pty"));
    holder_.start(Q(dir_ / name), {"60"});
    ASSERT_TRUE(holder_.waitForStarted(5000));
    auto run = Doctor({"--port", Q(dir_ / "pty")});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(std::to_string(holder_.processId()) + " (\\x1B]0;x\\x07sl\\x1B[2J)"),
              std::string::npos)
        << run.out;
    // Neither raw ESC nor BEL may reach standard output.
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x07'), std::string::npos) << run.out;
}

// A radio whose serial number holds escape sequences: info, doctor and
// history show them as \xNN and send the terminal none.
TEST_F(DoctorCli, ARadiosEscapeSequencesAreShownNotSent) {
    // The literal is split so that "\x07" and "7" stay two characters; written as one literal, the
    // hex escape would take in the 7.
    StartRadio("radio", {"--serial", QString::fromLatin1("SN\x1B[2J\x07"
                                                         "7")});
    // info reads the radio, history runs without a port, and doctor checks it. Each must exit 0
    // and show the serial with \xNN escapes.
    for (const QStringList& args :
         {QStringList{"info", "--port", Q(dir_ / "pty")}, QStringList{"history"},
          QStringList{"doctor", "--port", Q(dir_ / "pty")}}) {
        QProcess cli;
        cli.setProcessEnvironment(env_);
        cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), args);
        auto run = Finished(cli);
        EXPECT_EQ(run.exitCode, 0) << args.join(" ").toStdString() << run.out << run.err;
        EXPECT_NE(run.out.find("SN\\x1B[2J\\x077"), std::string::npos)
            << args.join(" ").toStdString() << "\n"
            << run.out;
        for (const auto& text : {run.out, run.err}) {
            EXPECT_EQ(text.find('\x1B'), std::string::npos) << text;
            EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
        }
    }
}

// JSON keeps UTF-8 as it is; text lines show a control character as \xNN.
TEST_F(DoctorCli, NamesKeepUtf8AndShowControls) {
    // The path holds multi-byte UTF-8 characters. No such port exists, so doctor exits 1.
    const std::string accented = (dir_ / "Andr\xC3\xA9-\xE4\xBF\xA1").string();
    auto json = Doctor({"--port", QString::fromStdString(accented), "--json"});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out.rfind(R"({"port":")" + accented + R"(",)", 0), 0u) << json.out;
    for (const char* byteEscape : {"\\u00c3", "\\u00a9", "\\u00e4"})
        EXPECT_EQ(json.out.find(byteEscape), std::string::npos) << json.out;

    // In text mode the escape byte in the path is shown as \x1B on the "port:" line.
    const std::string steering = (dir_ / "\x1B[31mred").string();
    auto text = Doctor({"--port", QString::fromStdString(steering)});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.out.rfind("port: " + dir_.Path().string() + "/\\x1B[31mred\n", 0), 0u)
        << text.out;
    EXPECT_EQ(text.out.find('\x1B'), std::string::npos) << text.out;
}

TEST_F(DoctorCli, AbsentPortAndUsage) {
    auto absent = Doctor({"--port", "COM200"});
    EXPECT_EQ(absent.exitCode, 1);
    // A port that is not there fails at the first step, right after the "port:" line.
    EXPECT_EQ(absent.out.rfind("port: COM200\npresent     FAIL  COM200 is not there\n", 0), 0u)
        << absent.out;
    const std::string usage = "usage: tevra-cli doctor [--port P] [--json]\n";
    // Misuse is exit 2 with nothing on standard output. Standard error holds exactly the message
    // and the command's usage.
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

// Two ports appear at once: the user picks the cable's, nothing is taken
// silently.
TEST_F(DoctorCli, FindAsksWhichWhenTwoPortsAppear) {
    // A program folder of its own: the port found is stored in its settings.
    const auto app = dir_ / "app";
    fs::create_directories(app);
    // The CLI and its language folder are copied into their own folder, so the port found is
    // stored in this copy's mysetup.ini.
    fs::copy(fs::path(AppDir()) / "tevra-cli", app / "tevra-cli");
    fs::copy(fs::path(AppDir()) / "language", app / "language", fs::copy_options::recursive);
    const auto setup = app / "language" / "mysetup.ini";
    QProcess cli;
    cli.setProcessEnvironment(env_);
    cli.start(Q(app / "tevra-cli"), {"ports", "--find"});
    ASSERT_TRUE(cli.waitForStarted(5000));
    std::string err;
    // Standard error gathers across calls, so text already read still counts for a later wait.
    // Each wait polls for up to 10 s.
    auto waitFor = [&](const std::string& text) {
        return QTest::qWaitFor(
            [&] {
                err += cli.readAllStandardError().toStdString();
                return err.find(text) != std::string::npos;
            },
            10000);
    };
    ASSERT_TRUE(waitFor("Unplug")) << err;
    // The two new devices are known by name to the settings, as links are.
    {
        // Appended with CRLF ends in binary mode. It maps COM20 and COM21 to device paths that do
        // not exist yet.
        std::ofstream out(setup, std::ios::app | std::ios::binary);
        out << "[ports]\r\nCOM20=" << (dir_ / "a-tty").string()
            << "\r\nCOM21=" << (dir_ / "b-tty").string() << "\r\n";
    }
    // Enter after "Unplug" takes the list of present ports; the two device paths are still absent
    // then.
    cli.write("\n");
    ASSERT_TRUE(waitFor("Plug it in")) << err;
    // Both devices appear between the two prompts, so both count as new and the program must ask.
    std::ofstream(dir_ / "a-tty") << "";
    std::ofstream(dir_ / "b-tty") << "";
    cli.write("\n");
    ASSERT_TRUE(waitFor("Which one is the cable? [1-2")) << err;
    EXPECT_NE(err.find("1) COM20"), std::string::npos) << err;
    EXPECT_NE(err.find("2) COM21"), std::string::npos) << err;
    // "2" picks COM21, and "y" answers the next question.
    cli.write("2\ny\n");
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0) << err;
    // Standard output starts with the chosen port's line.
    EXPECT_EQ(cli.readAllStandardOutput().toStdString().rfind("COM21  ", 0), 0u);
}

TEST_F(DoctorCli, PortsJsonDescribesEachPort) {
    fs::create_directories(dir_ / "config");
    auto run = Cli({"ports", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Standard output starts with the ports object.
    EXPECT_EQ(run.out.rfind(R"({"ports":[)", 0), 0u) << run.out;
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    // The only key at the top level is "ports".
    ASSERT_EQ(doc.object().keys(), QStringList{"ports"}) << run.out;
    const auto ports = doc.object()["ports"].toArray();
    ASSERT_FALSE(ports.isEmpty()) << run.out;  // COM1 at least, as the settings start
    // The text listing names the same ports in the same order.
    std::string listed;
    for (const auto& value : ports) {
        ASSERT_TRUE(value.isObject()) << run.out;
        const auto port = value.toObject();
        // QJsonObject keys come back sorted, so this exact list allows no missing or extra key.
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
        // Builds the text listing's expected "COMn  device" lines from the JSON, in the same
        // order.
        listed += "COM" + std::to_string(port["number"].toInt()) + "  " +
                  port["device"].toString().toStdString() + "\n";
    }
    std::string text;
    // Only lines starting "COM" in the text listing are compared.
    for (const auto& line : QString::fromStdString(Cli({"ports"}).out).split('\n'))
        if (line.startsWith("COM")) text += line.toStdString() + "\n";
    EXPECT_EQ(text, listed);
    auto find = Cli({"ports", "--find", "--json"});
    // --find asks questions, so combining it with --json is refused as misuse, with exit 2 and the
    // usage.
    EXPECT_EQ(find.exitCode, 2);
    EXPECT_EQ(find.out, "");
    EXPECT_EQ(find.err,
              "tevra-cli: --find prints no JSON\nusage: tevra-cli ports [--json] [--find]\n");
}

}  // namespace
}  // namespace tevra::testing
