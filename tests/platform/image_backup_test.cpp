#include "platform/image_backup.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

const std::array<uint8_t, 16384> kImage = [] {
    std::array<uint8_t, 16384> image{};
    image.fill(0x5A);
    return image;
}();

// An image holds the radio's password: only its owner may read it.
TEST(ImageBackup, FolderAndFilesAreTheUsersAlone) {
    TempDir dir;
    BackupFolder backups(dir / "data" / "backups");
    backups.Keep(kImage, "read");
    ASSERT_FALSE(backups.LastFile().empty());
    EXPECT_EQ(Mode(dir / "data" / "backups"), 0700u);
    EXPECT_EQ(Mode(backups.LastFile()), 0600u);
    EXPECT_EQ(fs::file_size(backups.LastFile()), 16384u);
}

TEST(ImageBackup, KeepsOnlyTheNewestAndNothingElseIsRemoved) {
    TempDir dir;
    const auto folder = dir / "backups";
    for (const char* old : {"20200101-000000-000-read.img", "20200101-000000-001-write.img",
                            "20200102-120000-000-read.img", "notes.txt", "20190101-x-read.img"})
        dir.Write("backups/" + std::string(old), "old");
    BackupFolder backups(folder, 2);
    backups.Keep(kImage, "write");
    ASSERT_FALSE(backups.LastFile().empty());
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{"20190101-x-read.img", "20200102-120000-000-read.img",
                                        backups.LastFile().filename().string(), "notes.txt"}));
}

// Names are UTC, and pruning goes by the time in the name, so a clock that
// was set back (or a changed time zone) never costs the new backup, though
// it is the oldest by name; backups named in local time by earlier versions
// count by their time.
TEST(ImageBackup, PrunesByTheTimeInTheNameButNeverTheNewOne) {
    TempDir dir;
    const auto folder = dir / "backups";
    for (const char* old :
         {"29990101T000000.000Z-read.img", "29980101-000000-000-write.img",
          "20200101T000000.000Z-read.img", "20100101-000000-000-read.img", "notes.txt"})
        dir.Write("backups/" + std::string(old), "old");
    BackupFolder backups(folder, 3);
    backups.Keep(kImage, "read");
    const auto made = backups.LastFile().filename().string();
    EXPECT_TRUE(std::regex_match(made, std::regex(R"(\d{8}T\d{6}\.\d{3}Z-read\.img)"))) << made;
    std::vector<std::string> kept = {"29980101-000000-000-write.img",
                                     "29990101T000000.000Z-read.img", made, "notes.txt"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(folder), kept);
}

// A fleet's ports share what none of them prunes: the backups its report
// names and each one any of them made.
TEST(ImageBackup, SparedBackupsAreNeverPruned) {
    TempDir dir;
    const auto folder = dir / "backups";
    for (const char* old : {"20200101T000000.000Z-read.img", "20200102T000000.000Z-read.img"})
        dir.Write("backups/" + std::string(old), "old");
    std::set<fs::path> spared{folder / "20200101T000000.000Z-read.img"};
    BackupFolder one(folder, 2);
    BackupFolder two(folder, 2);
    std::vector<std::string> kept{"20200101T000000.000Z-read.img"};
    for (auto* port : {&one, &two, &one, &two}) {
        port->Spare(&spared);
        port->Keep(kImage, "read");
        ASSERT_FALSE(port->LastFile().empty());
        kept.push_back(port->LastFile().filename().string());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // names by the millisecond
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(folder), kept);
    EXPECT_EQ(spared.size(), 5u);
}

// Two programs keeping a backup in the same millisecond: each keeps its own
// file, and neither replaces the other's.
TEST(ImageBackup, TwoBackupsOfOneMillisecondKeepTheirOwnFiles) {
    TempDir dir;
    const auto folder = dir / "backups";
    auto sameMillisecond = [] { return qint64{1797208572123}; };
    BackupFolder radioA(folder, 100, sameMillisecond);
    BackupFolder radioB(folder, 100, sameMillisecond);
    auto imageB = kImage;
    imageB.fill(0xB0);
    radioA.Keep(kImage, "write");
    radioB.Keep(imageB, "write");
    EXPECT_EQ(radioA.LastFile().filename(), "20261214T003612.123Z-write.img");
    EXPECT_EQ(radioB.LastFile().filename(), "20261214T003612.124Z-write.img");
    EXPECT_EQ(dir.Read("backups/20261214T003612.123Z-write.img"),
              std::string(16384, static_cast<char>(0x5A)));
    EXPECT_EQ(dir.Read("backups/20261214T003612.124Z-write.img"),
              std::string(16384, static_cast<char>(0xB0)));
    EXPECT_EQ(Names(folder).size(), 2u);
}

TEST(ImageBackup, AFailureIsReportedAndLeavesNoEmptyFile) {
    TempDir dir;
    dir.Write("backups", "a file where the folder should be");
    BackupFolder backups(dir / "backups");
    std::vector<WriteFailure> reported;
    backups.OnFailure([&](const WriteFailure& f) { reported.push_back(f); });
    backups.Keep(kImage, "read");
    EXPECT_TRUE(backups.LastFile().empty());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].file, dir / "backups");

    TempDir full;
    BackupFolder onFullDisk(full / "backups");
    onFullDisk.OnFailure([&](const WriteFailure& f) { reported.push_back(f); });
    ScopedWriteFault fault([](const fs::path&) { return true; });
    onFullDisk.Keep(kImage, "read");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1].reason, "No space left on device");
    EXPECT_TRUE(Names(full / "backups").empty());
}

}  // namespace
}  // namespace tevra::testing
