// tevra-cli export-epm: the file the export dialog writes, from a saved configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/temp_dir.h"
#include "e2e/cli_run.h"

namespace tevra::testing {
namespace {

TEST(ExportEpmCli, WritesMarksOfTheChosenSectionsAndTheImage) {
    TempDir dir;
    ASSERT_EQ(Cli({"new", Q(dir / "c.dat")}).exitCode, 0);
    auto run = Cli({"export-epm", Q(dir / "c.dat"), Q(dir / "c.EPM"), "--sections", "scan,alert"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string text = dir.Read("c.EPM");
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 1u + 1024u + 16384u);  // a new configuration has no memory channel
    EXPECT_EQ(text.substr(0, 5), "0,9\r\n");
    // Marks follow the first line: block 0x10 (channel bitmaps), 0x3A (alert), 0x3B (scan).
    std::string marks = text.substr(5, 3 * 1024);
    for (int b : {0x10, 0x3A, 0x3B}) EXPECT_EQ(marks.substr(3 * b, 1), "1") << b;
    EXPECT_EQ(marks.substr(3 * 0x21, 1), "0");  // options not chosen
}

TEST(ExportEpmCli, RefusesAnUnknownSectionAndAnUnwritableFile) {
    TempDir dir;
    ASSERT_EQ(Cli({"new", Q(dir / "c.dat")}).exitCode, 0);
    auto unknown = Cli({"export-epm", Q(dir / "c.dat"), Q(dir / "c.EPM"), "--sections", "tone9"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err,
              "tevra-cli: unknown section \"tone9\"\nusage: tevra-cli export-epm CONF.dat "
              "OUT.EPM [--sections channels,options,dtmf,2tone,5tone,alert,book,scan]\n");
    auto unwritable = Cli({"export-epm", Q(dir / "c.dat"), Q(dir / "none" / "c.EPM")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_EQ(unwritable.err, "tevra-cli: cannot write " + (dir / "none" / "c.EPM").string() +
                                  ": No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "c.EPM"));
}

}  // namespace
}  // namespace tevra::testing
