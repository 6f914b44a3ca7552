// tevra-cli fleet against several tevra-radiosim processes, one radio each,
// each with its own serial number.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "cli_run.h"
#include "core/fleet/fleet_report.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;
using Image = std::vector<uint8_t>;

// Upper bound of 90 seconds on each tevra-cli run, through Finished, and on every qWaitFor that
// polls the report in the --wait tests.
constexpr int kRunLimitMs = 90000;
// Offset of the DTMF ID in a 16384-byte image; DtmfId reads the three bytes from here, so ID 101
// shows as {1, 0, 1}.
constexpr std::size_t kDtmfIdAt = 0x02E7;  // three digit values
// Offset of the power-on message; the first test reads seven bytes here and expects "Gate 3"
// followed by a zero byte.
constexpr std::size_t kPowerOnMessageAt = 0x03E0;

// Reads the whole file as bytes. A missing save gives an empty image, which DtmfId turns into an
// empty vector, so the comparison fails instead of reading out of range.
Image ReadImage(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), {});
}

// The image every simulated radio starts from: 0x4000 (16384) bytes of 0xFF. Tests compare against
// it to show that a radio was left unwritten.
Image BlankImage() {
    Image image(0x4000, 0xFF);
    image[0x4C] = 0x00;  // no programming password
    return image;
}

// Owns one temp dir, one QProcess reused for each CLI run, and simulator processes indexed from 1.
// Each radio loads radio.img at start and writes what it holds to savedN.img when stopped.
class FleetEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // XDG_DATA_HOME points into the temp dir, so the history and backups the CLI keeps start
        // empty in each test; ABackupThatCannotBeKept relies on data/tevra/backups lying under it.
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", Q(dir_ / "data"));
        const auto image = BlankImage();
        // Written before any StartRadio, because each simulator loads radio.img when it starts.
        std::ofstream(dir_ / "radio.img", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        // Every fleet run in this fixture uses this fresh conf.dat.
        ASSERT_EQ(Run({"new", Q(dir_ / "conf.dat")}).exitCode, 0);
    }
    void TearDown() override {
        // Stops every radio still running so that no simulator outlives the test; StopRadio skips
        // empty slots and radios that are already stopped.
        for (std::size_t n = 0; n < radios_.size(); ++n) StopRadio(n + 1);
    }

    // Radio n (from 1) on pty n, by default with serial number SN-n.
    void StartRadio(int n, QStringList extra = {}, QString serial = {}) {
        auto radio = std::make_unique<QProcess>();
        const QString name = QString::number(n);
        // The simulator creates its link at Pty(n) and saves to Saved(n); extra carries fault or
        // password options, and an empty serial gives SN-n.
        radio->start(QString::fromStdString(AppDir() + "/tevra-radiosim"),
                     QStringList{"--link", Pty(n), "--image", Q(dir_ / "radio.img"), "--save",
                                 Saved(n), "--serial", serial.isEmpty() ? "SN-" + name : serial} +
                         extra);
        ASSERT_TRUE(radio->waitForStarted(5000));
        // The pty path exists only once the simulator has made it; without this wait the CLI could
        // be pointed at a port that is not there yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(Pty(n).toStdString()); }, 5000));
        // radios_ grows to hold slot n-1, so lower slots stay null if radios start out of order;
        // restarting radio n replaces its slot, and the tests stop it first.
        if (radios_.size() < static_cast<std::size_t>(n)) radios_.resize(n);
        radios_[n - 1] = std::move(radio);
    }
    void StopRadio(std::size_t n) {
        auto& radio = radios_[n - 1];
        // Null or stopped slots are skipped, so stopping the same radio twice, as Held and
        // TearDown do, is harmless.
        if (!radio || radio->state() == QProcess::NotRunning) return;
        // SIGTERM first, so the simulator can write its --save file; kill is used only if it has
        // not exited within 5 seconds.
        radio->terminate();
        if (!radio->waitForFinished(5000)) radio->kill();
        radio->waitForFinished(2000);
    }
    // What radio n holds once it is stopped.
    Image Held(int n) {
        // Stopping first makes the simulator write Saved(n); reading before that would see an old
        // or missing file.
        StopRadio(n);
        return ReadImage(Saved(n).toStdString());
    }
    static std::vector<uint8_t> DtmfId(const Image& image) {
        // An image that is not exactly 16384 bytes, such as the empty one from a missing save,
        // gives an empty ID rather than reading past the end.
        if (image.size() != 0x4000) return {};
        return {image.begin() + kDtmfIdAt, image.begin() + kDtmfIdAt + 3};
    }

    QProcess* StartCli(const QStringList& args) {
        // Every run gets env_, so the CLI shares the test's XDG_DATA_HOME.
        cli_.setProcessEnvironment(env_);
        cli_.start(QString::fromStdString(AppDir() + "/tevra-cli"), args);
        // cli_ is shared by every call, so runs happen one after another; while a --wait fleet is
        // alive, the tests only read the report and drive radios, never Run.
        return &cli_;
    }
    CliResult Run(const QStringList& args) {
        StartCli(args);
        // Finished waits on cli_ for up to kRunLimitMs and returns a CliResult holding exitCode,
        // out and err.
        return Finished(cli_, kRunLimitMs);
    }
    CliResult Fleet(QStringList ports, QStringList extra) {
        // Each port gets its own --port flag, in the given order; rows without a serial go to
        // radios in this port order.
        QStringList args{"fleet", Q(dir_ / "conf.dat")};
        for (const auto& port : ports) args << "--port" << port;
        return Run(args + extra);
    }
    // The history's entries of an operation, newest first.
    std::vector<QJsonObject> History(const QString& operation) {
        // Keeps the entries whose operation matches, in the order history prints them.
        auto list = Run({"history", "--json"});
        std::vector<QJsonObject> entries;
        for (const auto& e : QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).array())
            if (e.toObject()["operation"].toString() == operation) entries.push_back(e.toObject());
        return entries;
    }
    std::vector<FleetReportRow> Report() {
        // EXPECT rather than ASSERT, so a failed read is recorded and the rows that were read are
        // still returned.
        auto read = ReadFleetReportFile(dir_ / "report.csv");
        EXPECT_TRUE(read.failure.empty()) << read.failure;
        return read.rows;
    }
    // All paths lie in the temp dir and are passed to the processes as QStrings: ptyN is the link
    // a simulator makes, and savedN.img is where it saves.
    QString Pty(int n) const { return Q(dir_ / ("pty" + std::to_string(n))); }
    QString Saved(int n) const { return Q(dir_ / ("saved" + std::to_string(n) + ".img")); }
    QString File(const std::string& name) const { return Q(dir_ / name); }

    // Declared first, so it is built before the processes that use its files and destroyed after
    // them.
    TempDir dir_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> radios_;
    QProcess cli_;
};

TEST_F(FleetEndToEnd, EachRadioGetsItsOwnValuesAndHistoryEntry) {
    // Desk and Bar have no serial, so they go to SN-1 and SN-2 in port order; Gate is bound to
    // SN-3 by its serial.
    dir_.Write("values.csv",
               "Label,PowerOnText,DtmfId,Serial\r\nDesk,Desk 1,101,\r\nGate,Gate 3,303,SN-3\r\n"
               "Bar,Bar 2,102,\r\n");
    for (int n = 1; n <= 3; ++n) StartRadio(n);
    // --backup reads each radio before writing it, which is why history ends with three read
    // entries; --verify makes each report row say verified yes.
    auto run = Fleet({Pty(1), Pty(2), Pty(3)}, {"--values", File("values.csv"), "--report",
                                                File("report.csv"), "--verify", "--backup"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "done 3, failed 0, skipped 0\n");
    // Progress lines on stderr name the port, the serial and the step.
    EXPECT_NE(run.err.find(Pty(2).toStdString() + " SN-2 writing"), std::string::npos) << run.err;
    // Rows without a serial number go in the order of the ports.
    EXPECT_EQ(DtmfId(Held(1)), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(DtmfId(Held(2)), (std::vector<uint8_t>{1, 0, 2}));
    const auto third = Held(3);
    EXPECT_EQ(DtmfId(third), (std::vector<uint8_t>{3, 0, 3}));
    // Seven bytes: the six of "Gate 3" and the zero byte that follows them in the image.
    EXPECT_EQ(std::string(third.begin() + kPowerOnMessageAt, third.begin() + kPowerOnMessageAt + 7),
              std::string("Gate 3\0", 7));  // spaces at the end are not sent

    const auto report = Report();
    ASSERT_EQ(report.size(), 3u);
    for (const auto& row : report) {
        EXPECT_EQ(row.result, "done");
        EXPECT_EQ(row.verified, "yes");
        EXPECT_EQ(row.sha256.size(), 64u);
        EXPECT_TRUE(fs::exists(row.backup)) << row.backup;
        // Each label follows the row its radio got: SN-3 by serial, SN-1 as the first port, and
        // SN-2 took Bar.
        EXPECT_EQ(row.label, row.serial == "SN-3" ? "Gate" : row.serial == "SN-1" ? "Desk" : "Bar");
    }
    const auto written = History("fleet");
    ASSERT_EQ(written.size(), 3u);
    std::set<QString> serials;
    for (const auto& e : written) {
        serials.insert(e["serial"].toString());
        EXPECT_EQ(e["result"].toString(), "done");
        EXPECT_TRUE(e["verified"].toBool());
    }
    // One history entry per radio, told apart by serial.
    EXPECT_EQ(serials, (std::set<QString>{"SN-1", "SN-2", "SN-3"}));
    EXPECT_EQ(History("read").size(), 3u);  // the backups
}

TEST_F(FleetEndToEnd, BadValuesOrTooFewRowsWriteNothing) {
    dir_.Write("twice.csv", "DtmfId\n101\n102\n101\n");
    // One row without a serial for two radios: too few.
    dir_.Write("one.csv", "DtmfId\n101\n");
    StartRadio(1);
    StartRadio(2);
    auto twice = Fleet({Pty(1), Pty(2)}, {"--values", File("twice.csv")});
    // Exit 2 means the input was refused before any radio was touched.
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_NE(twice.err.find("twice.csv: line 4, DtmfId: \"101\" is on line 2 too"),
              std::string::npos)
        << twice.err;
    auto few =
        Fleet({Pty(1), Pty(2)}, {"--values", File("one.csv"), "--report", File("report.csv")});
    EXPECT_EQ(few.exitCode, 2);
    EXPECT_NE(few.err.find("2 radios need a row without a serial number, 1 such rows are left"),
              std::string::npos)
        << few.err;
    // Giving both --values and --dtmf-id-from ends with exit 2 as well.
    EXPECT_EQ(Fleet({Pty(1)}, {"--values", File("one.csv"), "--dtmf-id-from", "5"}).exitCode, 2);
    // None of the three refused runs left a fleet entry in history.
    EXPECT_TRUE(History("fleet").empty());
    // What a write sends, 0x0100 on, is as it was.
    for (int n : {1, 2}) {
        const auto held = Held(n);
        ASSERT_EQ(held.size(), 0x4000u);
        // Starting the comparison at 0x100 leaves the first 256 bytes out of the check.
        EXPECT_TRUE(std::equal(held.begin() + 0x100, held.end(), BlankImage().begin() + 0x100))
            << n;
    }
}

TEST_F(FleetEndToEnd, ResumeSkipsTheRadiosDone) {
    StartRadio(1);
    StartRadio(2);
    // Both runs use the same options, including the report, which the second run reads to learn
    // which radios are done.
    const QStringList options{"--dtmf-id-from", "100", "--report", File("report.csv")};
    auto first = Fleet({Pty(1), Pty(2)}, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    StartRadio(3);
    // Radios 1 and 2 are skipped as done, so only SN-3 is written.
    auto again = Fleet({Pty(1), Pty(2), Pty(3)}, options);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "done 1, failed 0, skipped 2\n");
    // The IDs the first run gave stay taken.
    EXPECT_EQ(DtmfId(Held(3)), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(History("fleet").size(), 3u);
    const auto report = Report();
    // The report is appended to: two rows from the first run and three from the second, where
    // indexes 2 and 3 are the skips and index 4 is SN-3.
    ASSERT_EQ(report.size(), 5u);
    EXPECT_EQ(report[2].result, "skipped: already done");
    EXPECT_EQ(report[4].serial, "SN-3");
    EXPECT_EQ(report[4].dtmfId, "102");
}

TEST_F(FleetEndToEnd, OneRadioFailingLeavesTheOthersDone) {
    StartRadio(1);
    StartRadio(2, {"--fault", "hangup:600"});  // silent mid-write
    StartRadio(3);
    // Radio 4 has programming password 7391, which this run does not match.
    StartRadio(4, {"--password", "7391"});
    auto run = Fleet({Pty(1), Pty(2), Pty(3), Pty(4)},
                     {"--dtmf-id-from", "200", "--report", File("report.csv")});
    // Exit 1 when any radio failed, unlike exit 2 for refused input.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "done 2, failed 2, skipped 0\n");
    EXPECT_EQ(DtmfId(Held(1)), (std::vector<uint8_t>{2, 0, 0}));
    // SN-3 gets 202, not 201: the ID counted for the failed SN-2 stays used.
    EXPECT_EQ(DtmfId(Held(3)), (std::vector<uint8_t>{2, 0, 2}));
    EXPECT_EQ(DtmfId(Held(4)), DtmfId(BlankImage()));
    // The radio that refuses the password never named itself.
    std::map<std::string, std::string> results;
    for (const auto& row : Report())
        results[row.serial.empty() ? row.port : row.serial] = row.result;
    EXPECT_EQ(results["SN-1"], "done");
    EXPECT_EQ(results["SN-3"], "done");
    EXPECT_TRUE(results["SN-2"].starts_with("failed: Writing data to the radio failed."))
        << results["SN-2"];
    EXPECT_EQ(results[Pty(4).toStdString()],
              "failed: the radio's programming password does not match");
}

TEST_F(FleetEndToEnd, WaitingPortTakesTheNextRadioUntilStopped) {
    StartRadio(1);
    // --wait keeps the fleet watching its port, taking each new radio, until it gets SIGINT.
    StartCli({"fleet", File("conf.dat"), "--port", Pty(1), "--dtmf-id-from", "7", "--wait",
              "--report", File("report.csv")});
    ASSERT_TRUE(cli_.waitForStarted(5000));
    // Polls the report file until the first radio's row has appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Report().size() == 1; }, kRunLimitMs));
    // The radio done stays on the port: no second line for it.
    StopRadio(1);
    // A new radio on the same pty with another serial, SN-9, counts as the next radio.
    StartRadio(1, {}, "SN-9");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Report().size() == 2; }, kRunLimitMs));
    ::kill(static_cast<pid_t>(cli_.processId()), SIGINT);
    ASSERT_TRUE(cli_.waitForFinished(kRunLimitMs));
    EXPECT_EQ(cli_.exitCode(), 0);
    EXPECT_EQ(cli_.readAllStandardOutput().toStdString(), "done 2, failed 0, skipped 0\n");
    const auto report = Report();
    EXPECT_EQ(report[1].serial, "SN-9");
    // IDs count from 7 and are written three digits wide, so the second radio gets 008.
    EXPECT_EQ(report[1].dtmfId, "008");
}

// Edited labels, counted IDs after a values file: the IDs the report shows
// done radios got are never given to another; a row that would is refused.
TEST_F(FleetEndToEnd, ResumeNeverGivesADoneRadiosIdAgain) {
    // All four runs share one report: first.csv writes SN-1 with 101, edited.csv changes only a
    // label, counting starts at 101, and again.csv reuses IDs that are already taken.
    dir_.Write("first.csv", "Label,DtmfId\r\nDesk,101\r\nGate,102\r\n");
    dir_.Write("edited.csv", "Label,DtmfId\r\nDesk 2,101\r\nGate,102\r\n");
    dir_.Write("again.csv", "DtmfId,FiveToneId\r\n103,11111\r\n101,22222\r\n");
    const QStringList report{"--report", File("report.csv")};
    StartRadio(1);
    ASSERT_EQ(Fleet({Pty(1)}, QStringList{"--values", File("first.csv")} + report).exitCode, 0);
    StartRadio(2);
    // SN-1 is still known as done despite its new label Desk 2 and is skipped; Gate's 102 goes to
    // SN-2.
    auto edited = Fleet({Pty(1), Pty(2)}, QStringList{"--values", File("edited.csv")} + report);
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    EXPECT_EQ(edited.out, "done 1, failed 0, skipped 1\n");
    StartRadio(3);
    // Counting from 101 passes over 101 and 102, which are already given, so SN-3 gets 103.
    auto counted = Fleet({Pty(1), Pty(2), Pty(3)}, QStringList{"--dtmf-id-from", "101"} + report);
    ASSERT_EQ(counted.exitCode, 0) << counted.err;
    StartRadio(4);
    // Both rows of again.csv hold IDs that done radios got, 103 from SN-3 and 101 from SN-1, so
    // nothing is written to radio 4.
    auto refused = Fleet({Pty(4)}, QStringList{"--values", File("again.csv")} + report);
    EXPECT_EQ(refused.exitCode, 2);
    for (const char* said : {"nothing written: line 2, DtmfId: \"103\" was written to the radio "
                             "SN-3 already (the report)",
                             "line 3, DtmfId: \"101\" was written to the radio SN-1 already"})
        EXPECT_NE(refused.err.find(said), std::string::npos) << refused.err;
    EXPECT_EQ(DtmfId(Held(1)), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(DtmfId(Held(2)), (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_EQ(DtmfId(Held(3)), (std::vector<uint8_t>{1, 0, 3}));
    EXPECT_EQ(DtmfId(Held(4)), DtmfId(BlankImage()));
}

TEST_F(FleetEndToEnd, ABackupThatCannotBeKeptLeavesTheRadioUnwritten) {
    // A plain file where the backups folder would go, under XDG_DATA_HOME, so the backup cannot be
    // saved.
    fs::create_directories(dir_ / "data" / "tevra");
    dir_.Write("data/tevra/backups", "a file where the folder goes");
    StartRadio(1);
    auto run = Fleet({Pty(1)}, {"--dtmf-id-from", "5", "--backup", "--report", File("report.csv")});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "done 0, failed 1, skipped 0\n");
    const auto report = Report();
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].result,
              "failed: what the radio held could not be kept as a backup; not written");
    // The radio keeps its blank ID: nothing is written after a failed backup.
    EXPECT_EQ(DtmfId(Held(1)), DtmfId(BlankImage()));
}

// Checked and locked before the first radio: nothing is written to a
// radio whose report line could not be kept.
TEST_F(FleetEndToEnd, AReportThatCannotBeKeptOrIsInUseWritesNothing) {
    dir_.Write("in-the-way", "a file where a folder goes");
    fs::create_directories(dir_ / "folder.csv");
    // Holds an exclusive flock on busy.csv.lock, as another fleet would, so the run for busy.csv
    // finds the report taken.
    const int held = ::open((dir_ / "busy.csv.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // LOCK_NB makes the test fail at once instead of blocking if the lock is already held.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    struct Case {
        std::string report;
        std::string said;
    };
    // A missing folder, a file in place of a folder, a folder in place of the report, and the
    // locked report.
    const Case cases[] = {
        {"missing/report.csv", "nothing written: the report cannot be kept: "},
        {"in-the-way/report.csv", "nothing written: the report cannot be kept: "},
        {"folder.csv", "folder.csv: "},
        {"busy.csv", "nothing written: " + (dir_ / "busy.csv").string() +
                         ": another fleet is using it (" + (dir_ / "busy.csv.lock").string() + ")"},
    };
    StartRadio(1);
    for (const auto& c : cases) {
        auto run = Fleet({Pty(1)}, {"--dtmf-id-from", "5", "--report", File(c.report)});
        EXPECT_EQ(run.exitCode, 2) << c.report << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
    ::close(held);
    EXPECT_TRUE(History("fleet").empty());
    EXPECT_EQ(DtmfId(Held(1)), DtmfId(BlankImage()));
}

// A radio that failed is written when it comes back, on its port once the
// port was seen empty or on another, with the row it had.
TEST_F(FleetEndToEnd, AFailedRadioComesBackWithItsRow) {
    // Radio 1 hangs up mid-write, so its first row is failed, with ID 007.
    StartRadio(1, {"--fault", "hangup:600"});
    StartCli({"fleet", File("conf.dat"), "--port", Pty(1), "--port", Pty(2), "--dtmf-id-from", "7",
              "--wait", "--report", File("report.csv")});
    ASSERT_TRUE(cli_.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Report().size() == 1; }, kRunLimitMs));
    StopRadio(1);
    QTest::qWait(4000);  // the port is seen empty
    StartRadio(1);
    // Radio 2 also fails, taking 008.
    StartRadio(2, {"--fault", "hangup:600"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Report().size() == 3; }, kRunLimitMs));
    StopRadio(2);
    StopRadio(1);
    // SN-2 comes back on port 1 rather than port 2 and is written with its earlier row, 008.
    StartRadio(1, {}, "SN-2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Report().size() == 4; }, kRunLimitMs));
    ::kill(static_cast<pid_t>(cli_.processId()), SIGINT);
    ASSERT_TRUE(cli_.waitForFinished(kRunLimitMs));
    std::vector<std::string> lines;
    for (const auto& row : Report())
        lines.push_back(row.serial + " " + row.dtmfId + " " + row.result.substr(0, 6));
    // Rows 1 and 2 come from radios that were handled at the same time, so their order is not
    // fixed; they are sorted before the comparison.
    std::sort(lines.begin() + 1, lines.begin() + 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"SN-1 007 failed", "SN-1 007 done",
                                               "SN-2 008 failed", "SN-2 008 done"}));
}

TEST_F(FleetEndToEnd, OneDeviceGivenTwiceIsRefused) {
    StartRadio(1);
    // The pty is a symlink, and its target is the same device under another name; the CLI must
    // treat the two as one.
    const auto target = fs::read_symlink(Pty(1).toStdString());
    auto run = Fleet({Pty(1), Q(target)}, {"--dtmf-id-from", "5"});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(target.string() + ": the port is given twice (as " +
                           Pty(1).toStdString() + ")"),
              std::string::npos)
        << run.err;
    // The refusal came before any write.
    EXPECT_EQ(DtmfId(Held(1)), DtmfId(BlankImage()));
}

// What a spreadsheet would run or show raw is inert in the report, and the
// radio is still known as done on the next run.
TEST_F(FleetEndToEnd, ReportCellsAreInertAndResume) {
    // The label starts with = and the serial starts with @ and holds an ESC byte.
    dir_.Write("values.csv", "Label,DtmfId\r\n=1+1,101\r\n");
    StartRadio(1, {}, "@SUM(1+1)\x1b[2J");
    const QStringList options{"--values", File("values.csv"), "--report", File("report.csv")};
    ASSERT_EQ(Fleet({Pty(1)}, options).exitCode, 0);
    std::string text;
    // ReadFleetFile is expected to return false here, with text holding the report.
    ASSERT_FALSE(ReadFleetFile(dir_ / "report.csv", text));
    // In the report these cells carry a leading apostrophe, and the ESC byte shows as ?.
    EXPECT_NE(text.find(",'@SUM(1+1)?[2J,'=1+1,101,"), std::string::npos) << text;
    auto again = Fleet({Pty(1)}, options);
    // The serial stored in its guarded form still matches the radio, so the radio is skipped as
    // done.
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "done 0, failed 0, skipped 1\n");
}

}  // namespace
}  // namespace tevra::testing
