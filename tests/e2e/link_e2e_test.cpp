// tevra-cli against tevra-radiosim over a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "case_names.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;
using Image = std::vector<uint8_t>;

// Runs the tevra-cli program against the tevra-radiosim simulator, both found through
// TEVRA_APP_DIR, and links them over a pseudo-terminal that the simulator creates in each test's
// temporary directory. The fixture seeds the simulator with a generated 0x4000-byte image and
// points XDG_DATA_HOME into that directory, so history and backups stay inside the test. Each test
// starts the simulator with its own options and runs the CLI as a child process. It then checks
// the exit code, stderr and stdout, and the saved.img file, which is read only after the simulator
// is stopped. kRunLimitMs is how long one CLI run may take before it is killed and counted as
// hung.
constexpr int kRunLimitMs = 90000;

// An empty result means the variable is unset; SetUp asserts against that, so a test fails at once
// instead of trying to start a program at "/tevra-cli".
std::string AppDir() {
    const char* dir = std::getenv("TEVRA_APP_DIR");
    return dir ? dir : "";
}

// A missing or unreadable file gives an empty Image, and SameFrom rejects an empty Image because
// it needs exactly 0x4000 bytes.
Image ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before any
// later ReadFile or simulator start.
void WriteImage(const fs::path& file, const Image& image) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

// The byte at a is (a*13 + a/253 + 5) mod 256, for example 5 at 0, 18 at 1 and 223 at 253. The
// a/253 term shifts the sequence, so its 256-byte runs are not exact copies and misplaced blocks
// show up as differences.
Image PatternImage() {
    Image image(0x4000);
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>((a * 13 + a / 253 + 5) & 0xFF);
    image[0x4C] = 0x00;  // no programming password
    return image;
}

// Compares the two images only from offset from up to the end. If either image is not exactly
// 0x4000 bytes, for example because a file was missing, the result is false, so the std::equal
// ranges can never overrun.
bool SameFrom(const Image& a, const Image& b, std::size_t from) {
    return a.size() == 0x4000 && b.size() == 0x4000 &&
           std::equal(a.begin() + from, a.end(), b.begin() + from);
}

// The defaults (exit code -1, finished false, no output) are what Cli returns when the process
// could not be started.
struct CliRun {
    int exitCode = -1;
    bool finished = false;
    std::string err;
    std::string out;
};

// Each test gets a fresh temporary directory, environment and simulator process; TearDown stops
// any simulator the test left running.
class LinkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(AppDir().empty());
        env_ = QProcessEnvironment::systemEnvironment();
        // The CLI keeps history.jsonl and its backups under this folder, which is why the tests
        // search dir_/data for them.
        env_.insert("XDG_DATA_HOME", QString::fromStdString((dir_ / "data").string()));
        // Seeded before any StartRadio; a test that needs a different radio image overwrites
        // radio.img before starting the simulator.
        WriteImage(dir_ / "radio.img", PatternImage());
    }
    void TearDown() override { StopRadio(); }

    // The extra options go after the fixed --link/--image/--save ones. radio_ is reused, so a test
    // that starts the simulator again must call StopRadio first.
    void StartRadio(QStringList extra) {
        QStringList args = {"--link",          Pty(),    "--image",
                            Path("radio.img"), "--save", Path("saved.img")};
        radio_.setProcessEnvironment(env_);
        radio_.start(QString::fromStdString(AppDir() + "/tevra-radiosim"), args + extra);
        ASSERT_TRUE(radio_.waitForStarted(5000));
        // The CLI is handed the path dir_/pty as its port, so it may only run once the simulator
        // has created that path.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir_ / "pty"); }, 5000));
    }

    // This does nothing when the simulator is not running, so both tests and TearDown may call it.
    // A polite terminate comes first and kill only after 5 s.
    void StopRadio() {
        if (radio_.state() == QProcess::NotRunning) return;
        radio_.terminate();
        if (!radio_.waitForFinished(5000)) radio_.kill();
        radio_.waitForFinished(2000);
    }

    // Runs the CLI to completion with the fixture's environment as it is at this call; stdout and
    // stderr are pipes, not a terminal.
    CliRun Cli(QStringList args) {
        QProcess cli;
        cli.setProcessEnvironment(env_);
        cli.start(QString::fromStdString(AppDir() + "/tevra-cli"), args);
        CliRun run;
        if (!cli.waitForStarted(5000)) return run;
        // A run past kRunLimitMs is killed but still returned, with finished false; tests assert
        // on finished to report a hang rather than a wrong exit code.
        run.finished = cli.waitForFinished(kRunLimitMs);
        if (!run.finished) cli.kill();
        cli.waitForFinished(2000);
        run.exitCode = cli.exitCode();
        run.err = cli.readAllStandardError().toStdString();
        run.out = cli.readAllStandardOutput().toStdString();
        return run;
    }

    // Every file a test names lives in the test's temporary directory.
    QString Path(const std::string& name) const {
        return QString::fromStdString((dir_ / name).string());
    }
    QString Pty() const { return Path("pty"); }
    // Returns the last non-empty line without its line ending: "a\nb\r\n" gives end 2 and start 1,
    // so substr(2, 1) is "b". Text with no line break is returned whole, and text made only of
    // line breaks gives "".
    static std::string LastLine(const std::string& text) {
        auto end = text.find_last_not_of("\r\n");
        if (end == std::string::npos) return "";
        auto start = text.find_last_of("\r\n", end);
        return text.substr(start == std::string::npos ? 0 : start + 1,
                           end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

    // Members are destroyed in reverse order, so radio_ goes before dir_ and the directory
    // outlives the simulator process.
    TempDir dir_;
    QProcessEnvironment env_;
    QProcess radio_;
};

TEST_F(LinkEndToEnd, ReadGivesTheRadiosImageByteForByte) {
    StartRadio({});
    auto run = Cli({"read", "--port", Pty(), Path("out.dat"), "--image", Path("out.img")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first 0x10 bytes are left out of the comparison; the whole rest of the image must match.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "out.img"), PatternImage(), 0x10));
    // It holds the programming password.
    EXPECT_EQ(fs::status(dir_ / "out.img").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Only the image is compared byte for byte; for the configuration file, existence is all that
    // is checked.
    EXPECT_TRUE(fs::exists(dir_ / "out.dat"));
    // Into a pipe, progress comes as one line per tenth, not as a redrawn bar.
    EXPECT_NE(run.err.find(" 100%\n"), std::string::npos);
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
    // A redrawn bar would use '\r'; fewer than 20 lines allows one per tenth plus a few messages.
    EXPECT_LT(std::count(run.err.begin(), run.err.end(), '\n'), 20);
    // The backup in the user's data folder holds the same image.
    bool backedUp = false;
    // The backup's folder layout is not fixed by the test, so the whole data tree is searched for
    // a name ending in -read.img.
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "data"))
        if (entry.path().string().ends_with("-read.img"))
            backedUp = ReadFile(entry.path()) == ReadFile(dir_ / "out.img");
    EXPECT_TRUE(backedUp);
}

// build writes the image the CLI would send for conf.dat, so built.img is the expected result of
// the write.
TEST_F(LinkEndToEnd, WriteStoresTheBuiltImage) {
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    ASSERT_EQ(Cli({"build", Path("conf.dat"), Path("built.img")}).exitCode, 0);
    StartRadio({});
    auto run = Cli({"write", "--port", Pty(), Path("conf.dat")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // saved.img is read only after the simulator has stopped.
    StopRadio();
    auto saved = ReadFile(dir_ / "saved.img");
    // From 0x100 on, the radio must hold exactly the built image.
    EXPECT_TRUE(SameFrom(saved, ReadFile(dir_ / "built.img"), 0x100));
    auto original = PatternImage();
    // The first 0x100 bytes must still be the radio's own pattern bytes.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 0x100, saved.begin()));
}

// One fault scenario: each entry of faults becomes a --fault option for the simulator, retry adds
// --retry to the CLI, and succeeds is the expected outcome.
struct FaultRun {
    const char* command;
    QStringList faults;
    bool retry;
    bool succeeds;
};

// gtest prints a parameter with this, for example "read hangup:200 retry".
void PrintTo(const FaultRun& c, std::ostream* os) {
    *os << c.command << ' ' << c.faults.join(' ').toStdString() << (c.retry ? " retry" : "");
}

// Reuses the whole fixture; only the scenario comes from the parameter.
class LinkEndToEndFaults : public LinkEndToEnd, public ::testing::WithParamInterface<FaultRun> {};

// Success must mean the very image; failure must come with the failure text.
TEST_P(LinkEndToEndFaults, SuccessIsExactAndFailureIsReported) {
    const auto& p = GetParam();
    // Any command other than "read" is run as a write, which needs conf.dat and the reference
    // built.img first.
    bool read = std::string(p.command) == "read";
    if (!read) {
        ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
        ASSERT_EQ(Cli({"build", Path("conf.dat"), Path("built.img")}).exitCode, 0);
    }
    QStringList faults;
    // For example {"hangup:200"} becomes --fault hangup:200.
    for (const auto& f : p.faults) faults << "--fault" << f;
    StartRadio(faults);
    QStringList args =
        read ? QStringList{"read", "--port", Pty(), Path("out.dat"), "--image", Path("out.img")}
             : QStringList{"write", "--port", Pty(), Path("conf.dat")};
    if (p.retry) args << "--retry";
    auto run = Cli(args);
    // A CLI that never returns must fail here, not be mistaken for a failed run.
    ASSERT_TRUE(run.finished) << "the command hung";
    // Stopped before any saved.img comparison below.
    StopRadio();
    // A failing run must end with the command's failure text followed by the line diagnosis, and
    // no configuration file may be left behind.
    if (!p.succeeds) {
        EXPECT_NE(run.exitCode, 0);
        // A write that ends half-way also says why and what the radio now holds;
        // both end with what the line showed.
        EXPECT_EQ(LastLine(run.err),
                  (read ? "Reading data from the radio failed."
                        : "Writing data to the radio failed. The radio did not answer. Writing "
                          "was stopped. The radio now holds a partial configuration; write it "
                          "again.") +
                      std::string(" The radio answered, then fell silent: check the plug and the "
                                  "radio's battery."))
            << run.err;
        EXPECT_FALSE(fs::exists(dir_ / "out.dat"));
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A run that succeeds despite faults must give the same bytes as a fault-free run.
    if (read)
        EXPECT_TRUE(SameFrom(ReadFile(dir_ / "out.img"), PatternImage(), 0x10));
    else
        EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), ReadFile(dir_ / "built.img"), 0x100));
}

// Each hang-up scenario appears twice: without --retry the command must fail, and with --retry it
// must succeed.
INSTANTIATE_TEST_SUITE_P(
    Runs, LinkEndToEndFaults,
    ::testing::Values(
        FaultRun{"read", {"checksum:40", "address:90", "extra:300", "drop:500"}, false, true},
        FaultRun{"read", {"noanswer:2", "garbage:700", "noanswer:1020"}, false, true},
        FaultRun{"read", {"hangup:200"}, false, false},
        FaultRun{"read", {"hangup:200"}, true, true},
        FaultRun{"write", {"repeat:30", "noanswer:400", "extra:900"}, false, true},
        FaultRun{"write", {"hangup:600"}, false, false},
        FaultRun{"write", {"hangup:600"}, true, true},
        FaultRun{"read", {"stray:3", "stray:400"}, false, true},
        FaultRun{"write", {"stray:30", "stray:700", "repeat:700"}, false, true}),
    CaseNames());

// At the real byte rate the answers take their time on the line and the
// time-outs run on the clock: a radio that falls silent mid-read still ends
// the read with the failure text, and no file.
TEST_F(LinkEndToEnd, PacedReadOfARadioThatStopsAnswering) {
    // --pace makes the link run at the real byte rate, so time-outs pass in real time instead of
    // being hit at once.
    StartRadio({"--pace", "--fault", "hangup:40"});
    auto run = Cli({"read", "--port", Pty(), Path("out.dat"), "--image", Path("out.img")});
    ASSERT_TRUE(run.finished) << "the command hung";
    // Exactly 1, not just non-zero.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(LastLine(run.err),
              "Reading data from the radio failed. The radio answered, then fell silent: check "
              "the plug and the radio's battery.")
        << run.err;
    // Neither the configuration file nor the raw image may be left after a failed read.
    EXPECT_FALSE(fs::exists(dir_ / "out.dat"));
    EXPECT_FALSE(fs::exists(dir_ / "out.img"));
}

TEST_F(LinkEndToEnd, WrongModelFailsWithTheReadFailureText) {
    StartRadio({"--model", "KZ-999"});
    // No --image here, so only the configuration file is requested.
    auto run = Cli({"read", "--port", Pty(), Path("out.dat")});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    // The model the radio reported is named earlier in stderr; the last line is the general read
    // failure text.
    EXPECT_NE(run.err.find("Radio is KZ-999"), std::string::npos);
    EXPECT_EQ(LastLine(run.err), "Reading data from the radio failed.");
}

TEST_F(LinkEndToEnd, PasswordIsCheckedAndNeverPrinted) {
    StartRadio({"--password", "7391"});
    auto wrong = Cli({"read", "--port", Pty(), Path("out.dat"), "--password", "1111"});
    ASSERT_TRUE(wrong.finished);
    EXPECT_NE(wrong.exitCode, 0);
    // The rejected and the right password must both stay out of the error output.
    EXPECT_EQ(wrong.err.find("1111"), std::string::npos);
    EXPECT_EQ(wrong.err.find("7391"), std::string::npos);
    // The right password is then accepted for an info query, whose JSON goes to stdout.
    auto right = Cli({"info", "--port", Pty(), "--password", "7391", "--json"});
    ASSERT_TRUE(right.finished);
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_NE(right.out.find("\"model\""), std::string::npos);
    EXPECT_EQ(right.err.find("7391"), std::string::npos);
}

// The band of the radio's identification and the band byte of its
// information area are printed apart; an unwritten byte is "not set".
TEST_F(LinkEndToEnd, InfoTellsTheIdentifiedBandFromTheStoredOne) {
    struct Case {
        int stored;  // the image byte at 0x0017
        const char* text;
        const char* json;
    };
    // 0xFF must print as "not set" (null in JSON); any other value is printed in decimal, for
    // example 0x34 as 52. The identified band 3 comes from --band in both cases.
    const Case cases[] = {
        {0xFF, "Band (identification): 3\nBand (information area): not set\n",
         "\"identifiedBand\":3,\"storedBand\":null"},
        {0x34, "Band (identification): 3\nBand (information area): 52\n",
         "\"identifiedBand\":3,\"storedBand\":52"},
    };
    for (const auto& c : cases) {
        auto image = PatternImage();
        image[0x17] = static_cast<uint8_t>(c.stored);
        // The simulator reads radio.img when it starts, so the byte is set before StartRadio.
        WriteImage(dir_ / "radio.img", image);
        StartRadio({"--band", "3"});
        auto text = Cli({"info", "--port", Pty()});
        auto json = Cli({"info", "--port", Pty(), "--json"});
        // Stopped at the end of each case, because the next StartRadio reuses radio_.
        StopRadio();
        ASSERT_TRUE(text.finished && json.finished);
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(c.text), std::string::npos) << text.out;
        // A single unlabeled band line is not allowed; both bands must carry their labels.
        EXPECT_EQ(text.out.find("Band:"), std::string::npos) << text.out;
        EXPECT_NE(json.out.find(c.json), std::string::npos) << json.out;
    }
}

// The argument is visible in ps; a file or the environment is not. The
// argument wins over the file, the file over the environment. A refused
// password names where it came from; a file other users can read is warned
// about.
TEST_F(LinkEndToEnd, PasswordFromFileOrEnvironment) {
    StartRadio({"--password", "7391"});
    dir_.Write("right.txt", "7391\n");
    // right.txt is owner-only (0600) and wrong.txt is readable by group and others (0644); only
    // the latter should draw the warning.
    fs::permissions(dir_ / "right.txt", fs::perms(0600));
    dir_.Write("wrong.txt", "1111");
    fs::permissions(dir_ / "wrong.txt", fs::perms(0644));
    // The refusal text names its source like this, for example "(--password-file
    // /tmp/.../wrong.txt)".
    const auto wrongSource = "(--password-file " + Path("wrong.txt").toStdString() + ")";
    // Each way gives the CLI options, the value of TEVRA_PASSWORD (nullptr leaves it unset),
    // whether the radio accepts, and the source a refusal must name.
    struct Way {
        QStringList options;
        const char* environment;
        bool accepted;
        std::string refusedFrom;
    } ways[] = {{{"--password-file", Path("right.txt")}, nullptr, true, ""},
                {{}, "7391", true, ""},
                {{}, "1111", false, "(TEVRA_PASSWORD)"},
                {{"--password-file", Path("right.txt")}, "1111", true, ""},
                {{"--password-file", Path("wrong.txt")}, "7391", false, wrongSource},
                {{"--password=7391", "--password-file", Path("wrong.txt")}, "1111", true, ""}};
    for (const auto& way : ways) {
        // Removed first so a value from the previous way does not carry over; Cli copies env_ when
        // it starts.
        env_.remove("TEVRA_PASSWORD");
        if (way.environment) env_.insert("TEVRA_PASSWORD", way.environment);
        // The password always ends up compared with the simulator's 7391, so only the chosen
        // source decides the outcome.
        auto run = Cli(QStringList{"info", "--port", Pty()} + way.options);
        const auto label = way.options.join(" ").toStdString() + " env " +
                           (way.environment ? way.environment : "-");
        ASSERT_TRUE(run.finished) << label;
        EXPECT_EQ(run.exitCode, way.accepted ? 0 : 1) << label << ": " << run.err;
        EXPECT_EQ(run.err.find("7391"), std::string::npos) << label;
        if (!way.accepted) {
            EXPECT_NE(run.err.find("password does not match " + way.refusedFrom), std::string::npos)
                << label << ": " << run.err;
        }
        // The warning is expected only when wrong.txt actually supplied the password. In the last
        // way the argument wins, so even though wrong.txt is named, no warning may appear.
        const bool readable = way.refusedFrom == wrongSource;
        EXPECT_EQ(run.err.find("wrong.txt can be read by other users") != std::string::npos,
                  readable)
            << label << ": " << run.err;
    }
}

// The port's message is followed by the system's reason.
TEST_F(LinkEndToEnd, MissingPortFailsAtOnce) {
    // No simulator is started; the port path does not exist.
    auto run = Cli({"read", "--port", Path("no-such-port"), Path("out.dat")});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(LastLine(run.err).starts_with(
        "Cannot open the serial port. Check the port setting and the programming cable. "))
        << run.err;
    EXPECT_NE(LastLine(run.err).find("no-such-port: No such file or directory"), std::string::npos)
        << run.err;
}

// Lowercase hex SHA-256, the form compared with the "sha256" fields of history entries.
std::string Sha256(const Image& bytes) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Every operation names the radio by its serial number and the image by its
// hash; a restore puts the backup back byte for byte.
TEST_F(LinkEndToEnd, HistoryNamesEveryRadioAndRestorePutsTheBackupBack) {
    // No build step: the write's image is checked through its backup hash, not against built.img.
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    StartRadio({"--serial", "SN-0042"});
    ASSERT_EQ(Cli({"read", "--port", Pty(), Path("out.dat"), "--image", Path("out.img")}).exitCode,
              0);
    auto write = Cli({"write", "--port", Pty(), Path("conf.dat")});
    ASSERT_EQ(write.exitCode, 0) << write.err;

    // history --json lists entries newest first, so entries[0] is the write and entries[1] is the
    // read.
    auto list = Cli({"history", "--json"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    auto entries = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    ASSERT_EQ(entries.size(), 2) << list.out;
    const auto read = entries[1].toObject();
    EXPECT_EQ(read["operation"].toString(), "read");
    EXPECT_EQ(read["sha256"].toString().toStdString(), Sha256(ReadFile(dir_ / "out.img")));
    const auto backup = read["backup"].toString();
    EXPECT_EQ(ReadFile(backup.toStdString()), ReadFile(dir_ / "out.img"));
    // The write reads the embedded information in its own conversation:
    // no entry of its own, and the write's entry names the radio.
    const auto written = entries[0].toObject();
    EXPECT_EQ(written["operation"].toString(), "write");
    EXPECT_EQ(written["configuration"].toString(), Path("conf.dat"));
    // The hash a write records must be the hash of the backup file it names.
    EXPECT_EQ(written["sha256"].toString().toStdString(),
              Sha256(ReadFile(written["backup"].toString().toStdString())));
    // The write read the radio's information itself, so its entry carries the same serial and
    // model.
    for (const auto& e : entries) {
        EXPECT_EQ(e.toObject()["serial"].toString(), "SN-0042");
        EXPECT_EQ(e.toObject()["model"].toString(), "KZ-307");
        EXPECT_EQ(e.toObject()["port"].toString(), Pty());
        EXPECT_EQ(e.toObject()["result"].toString(), "done");
    }

    // The read's backup is written back and read back for checking (--verify).
    auto restore = Cli({"restore", "--port", Pty(), backup, "--verify"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    StopRadio();
    // From 0x100 on, the radio again holds what the first read saw.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), ReadFile(dir_ / "out.img"), 0x100));
    // Filtering by serial still finds all three entries for SN-0042, with the restore newest.
    auto after = Cli({"history", "--json", "--serial", "SN-0042"});
    auto restored = QJsonDocument::fromJson(QByteArray::fromStdString(after.out)).array();
    ASSERT_EQ(restored.size(), 3) << after.out;
    EXPECT_EQ(restored[0].toObject()["operation"].toString(), "restore");
    EXPECT_TRUE(restored[0].toObject()["verified"].toBool());
    EXPECT_EQ(restored[0].toObject()["sha256"], read["sha256"]);
    // An unknown serial gives an empty JSON array, not an error.
    EXPECT_EQ(Cli({"history", "--json", "--serial", "SN-0043"}).out, "[]\n");
}

// A damaged line costs that line only; the command says which.
TEST_F(LinkEndToEnd, HistoryWithADamagedLineListsTheRest) {
    // The first info run creates history.jsonl with one entry.
    StartRadio({"--serial", "SN-7"});
    ASSERT_EQ(Cli({"info", "--port", Pty()}).exitCode, 0);
    fs::path file;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "data"))
        if (entry.path().filename() == "history.jsonl") file = entry.path();
    ASSERT_FALSE(file.empty());
    // Appends a truncated JSON object, so that line cannot be parsed.
    std::ofstream(file, std::ios::app) << "{\"time\":\"2026-12";
    ASSERT_EQ(Cli({"info", "--port", Pty()}).exitCode, 0);
    auto list = Cli({"history"});
    EXPECT_EQ(list.exitCode, 0);
    // The damaged line is reported by number on stderr and the listing still succeeds.
    EXPECT_NE(list.err.find("line 2 is no history entry; skipped"), std::string::npos) << list.err;
    // Two lines of output: the two info entries, with the fragment left out.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << list.out;
    EXPECT_NE(
        list.out.find("info  " + Pty().toStdString() + "  KZ-307 band 4 V300 serial SN-7  done"),
        std::string::npos)
        << list.out;
}

// With no terminal to ask on, a preview shows the differences and writes
// only with --yes; the read before it is recorded as any read.
TEST_F(LinkEndToEnd, PreviewWritesOnlyWhenConfirmed) {
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    ASSERT_EQ(Cli({"build", Path("conf.dat"), Path("built.img")}).exitCode, 0);
    StartRadio({"--serial", "SN-9"});
    auto refused = Cli({"write", "--port", Pty(), Path("conf.dat"), "--preview"});
    ASSERT_TRUE(refused.finished);
    // Exit code 2 marks a write that was declined, distinct from a failure, which is 1.
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find("not written: no terminal to confirm on (--yes confirms)"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(refused.out.empty());
    EXPECT_EQ(refused.out.find("no differences"), std::string::npos) << refused.out;
    StopRadio();
    // Nothing written: the configuration area is the radio's own still.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), PatternImage(), 0x100));
    auto list = Cli({"history", "--json"});
    auto entries = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    // The preview's read is recorded, but no write entry is.
    ASSERT_EQ(entries.size(), 1) << list.out;
    EXPECT_EQ(entries[0].toObject()["operation"].toString(), "read");

    // The simulator starts again from radio.img, so the radio holds the pattern image again.
    StartRadio({"--serial", "SN-9"});
    auto written = Cli({"write", "--port", Pty(), Path("conf.dat"), "--preview", "--yes"});
    ASSERT_TRUE(written.finished);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    StopRadio();
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), ReadFile(dir_ / "built.img"), 0x100));
    list = Cli({"history", "--json"});
    entries = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    // The confirmed preview adds its own read and then the write; the first preview's read is the
    // oldest of the three.
    ASSERT_EQ(entries.size(), 3) << list.out;
    EXPECT_EQ(entries[0].toObject()["operation"].toString(), "write");
    EXPECT_EQ(entries[1].toObject()["operation"].toString(), "read");
    EXPECT_EQ(entries[0].toObject()["serial"].toString(), "SN-9");
}

// The consent of a preview holds for the radio previewed: another radio put
// on the cable before the write is refused, and nothing is written.
TEST_F(LinkEndToEnd, PreviewRefusesARadioSwappedBeforeTheWrite) {
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    // At the handshake after the preview's read another radio answers.
    StartRadio({"--serial", "SN-A", "--fault", "swap:2"});
    auto run = Cli({"write", "--port", Pty(), Path("conf.dat"), "--preview", "--yes"});
    ASSERT_TRUE(run.finished);
    // The write is refused with exit 1 because the serial after the swap (TN-A) differs from the
    // one previewed (SN-A).
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(LastLine(run.err),
              "tevra-cli: not written: the radio found (serial TN-A) is not the radio previewed "
              "(serial SN-A)");
    StopRadio();
    // The refusal comes before any write: from 0x100 on, the radio's image is untouched.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), PatternImage(), 0x100));
}

// A backup goes back to its own radio; to another only with --force. A
// backup that is not the image its entry recorded is refused before the port.
TEST_F(LinkEndToEnd, RestoreToAnotherRadioNeedsForceAndTheRecordedImage) {
    StartRadio({"--serial", "SN-A"});
    ASSERT_EQ(Cli({"read", "--port", Pty(), Path("out.dat")}).exitCode, 0);
    StopRadio();
    auto list = Cli({"history", "--json"});
    const auto entries = QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array();
    ASSERT_EQ(entries.size(), 1) << list.out;
    const auto backup = entries[0].toObject()["backup"].toString();
    // The entry's time is how the refusal message names the backup.
    const auto kept = entries[0].toObject()["time"].toString().toStdString();
    // A second radio whose bytes from 0x100 on differ from the pattern, for example 6 XOR 0x11 =
    // 23 at 0x100, so a restore shows up in saved.img.
    Image other = PatternImage();
    for (std::size_t a = 0x100; a < other.size(); ++a) other[a] ^= 0x11;
    WriteImage(dir_ / "radio.img", other);

    StartRadio({"--serial", "SN-B"});
    // The backup belongs to SN-A and is offered to SN-B without --force.
    auto refused = Cli({"restore", "--port", Pty(), backup});
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("restore: the backup kept " + kept +
                               " (radio serial SN-A) to the radio found (serial SN-B)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(LastLine(refused.err),
              "tevra-cli: not restored: the radio found (serial SN-B) is not the radio of this "
              "backup (serial SN-A); --force restores it all the same");
    StopRadio();
    // Refused, so SN-B still holds its own configuration area.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), other, 0x100));

    StartRadio({"--serial", "SN-B"});
    // --force overrides only the serial check.
    auto forced = Cli({"restore", "--port", Pty(), backup, "--force"});
    ASSERT_TRUE(forced.finished);
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    StopRadio();
    // After the forced restore, SN-B holds SN-A's configuration area.
    EXPECT_TRUE(SameFrom(ReadFile(dir_ / "saved.img"), PatternImage(), 0x100));

    auto changed = ReadFile(backup.toStdString());
    // One flipped byte makes the file's SHA-256 differ from the one in its history entry.
    changed[0x2000] ^= 0xFF;
    WriteImage(backup.toStdString(), changed);
    StartRadio({"--serial", "SN-A"});
    // Even with --force and the backup's own radio, the changed file is refused.
    auto damaged = Cli({"restore", "--port", Pty(), backup, "--force"});
    ASSERT_TRUE(damaged.finished);
    EXPECT_EQ(damaged.exitCode, 1) << damaged.err;
    EXPECT_EQ(LastLine(damaged.err),
              "tevra-cli: not restored: " + backup.toStdString() +
                  " is not the image its history entry recorded (its SHA-256 differs)");
}

TEST_F(LinkEndToEnd, WriteWithVerifyReadsTheImageBack) {
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    // A fault is injected during the run, and the verified write must still end with success.
    StartRadio({"--fault", "noanswer:1500"});
    auto run = Cli({"write", "--port", Pty(), Path("conf.dat"), "--verify"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LastLine(run.err),
              "Data written to the radio successfully. The data read back from the radio match "
              "what was written.");
}

// A radio that answers "send again" for ever: ten resends, then the write fails.
TEST_F(LinkEndToEnd, RadioThatKeepsRefusingEndsTheWriteWithAnError) {
    // conf.dat must exist before the simulator starts; only its write is tested here.
    ASSERT_EQ(Cli({"new", Path("conf.dat")}).exitCode, 0);
    // Packet 45: the 27th block written, after the handshake, the
    // identification, the password block and 15 information blocks.
    QStringList faults;
    // Eleven refusals of the same packet: the first send and ten resends are all refused.
    for (int i = 0; i < 11; ++i)
        faults << "--fault"
               << "repeat:45";
    StartRadio(faults);
    // --retry does not extend the resend limit; the command still fails and names the address of
    // the refused block.
    auto run = Cli({"write", "--port", Pty(), Path("conf.dat"), "--retry"});
    ASSERT_TRUE(run.finished) << "the command hung";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(LastLine(run.err),
              "Writing data to the radio failed. The radio kept refusing a block; address: 0x02A0");
}

}  // namespace
}  // namespace tevra::testing
