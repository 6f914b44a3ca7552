/*
 * Saves and opens a configuration as a pair of files: a data file, and a channel file whose name
 * ChannelFileName derives from it. The tests check file sizes, byte-for-byte round trips, how an
 * open treats bad or short files, what a failed save leaves behind, and how an open recovers a
 * save that stopped between its renames. Each test starts from the FilesTest workspace in a
 * temporary folder. It saves through SaveConfiguration and usually reads back through
 * OpenConfiguration into a fresh Workspace. The ScriptedPrompt records every question, so tests
 * clear it before the step whose messages they count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/data/files/change_detection.h"
#include "core/io/safe_write.h"
#include "files_fixture.h"
#include "without_root.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

using ConfigurationFileTest = FilesTest;

// The last three characters become "fre" whatever they were. So "config.data" loses "ata" and
// gives "config.dfre", an upper-case "DAT" still gives lower-case "fre", and a two-character name
// becomes just "fre".
TEST(ChannelFileName, ReplacesTheLastThreeCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"radio.dat", "radio.fre"},
        {"config.data", "config.dfre"},
        {"C:\\radio\\a.dat", "C:\\radio\\a.fre"},
        {"x.DAT", "x.fre"},
        {"ab", "fre"},
    };
    // Streaming the input name into the failure message shows which case failed.
    for (const auto& [dat, fre] : cases) EXPECT_EQ(ChannelFileName(dat), fre) << dat;
}

TEST_F(ConfigurationFileTest, ChannelFileKeepsItsLengthWhenChannelsAreDeleted) {
    // Three channel records take 324 bytes below, so each record in the channel file is 324 / 3 =
    // 108 bytes.
    SetWorkingChannels({1, 2, 203});
    ws.files.DataFileName = PathOf("x.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    // 8596 is the data file size that every save in these tests writes, whatever the channel
    // count.
    EXPECT_EQ(fs::file_size(dir / "x.dat"), 8596u);
    EXPECT_EQ(fs::file_size(dir / "x.fre"), 324u);

    // After the count drops to 2, the channel file stays at 324 bytes with a stale third record.
    // The open below still reports 2, the count held in the data file.
    ws.working.radio.ChannelCount = 2;
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_EQ(fs::file_size(dir / "x.fre"), 324u);

    // A fresh workspace that shares only the program paths shows that the values come from disk,
    // not from ws.
    Workspace other;
    other.paths = ws.paths;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("x.dat"), prompt));
    EXPECT_EQ(other.working.radio.ChannelCount, 2);
    EXPECT_FALSE(other.files.Untitled);
    EXPECT_EQ(other.files.DataFileName, PathOf("x.dat"));
}

TEST_F(ConfigurationFileTest, SavingDoesNotShortenALongerFile) {
    // A 9000-byte file already has the name. The save writes its 8596 bytes over the start and
    // keeps the rest, so 9000 - 8596 = 404 trailing 'z' bytes remain.
    dir.Write("long.dat", std::string(9000, 'z'));
    ws.files.DataFileName = PathOf("long.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_EQ(fs::file_size(dir / "long.dat"), 9000u);
    EXPECT_EQ(dir.Read("long.dat").substr(8596), std::string(404, 'z'));
}

TEST_F(ConfigurationFileTest, OpeningMakesTheBandOfTheFileCurrent) {
    // Band 2 differs from the fresh workspace's band 4 checked below, so the open has to switch
    // both the band and the radio's ModelCode to the file's value.
    ws.state.BandCode = 2;
    ws.files.DataFileName = PathOf("band2.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));

    Workspace other;
    ASSERT_EQ(other.state.BandCode, 4);
    ASSERT_TRUE(OpenConfiguration(other, PathOf("band2.dat"), prompt));
    EXPECT_EQ(other.state.BandCode, 2);
    EXPECT_EQ(other.working.radio.ModelCode, 2);
}

// Every byte of a fully populated configuration survives save and open.
TEST_F(ConfigurationFileTest, RoundTripKeepsEveryByte) {
    // Every channel slot is filled and every radio byte comes from seed 7, so a field that the
    // save or the open drops or reorders would change the packed bytes.
    ws.working.radio = RadioFromBytes(7, 2, kChannelSlots);
    for (std::size_t k = 0; k < kChannelSlots; ++k)
        ws.working.channels[k] = ChannelFromBytes(static_cast<int16_t>(k + 1), 100 + k);
    ws.state.BandCode = 2;
    // The expected file contents are packed straight from the working data before the save.
    const auto radioBytes = PackRadioData(ws.working.radio);
    ByteWriter channelBytes;
    for (const auto& ch : ws.working.channels) Pack(channelBytes, ch);

    ws.files.DataFileName = PathOf("full.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto dat = dir.Read("full.dat");
    const auto fre = dir.Read("full.fre");
    EXPECT_EQ(dat, std::string(radioBytes.begin(), radioBytes.end()));
    EXPECT_EQ(fre, std::string(channelBytes.Data().begin(), channelBytes.Data().end()));

    Workspace other;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("full.dat"), prompt));
    EXPECT_EQ(PackRadioData(other.working.radio), radioBytes);
    ByteWriter reread;
    for (const auto& ch : other.working.channels) Pack(reread, ch);
    EXPECT_EQ(reread.Data(), channelBytes.Data());
    // Once the open is done, working and snapshot agree, so the fresh workspace counts as
    // unmodified.
    EXPECT_FALSE(IsModified(other));
}

// One bad input for the open: the file name, and what to create under it.
struct BadFile {
    const char* name;
    int size;  // -1: no file; -2: a directory
};

class OpenBadFileTest : public FilesTest, public ::testing::WithParamInterface<BadFile> {};

// A file that cannot be read whole shows the file error and changes nothing.
TEST_P(OpenBadFileTest, KeepsEverythingAsItWas) {
    const auto& bad = GetParam();
    auto path = PathOf(bad.name);
    // The cases are a missing file, a directory, an empty file and a file of 8595 bytes, one short
    // of the 8596 a save writes; none of them can be read whole.
    if (bad.size == -2)
        fs::create_directory(path);
    else if (bad.size >= 0)
        dir.Write(bad.name, std::string(static_cast<std::size_t>(bad.size), '\x01'));

    // A saved pair plus one unsaved change gives state that a failed open must leave alone, down
    // to the modified flag and the current file name.
    SetWorkingChannels({5, 203});
    ws.files.DataFileName = PathOf("before.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    ws.working.radio.OptionTail[0] = 9;  // an unsaved change
    const auto working = PackRadioData(ws.working.radio);
    const auto snapshot = PackRadioData(ws.snapshot.radio);
    const auto snapshotChannel = Packed(ws.snapshot.channels[0]);
    // Cleared so that the count below covers only the failed open's messages.
    prompt.asked.clear();

    EXPECT_FALSE(OpenConfiguration(ws, path, prompt));
    // Exactly one message, the plain file error with an OK button.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, MessageText(Msg::FileError, 1));
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::Ok);
    EXPECT_EQ(PackRadioData(ws.working.radio), working);
    EXPECT_EQ(PackRadioData(ws.snapshot.radio), snapshot);
    EXPECT_EQ(Packed(ws.snapshot.channels[0]), snapshotChannel);
    EXPECT_EQ(ws.files.DataFileName, PathOf("before.dat"));
    EXPECT_FALSE(ws.files.Untitled);
    EXPECT_TRUE(IsModified(ws));
}

INSTANTIATE_TEST_SUITE_P(Files, OpenBadFileTest,
                         ::testing::Values(BadFile{"missing.dat", -1}, BadFile{"empty.dat", 0},
                                           BadFile{"short.dat", 8595}, BadFile{"folder.dat", -2}),
                         CaseNames());

// A channel file length, and the channel count an open should report for it.
struct ShortChannelFile {
    int bytes;  // -1: no channel file
    int expectedCount;
};

// Gives readable parameter names in test output: the byte count, or "no channel file" for -1.
void PrintTo(const ShortChannelFile& c, std::ostream* os) {
    if (c.bytes < 0)
        *os << "no channel file";
    else
        *os << c.bytes << " bytes";
}

class ShortChannelFileTest : public FilesTest,
                             public ::testing::WithParamInterface<ShortChannelFile> {};

TEST_P(ShortChannelFileTest, CountBecomesTheWholeRecordsThere) {
    SetWorkingChannels({1, 2, 203});
    ws.files.DataFileName = PathOf("c.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto fre = dir / "c.fre";
    // After a three-channel save, the .fre file is removed or cut to the byte length under test.
    if (GetParam().bytes < 0)
        fs::remove(fre);
    else
        fs::resize_file(fre, static_cast<std::uintmax_t>(GetParam().bytes));

    Workspace other;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("c.dat"), prompt));
    // Only whole 108-byte records count. 107 bytes give 0, 270 give 2 (270 / 108 = 2.5), 324 give
    // 3, and a missing or empty file gives 0. Working and snapshot both take that count, and the
    // records that are there match the saved ones.
    EXPECT_EQ(other.working.radio.ChannelCount, GetParam().expectedCount);
    EXPECT_EQ(other.snapshot.radio.ChannelCount, GetParam().expectedCount);
    for (int k = 0; k < GetParam().expectedCount; ++k)
        EXPECT_EQ(Packed(other.working.channels[static_cast<std::size_t>(k)]),
                  Packed(ws.working.channels[static_cast<std::size_t>(k)]));
}

INSTANTIATE_TEST_SUITE_P(Files, ShortChannelFileTest,
                         ::testing::Values(ShortChannelFile{-1, 0}, ShortChannelFile{0, 0},
                                           ShortChannelFile{107, 0}, ShortChannelFile{270, 2},
                                           ShortChannelFile{324, 3}),
                         CaseNames());

TEST_F(ConfigurationFileTest, ChannelCountOutOfRangeInTheFileIsBounded) {
    ws.files.DataFileName = PathOf("odd.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    auto bytes = dir.Read("odd.dat");
    // A negative count and one far past the slots are each written little-endian into the two
    // bytes at offset 6791, which this test treats as the stored channel count. Each open must
    // still succeed with a count between 0 and 1.
    for (int16_t count : {int16_t{-5}, int16_t{30000}}) {
        bytes[6791] = static_cast<char>(count & 0xFF);
        bytes[6792] = static_cast<char>((count >> 8) & 0xFF);
        dir.Write("odd.dat", bytes);
        Workspace other;
        ASSERT_TRUE(OpenConfiguration(other, PathOf("odd.dat"), prompt));
        EXPECT_GE(other.working.radio.ChannelCount, 0);
        EXPECT_LE(other.working.radio.ChannelCount, 1);
    }
}

// A save that fails shows the file error naming the file that failed and
// leaves the configuration counted as modified, so its changes are still
// offered for saving.
class SaveFailureTest : public FilesTest {
protected:
    // Makes one unsaved change and runs a save that is expected to fail. It then checks the single
    // message: the file error text, a CRLF, the failing path and ": ", followed by whatever the
    // save appends. The untitled flag must stay as it was.
    void ExpectFailedSave(const std::string& failing) {
        ws.working.radio.OptionTail[0] = 7;
        ASSERT_TRUE(IsModified(ws));
        const bool untitled = ws.files.Untitled;
        prompt.asked.clear();
        EXPECT_FALSE(SaveConfiguration(ws, prompt));
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_TRUE(prompt.asked[0].text.starts_with(MessageText(Msg::FileError, 1) + "\r\n" +
                                                     failing + ": "))
            << prompt.asked[0].text;
        EXPECT_EQ(ws.files.Untitled, untitled);
        EXPECT_TRUE(IsModified(ws));
    }
};

TEST_F(SaveFailureTest, DirectoryAsFileName) {
    // A directory where the data file should go makes the write of the data file fail.
    fs::create_directory(dir / "folder.dat");
    ws.files.DataFileName = PathOf("folder.dat");
    ExpectFailedSave(PathOf("folder.dat"));
}

TEST_F(SaveFailureTest, ChannelFileCannotBeWritten) {
    // Only the channel file is blocked by a directory, so the error names the .fre path.
    fs::create_directory(dir / "pair.fre");
    ws.files.DataFileName = PathOf("pair.dat");
    ExpectFailedSave(PathOf("pair.fre"));
    EXPECT_FALSE(fs::exists(dir / "pair.dat"));  // both files or neither
}

TEST_F(SaveFailureTest, MissingFolder) {
    // The missing intermediate folders are not created, so the error reports the path itself.
    ws.files.DataFileName = PathOf("no/such/folder/x.dat");
    ExpectFailedSave(PathOf("no/such/folder/x.dat"));
}

TEST_F(SaveFailureTest, ReadOnlyFile) {
    dir.Write("ro.dat", std::string(8596, '\0'));
    // Owner and group may only read the file.
    fs::permissions(dir / "ro.dat", fs::perms::owner_read | fs::perms::group_read);
    ws.files.DataFileName = PathOf("ro.dat");
    // Root can write past permission bits, so the check runs through RunWithoutRoot and the test
    // is skipped when that returns false. Afterwards the file's zero bytes must be untouched.
    if (!RunWithoutRoot([&] { ExpectFailedSave(PathOf("ro.dat")); }))
        GTEST_SKIP() << "no user namespace for root";
    EXPECT_EQ(dir.Read("ro.dat"), std::string(8596, '\0'));
}

// A disk that fills up while the channel file is written: the saved pair
// stays byte for byte as it was.
TEST_F(SaveFailureTest, InjectedWriteFailureLeavesBothOldFiles) {
    // A first save of four channels makes the old pair. The next save raises the count to 40 with
    // new records, so both files would differ if any of it landed.
    SetWorkingChannels({1, 2, 3, 203});
    ws.files.DataFileName = PathOf("full.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto dat = dir.Read("full.dat");
    const auto fre = dir.Read("full.fre");
    ws.working.radio.ChannelCount = 40;
    for (int k = 0; k < 40; ++k)
        ws.working.channels[static_cast<std::size_t>(k)] =
            ChannelFromBytes(static_cast<int16_t>(k + 1), static_cast<unsigned>(k + 9));
    // While fault is in scope, writes to any path with a .fre extension fail.
    ScopedWriteFault fault([](const fs::path& f) { return f.extension() == ".fre"; });
    ExpectFailedSave(PathOf("full.fre"));
    EXPECT_EQ(dir.Read("full.dat"), dat);
    EXPECT_EQ(dir.Read("full.fre"), fre);
}

// A save killed between its renames: opening finishes it when the temporaries
// left are whole, keeps the old pair when none was renamed yet, and says so.
struct CutSave {
    // How many renames WriteConfiguration completes before ScopedWriteStop halts it.
    int renamesDone;
    // Whether the channel temporary is cut to 100 bytes before opening, so that it is no longer
    // whole.
    bool damageChannelTemporary;
    // Whether cut.dat should end up holding the new save's data; newChannels does the same for
    // cut.fre.
    bool newData;
    bool newChannels;
    // The expected end of the message that follows "The last save of " and the path.
    const char* said;
};

// Labels the case in test output by renames done and any damage.
void PrintTo(const CutSave& c, std::ostream* os) {
    *os << c.renamesDone << " renames done";
    if (c.damageChannelTemporary) *os << ", channel temporary damaged";
}

class CutSaveTest : public FilesTest, public ::testing::WithParamInterface<CutSave> {};

TEST_P(CutSaveTest, OpeningFinishesOrUndoesItAndSaysSo) {
    const auto& cut = GetParam();
    // The old pair holds channels 1 and 203 under cut.dat.
    SetWorkingChannels({1, 203});
    ws.files.DataFileName = PathOf("cut.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto oldDat = dir.Read("cut.dat");
    const auto oldFre = dir.Read("cut.fre");
    SetWorkingChannels({1, 2, 3, 203});
    ws.working.radio.OptionTail[0] = 5;
    // The new data is first saved whole under new.dat, so its bytes are known. It is then written
    // to cut.dat again with a stop after the given renames.
    ws.files.DataFileName = PathOf("new.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto newDat = dir.Read("new.dat");
    const auto newFre = dir.Read("new.fre");
    ws.files.DataFileName = PathOf("cut.dat");
    {
        ScopedWriteStop stop(cut.renamesDone);
        // The write itself reports success; the stop leaves temporaries whose names start with
        // ".cut." in the folder.
        ASSERT_TRUE(WriteConfiguration(ws));
    }
    std::vector<fs::path> leftovers;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with(".cut.")) leftovers.push_back(e.path());
    ASSERT_FALSE(leftovers.empty());
    // Only the channel temporary is damaged, the one whose name starts with ".cut.fre.tmp".
    if (cut.damageChannelTemporary)
        for (const auto& left : leftovers)
            if (left.filename().string().starts_with(".cut.fre.tmp")) fs::resize_file(left, 100);

    Workspace other;
    other.paths = ws.paths;
    prompt.asked.clear();
    ASSERT_TRUE(OpenConfiguration(other, PathOf("cut.dat"), prompt));
    // First; a pair left mixed may then also have a short channel file.
    ASSERT_GE(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "The last save of " + PathOf("cut.dat") + cut.said);
    // With one rename done and a damaged channel temporary, the data file is new and the channel
    // file old, so the first rename is the data file's.
    EXPECT_EQ(dir.Read("cut.dat"), cut.newData ? newDat : oldDat);
    EXPECT_EQ(dir.Read("cut.fre"), cut.newChannels ? newFre : oldFre);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().starts_with(".cut.")) names.push_back(e.path().filename());
    // Every leftover must be gone after the open, whichever outcome it reached.
    EXPECT_EQ(names, std::vector<std::string>{});
    // Said once: the next open finds nothing to finish.
    prompt.asked.clear();
    ASSERT_TRUE(OpenConfiguration(other, PathOf("cut.dat"), prompt));
    for (const auto& asked : prompt.asked) EXPECT_FALSE(asked.text.starts_with("The last save"));
}

// The three endings of the recovery message, one for each outcome.
constexpr const char* kCompleted = " was cut short between its files; it has now been completed.";
constexpr const char* kUndone =
    " was cut short before any file was replaced; the files are kept as they were before it and "
    "its leftovers removed.";
constexpr const char* kMixed =
    " was cut short and part of it is lost: some of its files hold that save's data, the others "
    "older data. Check the configuration and save it again.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, CutSaveTest, ::testing::Values(
    CutSave{1, false, true,  true,  kCompleted},
    CutSave{0, false, true,  true,  kCompleted},
    CutSave{0, true,  false, false, kUndone},
    CutSave{1, true,  true,  false, kMixed}),
    CaseNames());
// clang-format on

TEST_F(ConfigurationFileTest, AShortChannelFileIsReportedWithBothCounts) {
    // Three records cut to 150 bytes leave one whole 108-byte record and 42 bytes of a second.
    SetWorkingChannels({1, 2, 3});
    ws.files.DataFileName = PathOf("short.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    fs::resize_file(dir / "short.fre", 150);  // one whole record and a torn one
    Workspace other;
    other.paths = ws.paths;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("short.dat"), prompt));
    EXPECT_EQ(other.working.radio.ChannelCount, 1);
    // ChannelsExpected keeps the count that the data file asked for, apart from the count actually
    // read.
    EXPECT_EQ(other.files.ChannelsExpected, 3);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text,
              "The configuration file expects 3 channels, but its channel file holds 1.");
    EXPECT_EQ(prompt.asked[0].icon, Icon::Exclamation);

    // With no channel file at all, the same warning reports 0 records.
    fs::remove(dir / "short.fre");
    ASSERT_TRUE(OpenConfiguration(other, PathOf("short.dat"), prompt));
    EXPECT_EQ(other.files.ChannelsExpected, 3);
    EXPECT_EQ(prompt.asked.back().text,
              "The configuration file expects 3 channels, but its channel file holds 0.");

    // Saving the full three-channel workspace repairs the pair. This open adds no warning, so the
    // prompt still holds only the two earlier ones, and ChannelsExpected is cleared.
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    ASSERT_TRUE(OpenConfiguration(other, PathOf("short.dat"), prompt));
    EXPECT_FALSE(other.files.ChannelsExpected);
    EXPECT_EQ(prompt.asked.size(), 2u);
}

}  // namespace
}  // namespace tevra::testing
