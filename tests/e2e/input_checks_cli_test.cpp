// tevra-cli looks at what it is given before it opens it: configurations of
// the wrong size, FIFOs and folders are refused, a short channel file is
// warned about and keeps `write` from erasing the radio's channels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/data/files/config_file.h"
#include "core/io/safe_write.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a valid pair, good.dat and good.fre, made by new, and beside it inputs that must
// be refused: a FIFO, a folder, and files of 8000 and 8600 bytes.
class CliInputs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Cli({"new", Q(dir / "good.dat")}).exitCode, 0);
        // Opening a FIFO for reading blocks until a writer appears, so the CLI has to refuse it by
        // its type first.
        ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
        fs::create_directory(dir / "folder.dat");
        dir.Write("short.dat", std::string(8000, '\0'));
        // Four bytes more than a valid configuration: 8596 + 4 = 8600.
        dir.Write("long.dat", dir.Read("good.dat") + "tail");
    }
    // A configuration of three channels whose channel file holds one.
    fs::path ShortChannelFile() {
        // Copies good.fre's only channel into slots 1 and 2 with ChNum 2 and 203 and sets
        // ChannelCount to 3, but writes only one channel to three.fre.
        const auto path = dir / "three.dat";
        RadioData radio;
        EXPECT_TRUE(ReadConfigurationFile(dir / "good.dat", radio));
        ChannelTable channels;
        // new writes a channel file holding one channel; the call returns how many it read.
        EXPECT_EQ(ReadChannelFile(dir / "good.fre", channels, 1), 1);
        channels[1] = channels[2] = channels[0];
        channels[0].ChNum = 1;
        channels[1].ChNum = 2;
        channels[2].ChNum = 203;
        radio.ChannelCount = 3;
        EXPECT_TRUE(WriteConfigurationFile(path, radio));
        // Writing a count of 1 leaves three.fre short of the three channels the configuration
        // expects.
        EXPECT_TRUE(WriteChannelFile(ChannelFileName(path.string()), channels, 1));
        return path;
    }
    TempDir dir;
};

TEST_F(CliInputs, RefusesConfigurationsThatAreNotRegularFilesOf8596Bytes) {
    // Every verb that opens a configuration; the configuration goes right after the verb, and the
    // rest of each list follows it.
    const std::vector<QStringList> verbs = {
        {"show"},
        {"diff", Q(dir / "good.dat")},
        {"build", Q(dir / "out.img")},
        {"print", Q(dir / "out.pdf")},
        {"export-epm", Q(dir / "out.EPM")},
        {"write", "--port", Q(dir / "no-port")},
    };
    const std::pair<const char*, const char*> inputs[] = {
        {"fifo.dat", "not a regular file"},    {"folder.dat", "not a regular file"},
        {"short.dat", "8000 bytes, not 8596"}, {"long.dat", "8600 bytes, not 8596"},
        {"none.dat", "no such file"},
    };
    for (const auto& verb : verbs) {
        for (const auto& [name, reason] : inputs) {
            QStringList args = {verb[0], Q(dir / name)};
            args += verb.mid(1);
            auto run = Cli(args);
            EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
            EXPECT_NE(run.err.find(std::string(name) + ": not a configuration file: " + reason),
                      std::string::npos)
                << run.err;
        }
    }
    // No verb left an output file behind for any refused input.
    EXPECT_FALSE(fs::exists(dir / "out.img"));
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    EXPECT_FALSE(fs::exists(dir / "out.EPM"));
}

TEST_F(CliInputs, ParseRefusesAnImageThatIsNot16384Bytes) {
    dir.Write("big.img", std::string(20000, '\xFF'));
    dir.Write("small.img", std::string(16383, '\xFF'));
    ASSERT_EQ(::mkfifo((dir / "fifo.img").c_str(), 0600), 0);
    // Too large, one byte short, and a FIFO are all refused with exit 2 before out.dat is made.
    for (const char* name : {"big.img", "small.img", "fifo.img"}) {
        auto run = Cli({"parse", Q(dir / name), Q(dir / "out.dat")});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find("not a 16384-byte image"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    // Exactly 16384 bytes is accepted.
    dir.Write("ok.img", std::string(16384, '\xFF'));
    EXPECT_EQ(Cli({"parse", Q(dir / "ok.img"), Q(dir / "out.dat")}).exitCode, 0);
}

TEST_F(CliInputs, AShortChannelFileIsWarnedAboutAndWriteNeedsForce) {
    const auto three = ShortChannelFile();
    const std::string warning =
        "three.fre: the configuration expects 3 channels, the channel "
        "file holds 1";
    // show and build only warn, and still exit 0.
    for (const QStringList& args :
         {QStringList{"show", Q(three)}, QStringList{"build", Q(three), Q(dir / "t.img")}}) {
        auto run = Cli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    }
    auto refused = Cli({"write", "--port", Q(dir / "no-port"), Q(three)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(warning), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("not written: the channel file is short (--force"),
              std::string::npos)
        << refused.err;
    // Refused before the port is opened, so no serial port error appears.
    EXPECT_EQ(refused.err.find("serial port"), std::string::npos) << refused.err;
    // With --force the write goes on, here as far as the missing port.
    auto forced = Cli({"write", "--force", "--port", Q(dir / "no-port"), Q(three)});
    // --force passes the check; the write then fails at the port, which does not exist.
    EXPECT_EQ(forced.err.find("not written"), std::string::npos) << forced.err;
    EXPECT_NE(forced.err.find("Cannot open the serial port"), std::string::npos) << forced.err;
}

TEST_F(CliInputs, AnEncoderFailureNamesTheChannelAndTheValue) {
    RadioData radio;
    ASSERT_TRUE(ReadConfigurationFile(dir / "good.dat", radio));
    ChannelTable channels;
    ASSERT_EQ(ReadChannelFile(dir / "good.fre", channels, 1), 1);
    channels[1] = channels[0];
    channels[1].ChNum = 13;
    // A letter in the receive frequency makes encoding fail; the message must name the channel and
    // the raw value.
    channels[1].RxFre.Set("14X500000");
    radio.ChannelCount = 2;
    ASSERT_TRUE(WriteConfigurationFile(dir / "bad.dat", radio));
    ASSERT_TRUE(WriteChannelFile(dir / "bad.fre", channels, 2));
    auto run = Cli({"build", Q(dir / "bad.dat"), Q(dir / "bad.img")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("SetCommDataByFrequencyError: channel 12: receive frequency "
                           "'14X500000' is not a number"),
              std::string::npos)
        << run.err;
}

// A save that fails says which file of the pair failed and why.
TEST_F(CliInputs, AFailedSaveNamesTheFileThatFailedAndWhy) {
    // A folder at pair.fre makes the second file of the pair unwritable while pair.dat is free;
    // the last check shows that pair.dat was not left behind.
    fs::create_directory(dir / "pair.fre");
    dir.Write("in.csv", "Location,Frequency\n0,145.5\n");
    dir.Write("ok.img", std::string(16384, '\xFF'));
    const std::pair<QStringList, const char*> saves[] = {
        {{"new", Q(dir / "pair.dat")}, "pair.fre"},
        {{"new", Q(dir / "folder.dat")}, "folder.dat"},
        {{"parse", Q(dir / "ok.img"), Q(dir / "pair.dat")}, "pair.fre"},
        {{"import-csv", Q(dir / "good.dat"), Q(dir / "in.csv"), Q(dir / "pair.dat")}, "pair.fre"},
    };
    for (const auto& [args, failing] : saves) {
        auto run = Cli(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err,
                  "tevra-cli: cannot write " + (dir / failing).string() + ": not a regular file\n");
    }
    EXPECT_FALSE(fs::exists(dir / "pair.dat"));
}

// A save killed between its renames is finished by the next command that
// opens the configuration, which says so; also when the first rename, which
// makes the configuration file, never ran.
TEST_F(CliInputs, OpeningFinishesASaveCutShortAndSaysSo) {
    const auto dat = dir.Read("good.dat");
    const auto fre = dir.Read("good.fre");
    // With 1, the stop comes after cut1.dat is replaced while cut1.fre is still old; with 0, it
    // comes before any rename, so neither cut0 file exists yet.
    for (int renames : {1, 0}) {
        const auto name = "cut" + std::to_string(renames);
        if (renames > 0) {
            dir.Write(name + ".dat", dat);
            dir.Write(name + ".fre", "old channels");
        }
        {
            // While this is in scope, WriteFiles stops after the given number of renames and
            // leaves the rest for the next open to finish.
            ScopedWriteStop stop(renames);
            const std::vector<FileWrite> pair = {Replacement(dir / (name + ".dat"), dat),
                                                 Replacement(dir / (name + ".fre"), fre)};
            ASSERT_TRUE(WriteFiles(pair));
        }
        auto run = Cli({"show", Q(dir / (name + ".dat"))});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "tevra-cli: warning: The last save of " +
                               (dir / (name + ".dat")).string() +
                               " was cut short between its files; it has now been completed.\n");
        // The pair is now complete: the .fre holds the new channels.
        EXPECT_EQ(dir.Read(name + ".fre"), fre);
        // A second open finds nothing to finish and prints nothing.
        EXPECT_EQ(Cli({"show", Q(dir / (name + ".dat"))}).err, "");
    }
}

// A password file must be a small regular file with a password on its first
// line; anything else is refused at once, before the port is used.
TEST_F(CliInputs, PasswordFilesThatCannotHoldAPasswordAreRefused) {
    ASSERT_EQ(::mkfifo((dir / "pw.fifo").c_str(), 0600), 0);
    dir.Write("empty.txt", "");
    // The password is on the second line; the first line is blank.
    dir.Write("blank.txt", "\n7391\n");
    // One byte over the 512-byte limit.
    dir.Write("big.txt", std::string(513, '7'));
    const std::pair<std::string, const char*> files[] = {
        {(dir / "pw.fifo").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "big.txt").string(), "513 bytes, more than 512"},
        {(dir / "empty.txt").string(), "no password on its first line"},
        {(dir / "blank.txt").string(), "no password on its first line"},
    };
    for (const auto& [file, reason] : files) {
        // The port is /dev/null and is never reached; the whole error text is compared.
        auto run = Cli({"read", Q(dir / "out.dat"), "--port", "/dev/null", "--password-file",
                        QString::fromStdString(file)});
        EXPECT_EQ(run.exitCode, 2) << file;
        EXPECT_EQ(run.err,
                  "tevra-cli: " + file + ": cannot read the password file: " + reason + "\n");
    }
}

}  // namespace
}  // namespace tevra::testing
