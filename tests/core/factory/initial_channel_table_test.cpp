/*
 * Tests the initial channel table: its text parser, building an initial configuration from it for
 * a band, writing the per-band initial files, and the files shipped with the program. SourceTable
 * reads the table from the source tree under TEVRA_SOURCE_DIR; shipped files are looked up under
 * TEVRA_APP_DIR, and both fall back to the current folder. The shipped-file tests run once per
 * band list index. They load through NewConfiguration as the new command does, and FactoryFres
 * decides whether the table's channels are loaded or only the VFO.
 */
#include "core/factory/initial_channel_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "case_names.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/config_file.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/files/initial_files.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/io/fixed_text.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which then
// fails the comparisons.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path FolderOf(const char* variable) {
    const char* dir = std::getenv(variable);
    return dir ? fs::path(dir) : fs::path(".");
}

// The table the build made the shipped files from.
InitialChannelTable SourceTable() {
    // A parse error fails the test and returns an empty table, so later checks fail on counts
    // instead of reading missing rows.
    std::string error;
    auto table = ParseInitialChannelTable(
        ReadFile(FolderOf("TEVRA_SOURCE_DIR") / "resources" / "Init" / "initial_channels.txt"),
        error);
    EXPECT_TRUE(table) << error;
    return table.value_or(InitialChannelTable{});
}

// ---- the table ----

TEST(InitialChannelTable, ReadsRowsAndSkipsCommentsAndBlankLines) {
    // Fields are number, name, above, shift and tone, with "-" meaning no name or no tone. Values
    // are stored a hundredfold: 500 becomes 50000, 912.5 becomes 91250, 0.01 becomes 1 and -600
    // becomes -60000. Lines count from 1 including comments and blank lines. DCS digits are octal:
    // D754 is 492 and D023 is 19, and the last letter sets the invert flag.
    std::string error;
    auto table = ParseInitialChannelTable(
        "# number name above shift tone\n"
        "\n"
        "1  CALL 500   0    -      # simplex\n"
        "5  RPT1 912.5 -600 88.5\n"
        "\t7 - 0.01 0 D754I\n"
        "203 - 400 0 D023N\n",
        error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->size(), 4u);
    const auto& call = (*table)[0];
    EXPECT_EQ(call.line, 3);
    EXPECT_EQ(call.number, 1);
    EXPECT_EQ(call.name, "CALL");
    EXPECT_EQ(call.above, 50000);
    EXPECT_EQ(call.toneType, 0);
    const auto& rpt = (*table)[1];
    EXPECT_EQ(rpt.above, 91250);
    EXPECT_EQ(rpt.shift, -60000);
    EXPECT_EQ(rpt.toneType, 1);
    EXPECT_EQ(CtcssText(rpt.ctcss), "88.5");
    const auto& unnamed = (*table)[2];
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.above, 1);
    EXPECT_EQ(unnamed.toneType, 2);
    EXPECT_EQ(unnamed.dcs, 492);
    EXPECT_TRUE(unnamed.dcsInvert);
    EXPECT_EQ((*table)[3].dcs, 19);
    EXPECT_FALSE((*table)[3].dcsInvert);
}

struct BadRow {
    const char* name;
    const char* row;
    const char* reason;
};

class InitialChannelTableBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(InitialChannelTableBadRow, NamesTheLineAndTheField) {
    std::string error;
    auto text = std::string("1 CALL 500 0 -\n# comment\n") + GetParam().row + "\n";
    EXPECT_FALSE(ParseInitialChannelTable(text, error));
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InitialChannelTableBadRow,
    ::testing::Values(BadRow{"TooFewFields", "2 CH1 100 0", "5 fields"},
                      BadRow{"TooManyFields", "2 CH1 100 0 - x", "5 fields"},
                      BadRow{"NumberZero", "0 CH1 100 0 -", "number 0"},
                      BadRow{"NumberTooHigh", "204 CH1 100 0 -", "number 204"},
                      BadRow{"NumberNotDigits", "2x CH1 100 0 -", "number 2x"},
                      BadRow{"NumberTwice", "1 CH1 100 0 -", "twice"},
                      BadRow{"NameTooLong", "2 CHANNEL1 100 0 -", "name CHANNEL1"},
                      BadRow{"NameBackslash", "2 A\\B 100 0 -", "name"},
                      BadRow{"AboveNotNumber", "2 CH1 abc 0 -", "frequency abc"},
                      BadRow{"AboveNegative", "2 CH1 -5 0 -", "frequency -5"},
                      BadRow{"AboveBelow10Hz", "2 CH1 100.001 0 -", "frequency 100.001"},
                      BadRow{"ShiftNotNumber", "2 CH1 100 +x -", "shift +x"},
                      BadRow{"ToneUnknown", "2 CH1 100 0 88.6", "tone 88.6"},
                      BadRow{"DcsNotOctal", "2 CH1 100 0 D028N", "tone D028N"},
                      BadRow{"DcsNoPolarity", "2 CH1 100 0 D023", "tone D023"}),
    CaseNames());

TEST(InitialChannelTable, AChannelOutsideTheBandIsRefusedWithItsLine) {
    std::string error;
    auto table = ParseInitialChannelTable("1 CALL 500 0 -\n2 FAR 990 0 -\n", error);
    ASSERT_TRUE(table) << error;
    Workspace ws;
    // Each row is checked against the chosen band's range, and the error names both the table line
    // and the channel number. Band 4 accepts both rows.
    EXPECT_FALSE(MakeInitialConfiguration(ws, 0x10, *table, error));  // 245 - 245.9875 MHz
    EXPECT_NE(error.find("line 2: channel 2"), std::string::npos) << error;
    EXPECT_TRUE(MakeInitialConfiguration(ws, 4, *table, error)) << error;
}

TEST(InitialChannelTable, AChannelOffTheRasterIsRefused) {
    std::string error;
    // 102.5 is stored as 10250, which is a multiple of 250 but leaves 250 over 500. It therefore
    // fits band 4's raster and not band 0x31's.
    auto table = ParseInitialChannelTable("1 ODD 102.5 0 -\n", error);
    ASSERT_TRUE(table) << error;
    Workspace ws;
    EXPECT_TRUE(MakeInitialConfiguration(ws, 4, *table, error)) << error;  // 2.5 kHz raster
    EXPECT_FALSE(MakeInitialConfiguration(ws, 0x31, *table, error));       // 5 kHz raster
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(InitialChannelTable, TransmitsAboveTheReceiveOnlyPartOfTheBand) {
    Workspace ws;
    SetBandCode(ws.state, 2);  // Rx 136 - 173.9975, Tx 144 - 145.9975
    // The base is the band's transmit low edge, not the lower receive edge, so channels built
    // above it can also transmit.
    EXPECT_EQ(InitialChannelBase(ws.state), 14400000);
    SetBandCode(ws.state, 0x34);  // Rx 350 - 511.995, Tx 400 - 489.995
    EXPECT_EQ(InitialChannelBase(ws.state), 40000000);
}

// Writing never shortens a file, so the generator must not leave what an
// earlier, longer table wrote.
TEST(InitialChannelTable, RewritingLeavesNoStaleRecords) {
    TempDir dir;
    // Both files start longer than the new output. After writing, their sizes must match exactly
    // what the two 108-byte records give.
    dir.Write("Init/KZ-307_4.fre", std::string(200 * kChannelRecordSize, 'x'));
    dir.Write("Init/KZ-307_3.dat", std::string(30000, 'x'));
    std::string error;
    auto table = ParseInitialChannelTable("1 CALL 500 0 -\n203 - 400 0 -\n", error);
    ASSERT_TRUE(table) << error;
    ASSERT_TRUE(WriteInitialFiles(dir.Path(), *table, error)) << error;
    EXPECT_EQ(fs::file_size(dir / "Init/KZ-307_4.fre"), 2 * 108u);
    EXPECT_EQ(fs::file_size(dir / "Init/KZ-307_3.dat"), 8596u + 8 + 5 + 2 * 108u);
}

// ---- the files the build shipped ----

class ShippedInitialFile : public ::testing::TestWithParam<int> {
protected:
    // Picks the band code for this list index, points the paths at the app folder and starts from
    // a plain new configuration.
    void SetUp() override {
        code = BandCodeOfListIndex(GetParam());
        ws.paths = ProgramPaths::At(FolderOf("TEVRA_APP_DIR"));
        SetBandCode(ws.state, code);
        NewConfiguration(ws);
    }
    // As the program's new command loads it.
    void LoadInitial(int16_t factoryFres) {
        // SkipInitFile is cleared so that NewConfiguration reads the band's initial file, and
        // FactoryFres decides whether its channels are kept.
        ws.state.FactoryFres = factoryFres;
        ws.state.SkipInitFile = false;
        NewConfiguration(ws, prompt);
    }

    int code = 0;
    Workspace ws;
    ScriptedPrompt prompt;
};

FreUnits Units(const FixedText<9>& stored) {
    // An unparsable frequency becomes -1, so the range checks fail instead of passing by accident.
    return StoredFrequencyUnits(stored.Value()).value_or(-1);
}

FreUnits TransmitUnits(const UFreData& c) {
    auto offset = StoredFrequencyUnits(c.OffsetFre.Value()).value_or(0);
    // Direction 1 subtracts the offset and 2 adds it; any other direction, or an offset that
    // cannot be parsed, leaves the receive value.
    return Units(c.RxFre) + (c.OffsetDir == 1 ? -offset : c.OffsetDir == 2 ? offset : 0);
}

TEST_P(ShippedInitialFile, ExistsWithItsBandCode) {
    auto path = InitialConfigurationPath(ws);
    ASSERT_TRUE(fs::exists(path)) << path;
    RadioData radio;
    ASSERT_TRUE(ReadConfigurationFile(path, radio));
    EXPECT_EQ(radio.ModelCode, code);
    // The channel file must hold exactly ChannelCount records, no more and no fewer.
    EXPECT_EQ(fs::file_size(ChannelFileName(path.string())),
              static_cast<std::uintmax_t>(radio.ChannelCount) * kChannelRecordSize);
}

TEST_P(ShippedInitialFile, FactoryFresGivesEveryChannelInsideTheBandOnItsRaster) {
    LoadInitial(1);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(ws.state.BandCode, code);
    EXPECT_EQ(ws.state.BandText, BandStringOfCode(code));
    EXPECT_EQ(ws.working.radio.ModelCode, code);
    EXPECT_FALSE(IsModified(ws));
    auto table = SourceTable();
    ASSERT_EQ(ws.working.radio.ChannelCount, static_cast<int>(table.size()));
    // Fine-raster bands step by 250 units and the others by 500; both rasters are counted from the
    // low edges of the band.
    const FreUnits raster = UsesFineRaster(code) ? 250 : 500;
    const auto& st = ws.state;
    for (const auto& row : table) {
        SCOPED_TRACE("channel " + std::to_string(row.number));
        const auto* c = FindChannel(ws.working, row.number);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ChName.Value(), row.name);
        EXPECT_EQ(c->InUse, 1);
        FreUnits rx = Units(c->RxFre);
        FreUnits tx = TransmitUnits(*c);
        EXPECT_GE(rx, st.RxLow);
        EXPECT_LE(rx, st.RxHigh);
        EXPECT_GE(tx, st.TxLow);
        EXPECT_LE(tx, st.TxHigh);
        EXPECT_EQ((rx - st.RxLow) % raster, 0);
        EXPECT_EQ((tx - st.TxLow) % raster, 0);
        EXPECT_EQ(tx - rx, row.shift);
        EXPECT_EQ(c->RxToneType, row.toneType);
        EXPECT_EQ(c->TxToneType, row.toneType);
    }
    // The radio can take them: the build pass encodes every section.
    FillCommData(ws.image);
    EXPECT_EQ(BuildCommData(ws), std::nullopt);
}

TEST_P(ShippedInitialFile, WithoutFactoryFresOnlyTheVfoRemains) {
    RadioData radio;
    ChannelTable channels{};
    auto path = InitialConfigurationPath(ws);
    ASSERT_TRUE(ReadConfigurationFile(path, radio));
    ReadChannelFile(ChannelFileName(path.string()), channels, radio.ChannelCount);
    // The file is read before loading so that the loaded VFO can be compared with the record
    // stored in it.
    LoadInitial(0);
    EXPECT_TRUE(prompt.asked.empty());
    ASSERT_EQ(ws.working.radio.ChannelCount, 1);
    EXPECT_EQ(ws.working.channels[0].ChNum, kChannelVFO);
    Configuration file;
    file.radio = radio;
    file.channels = channels;
    const auto* inFile = FindChannel(file, kChannelVFO);
    ASSERT_NE(inFile, nullptr);
    EXPECT_EQ(ws.working.channels[0], *inFile);
    EXPECT_EQ(ws.state.BandCode, code);
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedInitialFile, ::testing::Range(0, kBandListSize),
                         CaseNames([](int index) {
                             return "Band" + std::to_string(BandCodeOfListIndex(index));
                         }));

TEST(ShippedInitialFiles, AreWhatTheGeneratorMakesFromTheTable) {
    TempDir dir;
    std::string error;
    // Regenerates the files from the source table into a temporary folder and compares each one
    // byte for byte with the shipped copy. Every band has two files, a settings file and a channel
    // file.
    ASSERT_TRUE(WriteInitialFiles(dir.Path(), SourceTable(), error)) << error;
    const auto shipped = FolderOf("TEVRA_APP_DIR") / "Init";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir / "Init")) {
        auto name = entry.path().filename();
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(shipped / name)) << name;
        ++files;
    }
    EXPECT_EQ(files, 2 * kBandListSize);
}

TEST(ShippedInitialFiles, FallbackHasItsHeaderAndChannels) {
    const auto path = FolderOf("TEVRA_APP_DIR") / "Init" / kFallbackInitialFile;
    // The layout is packed settings, then an 8-byte model text and a 5-byte version, then the
    // channel records.
    auto bytes = ReadFile(path);
    RadioData radio;
    ASSERT_TRUE(ReadConfigurationFile(path, radio));
    ASSERT_EQ(bytes.size(),
              kRadioDataPackedSize + kFallbackHeaderSize + radio.ChannelCount * kChannelRecordSize);
    FixedText<8> model;
    FixedText<5> version;
    std::copy_n(bytes.begin() + kRadioDataPackedSize, 8, model.bytes.begin());
    std::copy_n(bytes.begin() + kRadioDataPackedSize + 8, 5, version.bytes.begin());
    EXPECT_EQ(model.Value(), "KZ-307");
    EXPECT_EQ(version.Value(), "V300");
    EXPECT_EQ(radio.ModelCode, 3);
    // The channel records after the header are band 3's channel file.
    auto fre = ReadFile(FolderOf("TEVRA_APP_DIR") / "Init" / "KZ-307_3.fre");
    EXPECT_EQ(bytes.substr(kRadioDataPackedSize + kFallbackHeaderSize), fre);
}

// A band outside the list (one a radio may report) takes the fallback file:
// its settings, with the default VFO of that band.
TEST(ShippedInitialFiles, FallbackServesABandWithoutItsOwnFile) {
    Workspace ws;
    ws.paths = ProgramPaths::At(FolderOf("TEVRA_APP_DIR"));
    // This code has no file of its own, so the fallback's settings are used. Only the VFO remains,
    // set to this band's default, and the loaded configuration counts as unmodified.
    SetBandCode(ws.state, 0x08);
    ASSERT_FALSE(fs::exists(InitialConfigurationPath(ws)));
    ws.state.FactoryFres = 1;
    ws.state.SkipInitFile = false;
    ScriptedPrompt prompt;
    NewConfiguration(ws, prompt);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(ws.state.BandCode, 0x08);
    UFreData vfo;
    SetDefaultVFO(vfo, ws.state);
    ASSERT_EQ(ws.working.radio.ChannelCount, 1);
    EXPECT_EQ(ws.working.channels[0], vfo);
    EXPECT_FALSE(IsModified(ws));
}

}  // namespace
}  // namespace tevra::testing
