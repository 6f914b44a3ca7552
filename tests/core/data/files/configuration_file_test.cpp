#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/messages.h"
#include "data/files/change_detection.h"
#include "files_fixture.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

using ConfigurationFileTest = FilesTest;

TEST(ChannelFileName, ReplacesTheLastThreeCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"radio.dat", "radio.fre"},
        {"config.data", "config.dfre"},
        {"C:\\radio\\a.dat", "C:\\radio\\a.fre"},
        {"x.DAT", "x.fre"},
        {"ab", "fre"},
    };
    for (const auto& [dat, fre] : cases) EXPECT_EQ(ChannelFileName(dat), fre) << dat;
}

TEST_F(ConfigurationFileTest, ChannelFileKeepsItsLengthWhenChannelsAreDeleted) {
    SetWorkingChannels({1, 2, 203});
    ws.files.DataFileName = PathOf("x.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_EQ(fs::file_size(dir / "x.dat"), 8596u);
    EXPECT_EQ(fs::file_size(dir / "x.fre"), 324u);

    ws.working.radio.ChannelCount = 2;
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_EQ(fs::file_size(dir / "x.fre"), 324u);

    Workspace other;
    other.paths = ws.paths;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("x.dat"), prompt));
    EXPECT_EQ(other.working.radio.ChannelCount, 2);
    EXPECT_FALSE(other.files.Untitled);
    EXPECT_EQ(other.files.DataFileName, PathOf("x.dat"));
}

TEST_F(ConfigurationFileTest, SavingDoesNotShortenALongerFile) {
    dir.Write("long.dat", std::string(9000, 'z'));
    ws.files.DataFileName = PathOf("long.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_EQ(fs::file_size(dir / "long.dat"), 9000u);
    EXPECT_EQ(dir.Read("long.dat").substr(8596), std::string(404, 'z'));
}

TEST_F(ConfigurationFileTest, OpeningMakesTheBandOfTheFileCurrent) {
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
    ws.working.radio = RadioFromBytes(7, 2, kChannelSlots);
    for (std::size_t k = 0; k < kChannelSlots; ++k)
        ws.working.channels[k] = ChannelFromBytes(static_cast<int16_t>(k + 1), 100 + k);
    ws.state.BandCode = 2;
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
    EXPECT_FALSE(IsModified(other));
}

struct BadFile {
    const char* name;
    int size;  // -1: no file; -2: a directory
};

class OpenBadFileTest : public FilesTest, public ::testing::WithParamInterface<BadFile> {};

// A file that cannot be read whole shows the file error and changes nothing.
TEST_P(OpenBadFileTest, KeepsEverythingAsItWas) {
    const auto& bad = GetParam();
    auto path = PathOf(bad.name);
    if (bad.size == -2)
        fs::create_directory(path);
    else if (bad.size >= 0)
        dir.Write(bad.name, std::string(static_cast<std::size_t>(bad.size), '\x01'));

    SetWorkingChannels({5, 203});
    ws.files.DataFileName = PathOf("before.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    ws.working.radio.OptionTail[0] = 9;  // an unsaved change
    const auto working = PackRadioData(ws.working.radio);
    const auto snapshot = PackRadioData(ws.snapshot.radio);
    const auto snapshotChannel = Packed(ws.snapshot.channels[0]);
    prompt.asked.clear();

    EXPECT_FALSE(OpenConfiguration(ws, path, prompt));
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
                         [](const auto& info) { return std::string(info.param.name, 5); });

struct ShortChannelFile {
    int bytes;  // -1: no channel file
    int expectedCount;
};

class ShortChannelFileTest : public FilesTest,
                             public ::testing::WithParamInterface<ShortChannelFile> {};

TEST_P(ShortChannelFileTest, CountBecomesTheWholeRecordsThere) {
    SetWorkingChannels({1, 2, 203});
    ws.files.DataFileName = PathOf("c.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    const auto fre = dir / "c.fre";
    if (GetParam().bytes < 0)
        fs::remove(fre);
    else
        fs::resize_file(fre, static_cast<std::uintmax_t>(GetParam().bytes));

    Workspace other;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("c.dat"), prompt));
    EXPECT_EQ(other.working.radio.ChannelCount, GetParam().expectedCount);
    EXPECT_EQ(other.snapshot.radio.ChannelCount, GetParam().expectedCount);
    for (int k = 0; k < GetParam().expectedCount; ++k)
        EXPECT_EQ(Packed(other.working.channels[static_cast<std::size_t>(k)]),
                  Packed(ws.working.channels[static_cast<std::size_t>(k)]));
}

INSTANTIATE_TEST_SUITE_P(Files, ShortChannelFileTest,
                         ::testing::Values(ShortChannelFile{-1, 0}, ShortChannelFile{0, 0},
                                           ShortChannelFile{107, 0}, ShortChannelFile{270, 2},
                                           ShortChannelFile{324, 3}));

TEST_F(ConfigurationFileTest, ChannelCountOutOfRangeInTheFileIsBounded) {
    ws.files.DataFileName = PathOf("odd.dat");
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    auto bytes = dir.Read("odd.dat");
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

// A save that fails shows the file error and leaves the configuration
// counted as modified, so its changes are still offered for saving.
class SaveFailureTest : public FilesTest {
protected:
    void ExpectFailedSave() {
        ws.working.radio.OptionTail[0] = 7;
        ASSERT_TRUE(IsModified(ws));
        EXPECT_FALSE(SaveConfiguration(ws, prompt));
        ASSERT_EQ(prompt.asked.size(), 1u);
        EXPECT_EQ(prompt.asked[0].text, MessageText(Msg::FileError, 1));
        EXPECT_TRUE(ws.files.Untitled);
        EXPECT_TRUE(IsModified(ws));
    }
};

TEST_F(SaveFailureTest, DirectoryAsFileName) {
    fs::create_directory(dir / "folder.dat");
    ws.files.DataFileName = PathOf("folder.dat");
    ExpectFailedSave();
}

TEST_F(SaveFailureTest, ChannelFileCannotBeWritten) {
    fs::create_directory(dir / "pair.fre");
    ws.files.DataFileName = PathOf("pair.dat");
    ExpectFailedSave();
}

TEST_F(SaveFailureTest, MissingFolder) {
    ws.files.DataFileName = PathOf("no/such/folder/x.dat");
    ExpectFailedSave();
}

TEST_F(SaveFailureTest, ReadOnlyFile) {
    dir.Write("ro.dat", std::string(8596, '\0'));
    fs::permissions(dir / "ro.dat", fs::perms::owner_read | fs::perms::group_read);
    if (std::ofstream(dir / "ro.dat", std::ios::app))
        GTEST_SKIP() << "permissions do not block writes for this user";
    ws.files.DataFileName = PathOf("ro.dat");
    ExpectFailedSave();
    EXPECT_EQ(dir.Read("ro.dat"), std::string(8596, '\0'));
}

}  // namespace
}  // namespace tevra::testing
