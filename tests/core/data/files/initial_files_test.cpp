/*
 * Builds a new configuration from the initial files in the program's Init folder: the current
 * band's own pair, or else the fallback file, whose header follows its record. The fixture writes
 * those files from the defaults with band 7 and a scan wait of 77, so their use shows. It then
 * calls NewConfiguration with SkipInitFile cleared. The tests check which channels are kept, when
 * short or bad files leave the defaults, and when the file error appears.
 */
#include "core/data/files/initial_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "case_names.h"
#include "core/app/messages.h"
#include "core/data/files/change_detection.h"
#include "core/data/sections/band.h"
#include "core/data/sections/channel.h"
#include "files_fixture.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

class InitialFilesTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        fs::create_directories(dir / "Init");
        // The working data right after the base SetUp's NewConfiguration, kept as the defaults to
        // compare against.
        defaults = ws.working;
    }

    // An initial configuration holding these channels, band 7 in the file and
    // a recognisable scan setting.
    Configuration InitialData(const std::vector<int16_t>& numbers) {
        Configuration c = defaults;
        c.radio.ModelCode = 7;
        c.radio.Scan.WaitTime = 77;
        c.radio.ChannelCount = static_cast<int16_t>(numbers.size());
        for (std::size_t k = 0; k < numbers.size(); ++k)
            c.channels[k] = ChannelFromBytes(numbers[k], static_cast<unsigned>(50 + k));
        return c;
    }
    void WriteInitial(const std::string& name, const Configuration& c) {
        auto path = dir / "Init" / name;
        ASSERT_TRUE(WriteConfigurationFile(path, c.radio));
        ASSERT_TRUE(
            WriteChannelFile(ChannelFileName(path.string()), c.channels, c.radio.ChannelCount));
    }
    void WriteFallback(const Configuration& c) {
        ASSERT_TRUE(
            WriteFallbackInitialFile(dir / "Init" / kFallbackInitialFile, c.radio, c.channels));
    }
    void MakeNew() {
        // Cleared so that NewConfiguration reads the initial files.
        ws.state.SkipInitFile = false;
        NewConfiguration(ws, prompt);
    }
    std::vector<int16_t> WorkingNumbers() const {
        std::vector<int16_t> numbers;
        for (int k = 0; k < ws.working.radio.ChannelCount; ++k)
            numbers.push_back(ws.working.channels[static_cast<std::size_t>(k)].ChNum);
        return numbers;
    }

    Configuration defaults;
};

TEST_F(InitialFilesTest, PathsOfTheCurrentBand) {
    // 0x31 is 49, so the band's file is KZ-307_49.dat. The fallback path does not depend on the
    // band.
    ws.state.BandCode = 0x31;
    EXPECT_EQ(InitialConfigurationPath(ws), dir / "Init" / "KZ-307_49.dat");
    EXPECT_EQ(FallbackInitialPath(ws.paths), dir / "Init" / "KZ-307_3.dat");
}

TEST_F(InitialFilesTest, KeepsOnlyTheVfoAndTheCurrentBand) {
    // The file holds channels 1, 2 and 203 and says band 7. By default only 203 is kept, while
    // band and ModelCode stay the current band 4. Other settings such as WaitTime 77 come from the
    // file.
    auto init = InitialData({1, 2, 203});
    WriteInitial("KZ-307_4.dat", init);
    MakeNew();
    EXPECT_EQ(WorkingNumbers(), (std::vector<int16_t>{203}));
    EXPECT_EQ(ws.working.channels[0], init.channels[2]);
    EXPECT_EQ(ws.state.BandCode, 4);
    EXPECT_EQ(ws.working.radio.ModelCode, 4);
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, 77);
    EXPECT_TRUE(ws.files.Untitled);
    EXPECT_FALSE(IsModified(ws));
    EXPECT_TRUE(prompt.asked.empty());
}

struct KeepAll {
    const char* name;
    int16_t factoryFres;
    bool silentNew;
};

class InitialFilesKeepAllTest : public InitialFilesTest,
                                public ::testing::WithParamInterface<KeepAll> {};

TEST_P(InitialFilesKeepAllTest, KeepsEveryChannel) {
    WriteInitial("KZ-307_4.dat", InitialData({1, 2, 203}));
    // Either FactoryFres set to 1 or SilentNew set keeps all three channels.
    ws.state.FactoryFres = GetParam().factoryFres;
    ws.state.SilentNew = GetParam().silentNew;
    MakeNew();
    EXPECT_EQ(WorkingNumbers(), (std::vector<int16_t>{1, 2, 203}));
    EXPECT_FALSE(IsModified(ws));
}

INSTANTIATE_TEST_SUITE_P(Files, InitialFilesKeepAllTest,
                         ::testing::Values(KeepAll{"FactoryFres", 1, false},
                                           KeepAll{"SilentNew", 0, true}),
                         CaseNames());

TEST_F(InitialFilesTest, NoVfoInTheFileLeavesNoChannel) {
    // With no channel 203 in the file, no channel is left.
    WriteInitial("KZ-307_4.dat", InitialData({1, 2}));
    MakeNew();
    EXPECT_EQ(ws.working.radio.ChannelCount, 0);
}

TEST_F(InitialFilesTest, ShortInitialFileKeepsTheDefaultsSilently) {
    // A 100-byte band file is too short to read. The defaults stay, with channel 203, and the
    // fallback is not tried.
    dir.Write("Init/KZ-307_4.dat", std::string(100, '\x07'));
    WriteFallback(InitialData({203}));  // not used: the band's file exists
    MakeNew();
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, defaults.radio.Scan.WaitTime);
    EXPECT_EQ(WorkingNumbers(), (std::vector<int16_t>{203}));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(IsModified(ws));
}

TEST_F(InitialFilesTest, FallbackGivesItsSettingsAndTheDefaultVfo) {
    // The settings come from the fallback file, but the channel is the default VFO built by
    // SetDefaultVFO, not the file's record.
    WriteFallback(InitialData({1, 2, 203}));
    MakeNew();
    UFreData vfo;
    SetDefaultVFO(vfo, ws.state);
    EXPECT_EQ(WorkingNumbers(), (std::vector<int16_t>{203}));
    EXPECT_EQ(ws.working.channels[0], vfo);
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, 77);
    EXPECT_EQ(ws.state.BandCode, 4);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(IsModified(ws));
}

struct BadHeader {
    const char* name;
    std::size_t offset;
    const char* text;
};

class FallbackHeaderTest : public InitialFilesTest,
                           public ::testing::WithParamInterface<BadHeader> {};

TEST_P(FallbackHeaderTest, WrongHeaderShowsTheFileError) {
    WriteFallback(InitialData({203}));
    auto bytes = dir.Read("Init/KZ-307_3.dat");
    // Overwrites header text at the given offset, past the 8596-byte record.
    bytes.replace(GetParam().offset, std::string(GetParam().text).size(), GetParam().text);
    dir.Write("Init/KZ-307_3.dat", bytes);
    MakeNew();
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, MessageText(Msg::FileError, 1));
    // The file error shows once and the defaults are kept.
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, defaults.radio.Scan.WaitTime);
    EXPECT_FALSE(IsModified(ws));
}

INSTANTIATE_TEST_SUITE_P(Files, FallbackHeaderTest,
                         ::testing::Values(BadHeader{"Model", 8596, "KZ-308"},
                                           BadHeader{"Version", 8604, "V301"},
                                           BadHeader{"ModelNotEnded", 8602, "XY"}),
                         CaseNames());

TEST_F(InitialFilesTest, HeaderTextValuesIgnorePaddingAndNul) {
    WriteFallback(InitialData({203}));
    auto bytes = dir.Read("Init/KZ-307_3.dat");
    bytes.replace(8602, 2, std::string("\0Z", 2));  // "KZ-307" then NUL: same text value
    // A NUL at 8608 is accepted too.
    bytes.replace(8608, 1, std::string("\0", 1));
    dir.Write("Init/KZ-307_3.dat", bytes);
    MakeNew();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, 77);
}

TEST_F(InitialFilesTest, TruncatedOrMissingFallbackIsSilent) {
    MakeNew();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_FALSE(IsModified(ws));

    WriteFallback(InitialData({1, 203}));
    // Cut to 8600 bytes, past the record but into the header: still no message, and the defaults
    // stay.
    fs::resize_file(dir / "Init" / kFallbackInitialFile, 8600);
    MakeNew();
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, defaults.radio.Scan.WaitTime);
}

// Band 3's own initial configuration is the fallback file with a channel file
// beside it: its leading record reads as a configuration file.
TEST_F(InitialFilesTest, FallbackFileServesAsBandThreeConfiguration) {
    auto init = InitialData({1, 203});
    WriteFallback(init);
    ASSERT_TRUE(WriteChannelFile(dir / "Init" / "KZ-307_3.fre", init.channels, 2));
    // With band 3 current and FactoryFres 1, both channels in the channel file beside the fallback
    // are read.
    SetBandCode(ws.state, 3);
    ws.state.FactoryFres = 1;
    MakeNew();
    EXPECT_EQ(WorkingNumbers(), (std::vector<int16_t>{1, 203}));
    EXPECT_EQ(ws.working.radio.Scan.WaitTime, 77);
}

TEST_F(InitialFilesTest, FactoryModeReadsTheTestDataBeside) {
    ws.state.FactoryMode = true;
    WriteInitial("KZ-307_4.dat", InitialData({203}));
    // Sixteen bytes of 0x42 in the .ted file beside the band's pair.
    dir.Write("Init/KZ-307_4.ted", std::string(16, '\x42'));
    MakeNew();
    EXPECT_EQ(ws.working.test[0], 0x42);
    EXPECT_FALSE(IsModified(ws));
}

}  // namespace
}  // namespace tevra::testing
