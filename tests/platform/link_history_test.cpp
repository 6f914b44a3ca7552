/*
 * Checks that a history entry survives being written as one line and read back, and that lines
 * naming no entry are refused. Reading a file skips damaged lines and reports their numbers while
 * later appends still begin on a line of their own. The log's folder and file are private to the
 * user, and a missing, empty or unreadable file is told apart from a damaged one. Appending
 * refuses anything but a plain file, a backup counts as gone only when its named file is missing,
 * and the SHA-256 hex is checked against known inputs.
 */
#include "platform/link_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/temp_dir.h"
#include "without_root.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// Every field is filled, with a quote and a backslash in the dealer and a CR LF inside the
// message, so the round trip has to escape all of them.
HistoryEntry WriteEntry() {
    HistoryEntry e;
    e.time = "2026-12-14T04:20:05.114Z";
    e.operation = "write";
    e.port = "/dev/ttyUSB0";
    e.model = "KZ-307";
    e.version = "V300";
    e.band = 4;
    e.serial = "SN-0042";
    e.dealer = "D\"17\\";
    e.sha256 = std::string(64, 'a');
    e.configuration = "/home/u/fleet.dat";
    e.backup = "/home/u/.local/share/tevra/backups/20261214T042001.925Z-write.img";
    e.result = "failed";
    e.message = "Writing data to the radio failed.\r\nThe radio did not answer.";
    e.verified = true;
    return e;
}

TEST(LinkHistory, EntryComesBackFromItsLine) {
    const auto entry = WriteEntry();
    const auto line = HistoryLine(entry);
    // Each entry must stay on one line of the file, or reading line by line would split it.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(ParseHistoryLine(line), entry);
    // An entry with only time, operation and result must come back with its other fields still
    // empty.
    HistoryEntry bare;
    bare.time = "2026-12-14T00:00:00.000Z";
    bare.operation = "info";
    bare.result = "done";
    EXPECT_EQ(ParseHistoryLine(HistoryLine(bare)), bare);
}

TEST(LinkHistory, LinesThatNameNoEntryAreRefused) {
    const char* lines[] = {
        "",
        "not json",
        "[1,2]",
        R"({"time":"2026-12-14T00:00:00Z","operation":"read")",  // cut mid-line
        R"({"operation":"read","result":"done"})",               // no time
        R"({"time":"2026-12-14T00:00:00Z","result":"done"})",    // no operation
        R"({"time":"2026-12-14T00:00:00Z","operation":"read","serial":7})",
    };
    // A serial given as a number is refused as well, so a field of the wrong type spoils the whole
    // line.
    for (const char* line : lines) EXPECT_FALSE(ParseHistoryLine(line)) << line;
}

// A writer that died mid-line leaves a damaged line; the next entry still
// starts on a line of its own and everything else is read.
TEST(LinkHistory, DamagedLineIsSkippedAndAppendingGoesOn) {
    TempDir dir;
    const auto file = dir / "backups" / "history.jsonl";
    auto first = WriteEntry();
    // AppendHistory converts to false when the append worked.
    ASSERT_FALSE(AppendHistory(file, first));
    const auto cut = HistoryLine(first).substr(0, 40);
    // A line cut to 40 bytes with no newline, as a writer that died would leave it.
    std::ofstream(file, std::ios::app) << cut;
    auto second = WriteEntry();
    second.operation = "read";
    ASSERT_FALSE(AppendHistory(file, second));
    // A garbage line and then a blank line.
    std::ofstream(file, std::ios::app) << "garbage\n\n";
    auto third = WriteEntry();
    third.operation = "restore";
    ASSERT_FALSE(AppendHistory(file, third));

    const auto read = ReadHistory(file);
    EXPECT_TRUE(read.failure.empty());
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0], first);
    EXPECT_EQ(read.entries[1], second);
    EXPECT_EQ(read.entries[2], third);
    // The file reads first, cut, second, garbage, blank, third; numbered from 1 the damaged lines
    // are 2 and 4, and the blank line is skipped without being counted.
    EXPECT_EQ(read.damagedLines, (std::vector<int>{2, 4}));
}

TEST(LinkHistory, FolderAndFileAreTheUsersAlone) {
    TempDir dir;
    const auto file = dir / "data" / "backups" / "history.jsonl";
    ASSERT_FALSE(AppendHistory(file, WriteEntry()));
    // The folders that appending creates get 0700 and the file 0600.
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    EXPECT_EQ(Mode(file), 0600u);
}

TEST(LinkHistory, MissingEmptyAndUnreadableFiles) {
    TempDir dir;
    auto missing = ReadHistory(dir / "none.jsonl");
    // A file that does not exist is no failure, just an empty history.
    EXPECT_TRUE(missing.entries.empty() && missing.damagedLines.empty() && missing.failure.empty());
    dir.Write("empty.jsonl", "");
    auto empty = ReadHistory(dir / "empty.jsonl");
    EXPECT_TRUE(empty.entries.empty() && empty.failure.empty());
    dir.Write("closed.jsonl", HistoryLine(WriteEntry()) + "\n");
    fs::permissions(dir / "closed.jsonl", fs::perms::none);
    // Root ignores permission bits, so the unreadable case is only checked without root.
    if (!RunWithoutRoot([&] {
            auto closed = ReadHistory(dir / "closed.jsonl");
            EXPECT_FALSE(closed.failure.empty());
            EXPECT_TRUE(closed.entries.empty());
        }))
        GTEST_SKIP() << "no user namespace for root";
}

// An entry whose file pruning removed stays, with its backup gone.
TEST(LinkHistory, BackupIsGoneWhenItsFileIs) {
    TempDir dir;
    dir.Write("kept.img", "x");
    HistoryEntry e = WriteEntry();
    e.backup = (dir / "kept.img").string();
    EXPECT_FALSE(BackupGone(e));
    e.backup = (dir / "pruned.img").string();
    EXPECT_TRUE(BackupGone(e));
    e.backup.clear();
    // An entry with no backup named has nothing that could be gone.
    EXPECT_FALSE(BackupGone(e));
}

TEST(LinkHistory, AppendRefusesALinkAndAnythingButAFile) {
    TempDir dir;
    dir.Write("target.jsonl", "");
    fs::create_symlink(dir / "target.jsonl", dir / "link.jsonl");
    fs::create_directory(dir / "folder.jsonl");
    EXPECT_TRUE(AppendLine(dir / "link.jsonl", "{}"));
    EXPECT_TRUE(AppendLine(dir / "folder.jsonl", "{}"));
    // Both appends report a failure, and the link's target stays empty, so the link was not
    // followed.
    EXPECT_EQ(fs::file_size(dir / "target.jsonl"), 0u);
}

TEST(LinkHistory, Sha256OfKnownTexts) {
    const std::string abc = "abc";
    // The standard SHA-256 values for "abc" and for empty input.
    EXPECT_EQ(Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace tevra::testing
