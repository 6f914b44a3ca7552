// tevra-cli new --init and diff: configurations from the shipped initial
// files, compared as the change detection compares them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "core/data/files/config_file.h"
#include "core/data/files/initial_files.h"
#include "core/data/sections/band.h"
#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Configuration ReadBack(const std::filesystem::path& path) {
    Configuration c;
    EXPECT_TRUE(ReadConfigurationFile(path, c.radio));
    ReadChannelFile(ChannelFileName(path.string()), c.channels, c.radio.ChannelCount);
    return c;
}

void WriteBack(const std::filesystem::path& path, const Configuration& c) {
    ASSERT_TRUE(WriteConfigurationFile(path, c.radio));
    ASSERT_TRUE(WriteChannelFile(ChannelFileName(path.string()), c.channels, c.radio.ChannelCount));
}

class DiffCli : public ::testing::Test {
protected:
    // A configuration from the initial file of band 4, saved as `name`.
    std::filesystem::path NewFromInit(const std::string& name, const char* band = "4") {
        auto path = dir / name;
        auto run = Cli({"new", "--init", "--band", band, Q(path)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return path;
    }
    // A copy of `from` with `change` applied.
    template <class F>
    std::filesystem::path Changed(const std::filesystem::path& from, const std::string& name,
                                  F change) {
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
    EXPECT_EQ(c.radio.ModelCode, 49);
    // The shipped settings keep FactoryFres 0: the VFO is all that stays.
    ASSERT_EQ(c.radio.ChannelCount, 1);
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
    auto b = Changed(a, "b.dat", [](Configuration& c) { c.channels[0].ChName.Set("NEWNAME"); });
    auto run = Cli({"diff", Q(a), Q(b)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_NE(lines[0].find("channel 203: ChName"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"\" -> \"NEWNAME\""), std::string::npos) << lines[0];
}

TEST_F(DiffCli, AllListsEveryDifferenceInStepOrder) {
    auto a = NewFromInit("a.dat");
    auto b = Changed(a, "b.dat", [](Configuration& c) {
        c.channels[0].ChName.Set("NEWNAME");
        c.channels[0].BandWidth = 2;
        c.radio.Scan.WaitTime = static_cast<uint8_t>(c.radio.Scan.WaitTime + 1);
    });
    auto first = Cli({"diff", Q(a), Q(b)});
    auto all = Cli({"diff", Q(a), Q(b), "--all"});
    EXPECT_EQ(all.exitCode, 1) << all.err;
    auto lines = Lines(all.out);
    ASSERT_EQ(lines.size(), 3u) << all.out;
    EXPECT_EQ(lines[0] + "\n", first.out);
    EXPECT_NE(lines[1].find("BandWidth: 0 -> 2"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("byte"), std::string::npos) << lines[2];
}

// A band change is the first thing the change detection looks at.
TEST_F(DiffCli, AnotherBandIsTheFirstDifference) {
    auto a = NewFromInit("a.dat", "4");
    auto b = NewFromInit("b.dat", "49");
    auto run = Cli({"diff", Q(a), Q(b)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("band code: BandCode: 4 -> 49", 0), 0u) << run.out;
}

TEST_F(DiffCli, AMissingFileIsTroubleNotADifference) {
    auto a = NewFromInit("a.dat");
    for (const auto& args :
         {QStringList{"diff", Q(a), Q(dir / "none.dat")},
          QStringList{"diff", Q(dir / "none.dat"), Q(a)}, QStringList{"diff", Q(a)}}) {
        auto run = Cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(" ").toStdString();
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(run.err.empty());
    }
    auto missing = Cli({"diff", Q(a), Q(dir / "none.dat")});
    EXPECT_NE(missing.err.find("none.dat"), std::string::npos) << missing.err;
}

TEST_F(DiffCli, NewRefusesABandOutsideTheList) {
    for (const char* band : {"8", "56", "x", "-1"}) {
        auto run = Cli({"new", "--init", "--band", band, Q(dir / "x.dat")});
        EXPECT_NE(run.exitCode, 0) << band;
        EXPECT_NE(run.err.find("--band"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.dat")) << band;
    }
    auto noValue = Cli({"new", Q(dir / "x.dat"), "--band"});
    EXPECT_NE(noValue.exitCode, 0);
}

}  // namespace
}  // namespace tevra::testing
