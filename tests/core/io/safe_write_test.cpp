/*
 * Tests for writing files so that a failure leaves the old contents in place. Overlay, Replacement
 * and Creation each describe one FileWrite. WriteFile and WriteFiles apply these descriptions and
 * return an empty result on success, or a failure that names the file and gives a reason. While a
 * ScopedWriteFault or ScopedWriteStop object is alive, it changes how writes behave inside its
 * scope. Each test checks the resulting contents, and most also use Names to confirm that no
 * temporary or intent file is left behind. FileLock is tested as a single-holder lock whose lock
 * file is removed when the holder goes away.
 */
#include "core/io/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "browser_build.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// Copies the characters of s into a byte vector, the form that Overlay and Creation take.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Everything in the folder: a failed write leaves no temporary behind.
std::vector<std::string> Names(const TempDir& dir) {
    // Collects the entry names in the folder and sorts them, so tests can compare against a fixed
    // list whatever order the directory returns.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeWrite, OverlayKeepsALongerFileAndReplacementDoesNot) {
    TempDir dir;
    dir.Write("a.bin", "0123456789");
    // Overlay at offset 2 writes "xy" over bytes 2 and 3, so "0123456789" becomes "01xy456789" and
    // the bytes after the overlay are kept.
    ASSERT_FALSE(WriteFile(Overlay(dir / "a.bin", 2, Bytes("xy"))));
    EXPECT_EQ(dir.Read("a.bin"), "01xy456789");
    // Overlaying a file that does not exist creates it, holding only the given bytes.
    ASSERT_FALSE(WriteFile(Overlay(dir / "b.bin", 0, Bytes("new"))));
    EXPECT_EQ(dir.Read("b.bin"), "new");
    // Replacement drops the old length, so the ten-byte file becomes five bytes.
    ASSERT_FALSE(WriteFile(Replacement(dir / "a.bin", std::string_view("short"))));
    EXPECT_EQ(dir.Read("a.bin"), "short");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.bin", "b.bin"}));
}

// Two writers naming the same new file: the second fails, whether the file
// was there before it began or appeared while it wrote.
TEST(SafeWrite, CreationNeverReplacesAFile) {
    // Skipped in the browser build.
    if (kBrowserBuild) GTEST_SKIP() << "node's file system makes no hard links";
    TempDir dir;
    dir.Write("taken.img", "theirs");
    auto failure = WriteFile(Creation(dir / "taken.img", Bytes("mine")));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "File exists");
    EXPECT_EQ(dir.Read("taken.img"), "theirs");
    {
        // The hook creates the target while the write is in flight and returns false, so the write
        // itself is not made to fail; the failure must come from finding the file already there.
        ScopedWriteFault meanwhile([&](const fs::path&) {
            dir.Write("late.img", "theirs");
            return false;
        });
        failure = WriteFile(Creation(dir / "late.img", Bytes("mine")));
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, dir / "late.img");
    EXPECT_EQ(failure->reason, "File exists");
    EXPECT_EQ(dir.Read("late.img"), "theirs");
    ASSERT_FALSE(WriteFile(Creation(dir / "free.img", Bytes("mine"))));
    EXPECT_EQ(dir.Read("free.img"), "mine");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"free.img", "late.img", "taken.img"}));
}

TEST(SafeWrite, AFailedWriteLeavesTheOldFileAndNamesIt) {
    TempDir dir;
    const std::string old(10000, 'o');
    dir.Write("c.EPM", old);
    // A hook that returns true for every path makes the write fail, and the failure is reported as
    // "No space left on device".
    ScopedWriteFault fault([](const fs::path&) { return true; });
    auto failure = WriteFile(Replacement(dir / "c.EPM", std::string(20000, 'n')));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, dir / "c.EPM");
    EXPECT_EQ(failure->reason, "No space left on device");
    EXPECT_EQ(dir.Read("c.EPM"), old);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"c.EPM"});
}

TEST(SafeWrite, ASetIsWrittenWholeOrNotAtAll) {
    TempDir dir;
    dir.Write("x.dat", "old dat");
    dir.Write("x.fre", "old fre");
    const std::vector<FileWrite> pair = {Overlay(dir / "x.dat", 0, Bytes("NEW")),
                                         Overlay(dir / "x.fre", 0, Bytes("NEW"))};
    {
        // Only the .fre write fails, yet x.dat, which comes first in the set, must also keep its
        // old contents.
        ScopedWriteFault fault([](const fs::path& f) { return f.extension() == ".fre"; });
        auto failure = WriteFiles(pair);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, dir / "x.fre");
    }
    EXPECT_EQ(dir.Read("x.dat"), "old dat");
    EXPECT_EQ(dir.Read("x.fre"), "old fre");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"x.dat", "x.fre"}));
    // With no fault, both overlays land: "NEW" replaces the first three bytes of "old dat", giving
    // "NEW dat".
    ASSERT_FALSE(WriteFiles(pair));
    EXPECT_EQ(dir.Read("x.dat"), "NEW dat");
    EXPECT_EQ(dir.Read("x.fre"), "NEW fre");
}

TEST(SafeWrite, KeepsTheOldPermissionsAndGivesNewFilesTheirMode) {
    TempDir dir;
    dir.Write("p.ini", "a");
    // Sets the mode 0640 that the replacement must keep.
    fs::permissions(dir / "p.ini", fs::perms(0640));
    ASSERT_FALSE(WriteFile(Replacement(dir / "p.ini", std::string_view("b"))));
    EXPECT_EQ(Mode(dir / "p.ini"), 0640u);
    auto secret = Replacement(dir / "s.img", std::string_view("pw"));
    // newMode applies only to a file the write creates; s.img does not exist beforehand.
    secret.newMode = 0600;
    ASSERT_FALSE(WriteFile(secret));
    EXPECT_EQ(Mode(dir / "s.img"), 0600u);
}

TEST(SafeWrite, FollowsASymbolicLink) {
    TempDir dir;
    dir.Write("real.cb", "old");
    fs::create_symlink("real.cb", dir / "link.cb");
    ASSERT_FALSE(WriteFile(Replacement(dir / "link.cb", std::string_view("new"))));
    // The link stays a link, and the new contents go to its target.
    EXPECT_TRUE(fs::is_symlink(dir / "link.cb"));
    EXPECT_EQ(dir.Read("real.cb"), "new");
}

TEST(SafeWrite, RefusesWhatIsNotARegularFileOrAFolderThatIsMissing) {
    if (kBrowserBuild) GTEST_SKIP() << "node's file system has no FIFOs";
    TempDir dir;
    fs::create_directory(dir / "folder.dat");
    ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
    // Covers a directory, a FIFO and a path whose parent folder is missing; each must fail, and
    // the failure must name that path.
    for (const char* name : {"folder.dat", "fifo.dat", "none/x.dat"}) {
        auto failure = WriteFile(Replacement(dir / name, std::string_view("x")));
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(failure->file, dir / name);
        EXPECT_FALSE(failure->reason.empty());
    }
    // Neither a temporary nor the missing folder "none" is left behind.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"fifo.dat", "folder.dat"}));
}

// What a killed write leaves (its temporaries and intent file) goes with the
// next write of those names; a temporary whose writer still runs (locked),
// and the user's own files of similar names, stay.
TEST(SafeWrite, TheNextWriteRemovesOnlyWhatAKilledWriteLeft) {
    if (kBrowserBuild) GTEST_SKIP() << "node sees no other process, live or gone";
    TempDir dir;
    const std::vector<FileWrite> pair = {Replacement(dir / "k.dat", std::string_view("dat")),
                                         Replacement(dir / "k.fre", std::string_view("fre"))};
    {
        // With the stop in scope, WriteFiles reports a failure and leaves the leftovers counted
        // below.
        ScopedWriteStop stop(0);
        ASSERT_TRUE(WriteFiles(pair));
    }
    EXPECT_EQ(Names(dir).size(), 3u);  // two temporaries and the intent file
    // User files whose names resemble temporaries must survive the cleanup.
    for (const char* own : {"k.dat.tmp", ".k.dat.tmp", ".k.dat.tmp12x", ".k.dat.tmpold", "k.dat~"})
        dir.Write(own, "mine");
    // Holding an exclusive flock on this file makes it look like a temporary whose writer is still
    // running, so it must be kept.
    dir.Write(".k.fre.tmp777", "running");
    const int running = ::open((dir / ".k.fre.tmp777").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    ASSERT_FALSE(WriteFiles(pair));
    ::close(running);
    // The three leftovers of the stopped write are gone, while both targets now exist and every
    // user file remains.
    EXPECT_EQ(Names(dir),
              (std::vector<std::string>{".k.dat.tmp", ".k.dat.tmp12x", ".k.dat.tmpold",
                                        ".k.fre.tmp777", "k.dat", "k.dat.tmp", "k.dat~", "k.fre"}));
    EXPECT_EQ(dir.Read("k.fre"), "fre");
}

// Links planted at temporary names are neither written through nor removed.
TEST(SafeWrite, LinksAtTemporaryNamesAreNeitherFollowedNorRemoved) {
    TempDir dir;
    dir.Write("victim", "mine");
    for (int i = 0; i < 100; ++i)
        fs::create_symlink("victim", dir / (".t.csv.tmp" + std::to_string(i)));
    ASSERT_FALSE(WriteFile(Replacement(dir / "t.csv", std::string_view("new"))));
    EXPECT_EQ(dir.Read("victim"), "mine");
    EXPECT_EQ(dir.Read("t.csv"), "new");
    // The planted links are still present after the write.
    EXPECT_TRUE(fs::is_symlink(dir / ".t.csv.tmp0"));
}

// One holder at a time; the lock file goes with its holder, and a link or
// a missing folder is no lock.
TEST(FileLock, OneHolderAtATime) {
    if (kBrowserBuild) GTEST_SKIP() << "node's file system has no file locks";
    TempDir dir;
    {
        FileLock first(dir / "r.csv.lock");
        ASSERT_TRUE(first.Held()) << first.Error();
        FileLock second(dir / "r.csv.lock");
        EXPECT_FALSE(second.Held());
        // InUse tells the second lock apart from a lock that failed for another reason.
        EXPECT_TRUE(second.InUse());
    }
    // Destroying the holder removes the lock file, leaving the folder empty.
    EXPECT_TRUE(Names(dir).empty());
    EXPECT_TRUE(FileLock(dir / "r.csv.lock").Held());
    // The link points at a name that does not exist.
    fs::create_symlink(dir / "elsewhere", dir / "link.lock");
    for (const char* name : {"link.lock", "missing/r.csv.lock"}) {
        FileLock lock(dir / name);
        EXPECT_FALSE(lock.Held()) << name;
        EXPECT_FALSE(lock.InUse()) << name;
        EXPECT_FALSE(lock.Error().empty()) << name;
    }
    // Locking through the link must not create its target.
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace tevra::testing
