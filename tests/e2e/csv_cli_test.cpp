// tevra-cli export-csv and import-csv: files, summaries and exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/data/files/config_file.h"
#include "core/interchange/channel_columns.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

// Each test gets its own temporary folder. It holds base.dat, made by the built "new" command, and
// in.csv with three rows: one plain, one whose frequency is off the channel raster, and one
// outside the band.
class CsvCli : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body if the base configuration cannot be
        // made.
        ASSERT_EQ(Cli({"new", Q(dir / "base.dat")}).exitCode, 0);
        dir.Write("in.csv",
                  std::string(kChannelCsvHeader) + "\n0,Good,145.5\n1,Odd,145.0031\n2,Far,150\n");
    }
    // Reads a written configuration and returns its channel count. A failed read is a non-fatal
    // failure and returns the default-constructed count.
    int ChannelCount(const std::string& name) {
        RadioData radio;
        EXPECT_TRUE(ReadConfigurationFile(dir / name, radio));
        return radio.ChannelCount;
    }
    TempDir dir;
};

TEST_F(CsvCli, ImportWritesTheConfigurationAndReportsEachRow) {
    auto run = Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "in.csv"), Q(dir / "out.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("line 3, location 1 (Odd): frequency aligned to the channel raster: "
                           "145.00250 MHz\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("line 4, location 2 (Far): receive frequency 150 MHz is outside"),
              std::string::npos);
    // Good is imported, Odd is adjusted and still stored, and Far is refused.
    EXPECT_NE(run.err.find("imported 1, adjusted 1, refused 1, replaced 0\n"), std::string::npos);
    // Three channels: the VFO plus Good and Odd; the refused row adds none.
    EXPECT_EQ(ChannelCount("out.dat"), 3);  // VFO and two rows
    // The channel file is written beside out.dat with the same stem and the .fre extension.
    EXPECT_TRUE(std::filesystem::exists(dir / "out.fre"));
}

TEST_F(CsvCli, StrictFailsOnAnyReportedRowButStillWrites) {
    auto run =
        Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "in.csv"), Q(dir / "out.dat"), "--strict"});
    // With --strict, any reported row makes the exit status 1, yet out.dat is still written with
    // the same three channels.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ChannelCount("out.dat"), 3);
}

TEST_F(CsvCli, UnreadableCsvWritesNothing) {
    // A header without a Location column makes the whole CSV unreadable: exit 2, and out.dat is
    // not created.
    dir.Write("bad.csv", "Name,Frequency\nA,145.5\n");
    auto run = Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "bad.csv"), Q(dir / "out.dat")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bad.csv: no Location column"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    // Each refusal must give exit 2, nothing on standard output, and standard error ending with
    // the message. ends_with lets a prefix such as the program name or a folder path come before
    // it.
    const std::pair<QStringList, std::string> refused[] = {
        {{"import-csv", Q(dir / "base.dat"), Q(dir / "absent.csv"), Q(dir / "o.dat")},
         "absent.csv: the file cannot be read: no such file\n"},
        {{"import-csv", Q(dir / "base.dat")},
         "tevra-cli: import-csv needs CONF.dat IN.csv OUT.dat\n"
         "usage: tevra-cli import-csv CONF.dat IN.csv OUT.dat [--replace] [--strict]\n"},
        {{"export-csv", Q(dir / "absent.dat"), "-"},
         "absent.dat: not a configuration file: no such file\n"},
    };
    for (const auto& [args, said] : refused) {
        auto refusal = Cli(args);
        EXPECT_EQ(refusal.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(refusal.out, "");
        EXPECT_TRUE(refusal.err.ends_with(said)) << refusal.err;
    }
    // The absent CSV never led to o.dat being created.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.dat"));
}

TEST_F(CsvCli, ExportThenStrictReplaceImportIsClean) {
    ASSERT_EQ(
        Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "in.csv"), Q(dir / "a.dat")}).exitCode, 0);
    auto out = Cli({"export-csv", Q(dir / "a.dat"), "-"});
    EXPECT_EQ(out.exitCode, 0);
    // Rows end in CRLF and frequencies have six decimals. Odd comes back at its aligned value, and
    // Far is absent because it was refused.
    EXPECT_EQ(out.out, std::string(kChannelCsvHeader) +
                           "\r\n0,Good,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                           "2.50,,5.0W,,,,,\r\n"
                           "1,Odd,145.002500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                           "2.50,,5.0W,,,,,\r\n");
    ASSERT_EQ(Cli({"export-csv", Q(dir / "a.dat"), Q(dir / "a.csv")}).exitCode, 0);
    // Writing to a file gives exactly the bytes printed for "-".
    EXPECT_EQ(dir.Read("a.csv"), out.out);
    auto back = Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "a.csv"), Q(dir / "b.dat"),
                     "--replace", "--strict"});
    // Under --strict, exit 0 means no row was reported at all.
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.err, "imported 2, adjusted 0, refused 0, replaced 0\n");
    // A diff exit of 0 means the round trip left the configuration unchanged.
    EXPECT_EQ(Cli({"diff", Q(dir / "a.dat"), Q(dir / "b.dat")}).exitCode, 0);
}

// One line per reported row, whatever its fields hold, and counts that add
// up to the data rows when a later row replaces an earlier one.
TEST_F(CsvCli, ReportIsOneSafeLinePerRowAndCountsEveryRow) {
    // The first row's quoted name holds an escape sequence, CR LF and a fake summary line. The
    // next row reuses location 0, and the last has a 100-digit frequency.
    dir.Write("odd.csv", std::string(kChannelCsvHeader) +
                             "\n0,\"\x1b[2J\r\nimported 9, adjusted 0, refused 0\",145.5\n"
                             "0,Again,145.6\n"
                             "1,Far," +
                             std::string(100, '9') + "\n");
    auto run = Cli({"import-csv", Q(dir / "base.dat"), Q(dir / "odd.csv"), Q(dir / "out.dat")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(
        run.err,
        "line 2, location 0 (\\x1b[2J\\x0d\\x0aimported 9, adjusted 0, refused 0): characters the "
        "radio cannot show replaced by \"?\" (\"?[2J??i\"); name cut to 7 characters "
        "(\"?[2J??i\"); replaced by line 4 of the same location\n"
        "line 5, location 1 (Far): receive frequency " +
            std::string(40, '9') +
            "... MHz is outside the band (144 - 145.9975 MHz)\n"
            "imported 1, adjusted 0, refused 1, replaced 1\n");
}

// The export goes through the one atomic writer: nothing at the old fixed
// temporary name is followed or destroyed, a replaced file keeps its mode,
// and a failure is an exit 1 naming the file and the reason.
TEST_F(CsvCli, ExportKeepsLinksOwnFilesAndModeAndNamesAFailure) {
    namespace fs = std::filesystem;
    dir.Write("victim.txt", "mine");
    // a.csv.tmp is a link to victim.txt, and b.csv.tmp is an unrelated file; neither may be
    // followed, written or removed by the export.
    fs::create_symlink(dir / "victim.txt", dir / "a.csv.tmp");
    dir.Write("b.csv.tmp", "own");
    dir.Write("b.csv", "old");
    // The mode 0600 on b.csv must survive its replacement.
    fs::permissions(dir / "b.csv", fs::perms(0600));
    ASSERT_EQ(Cli({"export-csv", Q(dir / "base.dat"), Q(dir / "a.csv")}).exitCode, 0);
    ASSERT_EQ(Cli({"export-csv", Q(dir / "base.dat"), Q(dir / "b.csv")}).exitCode, 0);
    EXPECT_EQ(dir.Read("victim.txt"), "mine");
    EXPECT_TRUE(fs::is_symlink(dir / "a.csv.tmp"));
    EXPECT_EQ(dir.Read("b.csv.tmp"), "own");
    EXPECT_TRUE(dir.Read("b.csv").starts_with(kChannelCsvHeader));
    EXPECT_EQ(fs::status(dir / "b.csv").permissions(), fs::perms(0600));
    // A folder at the target name makes the export fail with exit 1 and the reason "not a regular
    // file".
    fs::create_directory(dir / "folder.csv");
    auto run = Cli({"export-csv", Q(dir / "base.dat"), Q(dir / "folder.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tevra-cli: cannot write " + (dir / "folder.csv").string() +
                           ": not a regular file\n");
}

// A FIFO or a device would block or never end, a huge file would fill the
// memory: each is refused at once with its reason, and nothing is written.
TEST_F(CsvCli, ImportRefusesWhatIsNotASmallRegularFile) {
    // Opening or reading a FIFO with no writer would block, so it must be refused before any read.
    ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    dir.Write("big.csv", std::string(kChannelCsvHeader) + "\n");
    // resize_file pads big.csv with zero bytes to 20000000 bytes, above the 10485760-byte limit
    // the message names.
    std::filesystem::resize_file(dir / "big.csv", 20000000);
    // /dev/zero is a character device, refused like the FIFO rather than read without end.
    const std::pair<std::string, const char*> inputs[] = {
        {(dir / "fifo.csv").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "big.csv").string(), "20000000 bytes, more than 10485760"},
    };
    for (const auto& [in, reason] : inputs) {
        auto run = Cli(
            {"import-csv", Q(dir / "base.dat"), QString::fromStdString(in), Q(dir / "out.dat")});
        EXPECT_EQ(run.exitCode, 2) << in;
        // The message is exact: the program prefix, the path as given, and the reason.
        EXPECT_EQ(run.err, "tevra-cli: " + in + ": the file cannot be read: " + reason + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

}  // namespace
}  // namespace tevra::testing
