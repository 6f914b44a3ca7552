// tevra-cli new --init and diff: configurations from the shipped initial
// files, compared as the change detection compares them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/data/files/config_file.h"
#include "core/data/files/initial_files.h"
#include "core/data/sections/band.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

// Splits on newlines; a trailing newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads a .dat file and the channel file named from it into one Configuration. The radio's
// ChannelCount, read first, bounds how many channels are read. Only the configuration read is
// checked here.
Configuration ReadBack(const std::filesystem::path& path) {
    Configuration c;
    EXPECT_TRUE(ReadConfigurationFile(path, c.radio));
    ReadChannelFile(ChannelFileName(path.string()), c.channels, c.radio.ChannelCount);
    return c;
}

// Writes both files. An ASSERT in this void helper returns from the helper only, but its failure
// is still recorded for the test.
void WriteBack(const std::filesystem::path& path, const Configuration& c) {
    ASSERT_TRUE(WriteConfigurationFile(path, c.radio));
    ASSERT_TRUE(WriteChannelFile(ChannelFileName(path.string()), c.channels, c.radio.ChannelCount));
}

// Each test works in its own temporary folder; configurations come from the built CLI and are
// changed through the file readers and writers.
class DiffCli : public ::testing::Test {
protected:
    // A configuration from the initial file of band 4, saved as `name`.
    std::filesystem::path NewFromInit(const std::string& name, const char* band = "4") {
        auto path = dir / name;
        // The path is returned even when "new" fails; the non-fatal check records the failure.
        auto run = Cli({"new", "--init", "--band", band, Q(path)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return path;
    }
    // A copy of `from` with `change` applied.
    template <class F>
    std::filesystem::path Changed(const std::filesystem::path& from, const std::string& name,
                                  F change) {
        // Reads `from`, lets `change` edit the whole Configuration, and writes both files under
        // `name` in the test folder.
        auto c = ReadBack(from);
        change(c);
        WriteBack(dir / name, c);
        return dir / name;
    }

    TempDir dir;
};

TEST_F(DiffCli, NewFromTheInitialFileTakesTheBandAndItsVfo) {
    auto path = NewFromInit("init.dat", "49");
    auto c = ReadBack(path);
    // ModelCode holds the band code passed to --band.
    EXPECT_EQ(c.radio.ModelCode, 49);
    // The shipped settings keep FactoryFres 0: the VFO is all that stays.
    ASSERT_EQ(c.radio.ChannelCount, 1);
    // The expected VFO is looked up among only the first ChannelCount channels of the shipped file
    // for band 49.
    auto shipped = ReadBack(std::filesystem::path(AppDir()) / "Init" / "KZ-307_49.dat");
    auto end = shipped.channels.begin() + shipped.radio.ChannelCount;
    auto vfo = std::find_if(shipped.channels.begin(), end,
                            [](const UFreData& ch) { return ch.ChNum == kChannelVFO; });
    ASSERT_NE(vfo, end);
    EXPECT_EQ(c.channels[0], *vfo);
}

TEST_F(DiffCli, AFileEqualsItself) {
    auto path = NewFromInit("a.dat");
    auto run = Cli({"diff", Q(path), Q(path)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "no differences\n");
}

TEST_F(DiffCli, ShowsTheFirstDifferenceFromAToB) {
    auto a = NewFromInit("a.dat");
    // B differs from A only in the VFO's name.
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[0].ChName.Set("NEWNAME"); });
    auto run = Cli({"diff", Q(a), Q(b), "--first"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_NE(lines[0].find("channel VFO: ChName"), std::string::npos) << lines[0];
    // The stored form names the field as stored and quotes both values, the empty one as "".
    EXPECT_NE(lines[0].find("\"\" -> \"NEWNAME\""), std::string::npos) << lines[0];
}

TEST_F(DiffCli, AllListsEveryDifferenceInStepOrder) {
    auto a = NewFromInit("a.dat");
    // Three changes: two in the VFO channel and one scan setting.
    auto b = Changed(a, "b.dat", [](Configuration& c) {
        c.channels[0].ChName.Set("NEWNAME");
        c.channels[0].BandWidth = 2;
        // The uint8_t cast wraps 255 to 0, which still differs from the original.
        c.radio.Scan.WaitTime = static_cast<uint8_t>(c.radio.Scan.WaitTime + 1);
    });
    auto first = Cli({"diff", Q(a), Q(b), "--first"});
    auto all = Cli({"diff", Q(a), Q(b), "--all"});
    EXPECT_EQ(all.exitCode, 1) << all.err;
    auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 3u) << all.out;
    // --all starts with the line --first prints, then lists the rest in step order.
    EXPECT_EQ(lines[0] + "\n", first.out);
    EXPECT_NE(lines[1].find("BandWidth: 0 -> 2"), std::string::npos) << lines[1];
    // The scan setting is reported as a byte difference rather than by name.
    EXPECT_NE(lines[2].find("byte"), std::string::npos) << lines[2];
}

// A band change is the first thing the change detection looks at.
TEST_F(DiffCli, AnotherBandIsTheFirstDifference) {
    auto a = NewFromInit("a.dat", "4");
    auto b = NewFromInit("b.dat", "49");
    auto run = Cli({"diff", Q(a), Q(b), "--first"});
    EXPECT_EQ(run.exitCode, 1);
    // rfind with position 0 is a starts-with test: the band code line must come first.
    EXPECT_EQ(run.out.rfind("band code: BandCode: 4 -> 49", 0), 0u) << run.out;
}

TEST_F(DiffCli, AMissingFileIsTroubleNotADifference) {
    auto a = NewFromInit("a.dat");
    const std::string absent = "none.dat: not a configuration file: no such file\n";
    // A missing file on either side is exit 2 with nothing on standard output, so a script cannot
    // mistake it for "files differ" (exit 1).
    const std::pair<QStringList, std::string> cases[] = {
        {{"diff", Q(a), Q(dir / "none.dat")}, absent},
        {{"diff", Q(dir / "none.dat"), Q(a)}, absent},
        {{"diff", Q(a)},
         "tevra-cli: diff needs two files\nusage: tevra-cli diff A B [--json] "
         "[--language english|chinese] [--raw | --first]\n"},
    };
    for (const auto& [args, said] : cases) {
        auto run = Cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(" ").toStdString();
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.ends_with(said)) << run.err;
    }
}

// The decoded form: the place as the grid names it and the values as shown,
// with a configuration or an image on either side.
TEST_F(DiffCli, EveryDifferenceAsTheDialogsShowIt) {
    auto a = NewFromInit("a.dat");
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[0].ChName.Set("NEWNAME"); });
    ASSERT_EQ(Cli({"build", Q(a), Q(dir / "a.img")}).exitCode, 0);
    ASSERT_EQ(Cli({"build", Q(b), Q(dir / "b.img")}).exitCode, 0);
    // The decoded form: the grid's section label, the row label, the column name, and "(empty)"
    // for an empty name.
    const std::string line = "CH: VFO: Name: (empty) -> NEWNAME";
    // All four pairings of configuration and built image must give the same decoded line.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{dir / "a.img", dir / "b.img"},
                                   std::pair{a, dir / "b.img"}, std::pair{dir / "a.img", b}}) {
        auto run = Cli({"diff", Q(from), Q(to)});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        auto lines = Lines(run.out);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << from << " " << to << "\n"
            << run.out;
    }
    auto same = Cli({"diff", Q(dir / "b.img"), Q(dir / "b.img")});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "no differences\n");
    auto chinese = Cli({"diff", Q(a), Q(b), "--language", "chinese"});
    // The Chinese form translates section, column and the empty marker, but not the row label or
    // the stored name.
    EXPECT_EQ(chinese.out, "信道: VFO: 信道名称: (空) -> NEWNAME\n");
}

TEST_F(DiffCli, JsonGivesTheSameAsData) {
    auto a = NewFromInit("a.dat");
    // Only TX Power changes, from the shipped value to 2.
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[0].TxPower = 2; });
    auto run = Cli({"diff", Q(a), Q(b), "--json"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Each difference's place, item and values are given as the dialogs show them, such as "High"
    // and "Low" rather than stored numbers.
    for (const char* part : {"\"section\":", "\"channels\"", "\"place\":", "\"VFO\"", "\"item\":",
                             "\"TX Power\"", "\"before\":", "\"High\"", "\"after\":", "\"Low\""})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    auto none = Cli({"diff", Q(a), Q(a), "--json"});
    EXPECT_EQ(none.exitCode, 0);
    // Equal files give an empty JSON array and exit 0.
    EXPECT_NE(none.out.find("[]"), std::string::npos) << none.out;
}

// What a write sends is what the file holds: an image is decoded in the band
// of the configuration beside it (band 0 has another step list).
TEST_F(DiffCli, AConfigurationAndItsOwnImageHaveNone) {
    // Band 0 is included because it decodes with another step list than 4 and 49.
    for (const char* band : {"0", "4", "49"}) {
        auto a = NewFromInit(std::string("band") + band + ".dat", band);
        auto image = dir / (std::string("band") + band + ".img");
        ASSERT_EQ(Cli({"build", Q(a), Q(image)}).exitCode, 0);
        for (const char* language : {"english", "chinese"})
            for (const auto& [from, to] : {std::pair{a, image}, std::pair{image, a}}) {
                auto run = Cli({"diff", Q(from), Q(to), "--language", language});
                EXPECT_EQ(run.exitCode, 0) << band << " " << language << "\n" << run.out;
                EXPECT_EQ(run.out, "no differences\n");
            }
    }
}

// --raw is the stored form of every difference, as --all always was.
TEST_F(DiffCli, RawKeepsTheStoredValues) {
    auto a = NewFromInit("a.dat");
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[0].BandWidth = 2; });
    auto raw = Cli({"diff", Q(a), Q(b), "--raw"});
    EXPECT_EQ(raw.exitCode, 1);
    EXPECT_EQ(raw.out, Cli({"diff", Q(a), Q(b), "--all"}).out);
    // The raw line names the section, the channel and the stored field, with the stored numbers.
    EXPECT_EQ(raw.out, "channels: channel VFO: BandWidth: 0 -> 2\n");
}

// A memory channel is named by the grid's row label: channel number 3 is
// row 2 in every form (it was "channel 3" in the stored form).
TEST_F(DiffCli, ChannelsAreNumberedAsTheGridNumbersThem) {
    auto a = Changed(NewFromInit("init.dat"), "a.dat", [](Configuration& c) {
        // Channel slot 1 becomes a copy of the VFO with ChNum 3, and ChannelCount 2 makes it part
        // of the file.
        c.channels[1] = c.channels[0];
        c.channels[1].ChNum = 3;
        c.radio.ChannelCount = 2;
    });
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[1].ChName.Set("THREE"); });
    auto first = Cli({"diff", Q(a), Q(b), "--first"});
    EXPECT_EQ(first.exitCode, 1);
    // ChNum 3 is labelled as grid row 2 in the stored form too.
    EXPECT_EQ(first.out, "channels: channel 2: ChName: \"\" -> \"THREE\"\n");
    EXPECT_EQ(Cli({"diff", Q(a), Q(b), "--raw"}).out, first.out);
    EXPECT_EQ(Cli({"diff", Q(a), Q(b)}).out, "CH: 2: Name: (empty) -> THREE\n");
}

TEST_F(DiffCli, AnImageOfAnotherSizeIsUnreadable) {
    auto a = NewFromInit("a.dat");
    { std::ofstream(dir / "short.img", std::ios::binary) << "0123"; }
    const std::string shortImage = "short.img: not a 16384-byte image: 4 bytes, not 16384\n";
    // The refusal is the same under --raw and --json, and a missing image is named as one.
    const std::pair<QStringList, std::string> cases[] = {
        {{"diff", Q(a), Q(dir / "short.img")}, shortImage},
        {{"diff", Q(dir / "short.img"), Q(a), "--raw"}, shortImage},
        {{"diff", Q(a), Q(dir / "none.img"), "--json"},
         "none.img: not a 16384-byte image: no such file\n"},
    };
    for (const auto& [args, said] : cases) {
        auto run = Cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(" ").toStdString();
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.ends_with(said)) << run.err;
    }
}

TEST_F(DiffCli, NewRefusesABandOutsideTheList) {
    // Codes outside the list: 8 falls between 7 and 16, 56 is above 55, "x" is no number, and -1
    // is negative. Each must leave no file behind.
    for (const char* band : {"8", "56", "x", "-1"}) {
        auto run = Cli({"new", "--init", "--band", band, Q(dir / "x.dat")});
        EXPECT_EQ(run.exitCode, 2) << band;
        EXPECT_EQ(run.err.rfind("tevra-cli: --band needs a band code of the band list "
                                "(0-7, 16-23, 32-39, 48-55)\n",
                                0),
                  0u)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.dat")) << band;
    }
    // --band with no value fails in the option parser, which prints its own message and then the
    // command's usage.
    auto noValue = Cli({"new", Q(dir / "x.dat"), "--band"});
    EXPECT_EQ(noValue.exitCode, 2);
    EXPECT_EQ(noValue.err,
              "tevra-cli: Missing value after '--band'.\n"
              "usage: tevra-cli new OUT.dat [--init] [--band N]\n");
}

}  // namespace
}  // namespace tevra::testing
