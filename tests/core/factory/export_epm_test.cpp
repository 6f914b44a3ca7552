/*
 * Tests ExportEpm and ExportMarking on a workspace that holds memory channels 1 and 3 and the VFO.
 * While an ExportMarking exists it points the workspace's exportMarks at its marks. Choosing
 * sections makes the build pass fill in marked 16-byte blocks and, for channels, text rows of
 * cells. The written file is CR LF lines: a header of row count and cells per row, each cell
 * quoted, then one 0/1 flag per block for 1024 blocks, then every image byte in decimal. Further
 * tests pin the exact blocks of each section, the text of each row cell, and the parsing of
 * section names from the command line.
 */
#include "core/factory/export_epm.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "browser_build.h"
#include "case_names.h"
#include "core/data/passes.h"
#include "core/data/sections/channel.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

using testing::ScriptedPrompt;
using testing::TempDir;

// Produces an in-use memory channel with the given number and a 9-digit stored receive frequency,
// for example "014500000", which the rows show as 145.00000.
UFreData MemoryChannel(int number, const char* rx) {
    UFreData c = NewEmptyChannel(number);
    c.InUse = 1;
    c.RxFre.Set(rx);
    return c;
}

// A new configuration whose table holds memory channels 1 and 3 and the VFO.
std::unique_ptr<Workspace> TwoChannelWorkspace() {
    auto ws = std::make_unique<Workspace>();
    SetSectionDefaults(ws->working.radio);
    ws->working.channels[0] = MemoryChannel(1, "014500000");
    ws->working.channels[1] = MemoryChannel(3, "014600000");
    SetDefaultVFO(ws->working.channels[2], ws->state);
    // The count covers the three filled slots: the two memory channels and the VFO in slot 2.
    ws->working.radio.ChannelCount = 3;
    return ws;
}

// Splits only at CR LF. Any text after the last CR LF fails the test, so a file whose last line
// lacks its CR LF is caught here.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "text after the last CR LF";
    return lines;
}

// Returns the indices of nonzero BlockMarks in ascending order, the same form as the expected
// lists.
std::vector<int> MarkedBlocks(const ExportMarks& marks) {
    std::vector<int> blocks;
    for (std::size_t b = 0; b < marks.BlockMarks.size(); ++b)
        if (marks.BlockMarks[b] != 0) blocks.push_back(static_cast<int>(b));
    return blocks;
}

// Both ends are included, so BlockRange(0x10, 0x13) gives four blocks.
std::vector<int> BlockRange(int first, int last) {
    std::vector<int> blocks;
    for (int b = first; b <= last; ++b) blocks.push_back(b);
    return blocks;
}

// Each test gets a fresh two-channel workspace, a ScriptedPrompt that records every message it is
// asked to show, and its own temporary folder.
class ExportEpmTest : public ::testing::Test {
protected:
    std::unique_ptr<Workspace> ws = TwoChannelWorkspace();
    ScriptedPrompt prompt;
    TempDir dir;
};

TEST_F(ExportEpmTest, ChannelsOneAndThreeGiveTwoRowsTheirBlocksAndTheImage) {
    if (kBrowserBuild) GTEST_SKIP() << "no GB18030 table in the browser build's C library";
    ExportMarking marking(*ws, prompt);
    auto path = (dir / "line.EPM").string();
    auto outcome = ExportEpm(marking, ExportMarks::Bit(ExportSection::Channels), path);
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(outcome.buildFailure);
    EXPECT_TRUE(prompt.asked.empty());

    auto lines = Lines(dir.Read("line.EPM"));
    // One header line, then 2 rows of 9 cells each as 18 quoted lines, then 1024 block flags, then
    // 16384 image bytes, each on its own line.
    ASSERT_EQ(lines.size(), 1u + 18u + 1024u + 16384u);
    // Two rows of 9 cells each; the second export below, which has no rows, writes "0,9".
    EXPECT_EQ(lines[0], "2,9");
    for (std::size_t i = 1; i <= 18; ++i) {
        EXPECT_EQ(lines[i].front(), '"') << i;
        EXPECT_EQ(lines[i].back(), '"') << i;
    }
    // GB18030 bytes of "显示信道ID|0" and of the second row's "通信信道ID|2".
    EXPECT_EQ(lines[1],
              "\"\xCF\xD4\xCA\xBE\xD0\xC5\xB5\xC0"
              "ID|0\"");
    // Cells 1 to 9 are the first row, so lines[11] is the second row's second cell: channel 3's
    // call number, shown as 2 because the labels show the number minus one.
    EXPECT_EQ(lines[11],
              "\"\xCD\xA8\xD0\xC5\xD0\xC5\xB5\xC0"
              "ID|2\"");

    // These are the same blocks that the Channels case of SectionMarking expects.
    std::vector<int> expected = BlockRange(0x10, 0x13);
    for (int b : {0x200, 0x201, 0x204, 0x205}) expected.push_back(b);
    std::vector<int> marked;
    for (int b = 0; b < 1024; ++b) {
        // The flags start after the header and the 18 cell lines.
        const std::string& line = lines[19 + static_cast<std::size_t>(b)];
        ASSERT_TRUE(line == "0" || line == "1") << line;
        if (line == "1") marked.push_back(b);
    }
    EXPECT_EQ(marked, expected);
    // The image written is the workspace's own image after the build that the export ran.
    for (std::size_t a = 0; a < kImageSize; ++a)
        ASSERT_EQ(lines[19 + 1024 + a], std::to_string(ws->image[a])) << "address " << a;
}

// A copy of the workspace is built with no marking at all. Equal bytes show that marking every
// section (~0u) leaves the encoded image unchanged.
TEST_F(ExportEpmTest, TheImageIsTheOneAWriteWouldBuild) {
    Workspace plain = *TwoChannelWorkspace();
    FillCommData(plain.image);
    ASSERT_FALSE(BuildCommData(plain));
    ExportMarking marking(*ws, prompt);
    ExportEpm(marking, ~0u, (dir / "all.EPM").string());
    EXPECT_EQ(ws->image.bytes, plain.image.bytes);
}

// The marks are attached only for the marking's lifetime. Once it is destroyed the pointer is back
// to null, and a plain build still succeeds without marks.
TEST_F(ExportEpmTest, NothingIsMarkedOrRowedOutsideTheExport) {
    {
        ExportMarking marking(*ws, prompt);
        EXPECT_EQ(ws->exportMarks, &marking.Marks());
    }
    EXPECT_EQ(ws->exportMarks, nullptr);
    FillCommData(ws->image);
    EXPECT_FALSE(BuildCommData(*ws));
}

// The first export marks everything. The second, for Scan alone, must hold no channel rows, only
// block 0x3B and the header "0,9", so nothing from the first export carries over.
TEST_F(ExportEpmTest, MarksAndRowsAreClearedBeforeEachExport) {
    ExportMarking marking(*ws, prompt);
    ExportEpm(marking, ~0u, (dir / "first.EPM").string());
    auto outcome =
        ExportEpm(marking, ExportMarks::Bit(ExportSection::Scan), (dir / "second.EPM").string());
    EXPECT_TRUE(outcome.written);
    EXPECT_TRUE(marking.Marks().ChannelRows.empty());
    EXPECT_EQ(MarkedBlocks(marking.Marks()), std::vector<int>{0x3B});
    EXPECT_EQ(Lines(dir.Read("second.EPM"))[0], "0,9");
}

// The "missing" folder is never created, so opening the file fails. Exactly one Ok prompt is
// shown, and its text starts with the fixed error line.
TEST_F(ExportEpmTest, AFileThatCannotBeWrittenIsReported) {
    ExportMarking marking(*ws, prompt);
    auto outcome = ExportEpm(marking, ExportMarks::Bit(ExportSection::Channels),
                             (dir / "missing" / "x.EPM").string());
    EXPECT_FALSE(outcome.written);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].text.starts_with("错误！文件无法操作！\r\n"));
    EXPECT_EQ(prompt.asked[0].buttons, Buttons::Ok);
}

// Channel 3's frequency holds a non-digit. The encoder's message appears both in buildFailure and
// as the first prompt, yet the file is still written, with only channel 1's row.
TEST_F(ExportEpmTest, AFailingEncoderIsShownAndTheFileIsWrittenAllTheSame) {
    if (kBrowserBuild) GTEST_SKIP() << "no GB18030 table in the browser build's C library";
    ws->working.channels[1].RxFre.Set("0146X0000");  // channel 3 cannot be encoded
    ExportMarking marking(*ws, prompt);
    auto outcome = ExportEpm(marking, ExportMarks::Bit(ExportSection::Channels),
                             (dir / "partial.EPM").string());
    const std::string failure =
        "SetCommDataByFrequencyError: channel 2: receive frequency '0146X0000' is not a number";
    EXPECT_EQ(outcome.buildFailure, failure);
    EXPECT_TRUE(outcome.written);
    ASSERT_FALSE(prompt.asked.empty());
    EXPECT_EQ(prompt.asked[0].text, failure);
    EXPECT_EQ(Lines(dir.Read("partial.EPM"))[0], "1,9");  // channel 1 was written
}

// ---- the marks of each section ----

struct SectionMarks {
    // name labels the test case; blocks is the full sorted list of block indices that the section
    // alone must mark.
    const char* name;
    ExportSection section;
    std::vector<int> blocks;
};

// Concatenates the parts, sorts them and drops duplicates, so overlapping parts still compare
// equal to MarkedBlocks' ascending output.
std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// For each of 128 entries, this marks the blocks of the first and last byte of a 5-byte record
// from 0x1980 and the block of an 8-byte record from 0x1C00. For k = 3 the 5-byte record spans
// 0x198F to 0x1993, which is blocks 0x198 and 0x199. The 8-byte records are aligned and never
// straddle two blocks.
std::vector<int> BookBlocks() {
    std::vector<int> blocks;
    for (int k = 0; k < 128; ++k) {
        blocks.push_back((0x1980 + 5 * k) / 16);
        blocks.push_back((0x1980 + 5 * k + 4) / 16);
        blocks.push_back((0x1C00 + 8 * k) / 16);
    }
    return Joined({blocks});
}

class SectionMarking : public ::testing::TestWithParam<SectionMarks> {};

// 2-Tone code 5 and 5-Tone codes 0 and 17 in use; channels 1 and 3.
TEST_P(SectionMarking, EachSectionMarksExactlyItsRanges) {
    auto ws = TwoChannelWorkspace();
    for (auto& code : ws->working.radio.Tone2.Codes) code.Empty = 1;
    ws->working.radio.Tone2.Codes[5].Empty = 0;
    ws->working.radio.Tone5.Codes[0].Empty = 0;
    // Tone5 expects two blocks per code in use from 0xD0: code 0 gives 0xD0 and 0xD1, and code 17
    // gives 0xD0 + 34 and 0xD0 + 35.
    ws->working.radio.Tone5.Codes[17].Empty = 0;
    ScriptedPrompt prompt;
    TempDir dir;
    ExportMarking marking(*ws, prompt);
    auto outcome =
        ExportEpm(marking, ExportMarks::Bit(GetParam().section), (dir / "s.EPM").string());
    ASSERT_FALSE(outcome.buildFailure) << *outcome.buildFailure;
    EXPECT_EQ(MarkedBlocks(marking.Marks()), GetParam().blocks);
    // Rows are filled only when Channels is chosen, one for each of memory channels 1 and 3.
    EXPECT_EQ(marking.Marks().ChannelRows.size(),
              GetParam().section == ExportSection::Channels ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionMarking,
    ::testing::Values(SectionMarks{"Channels", ExportSection::Channels,
                                   Joined({BlockRange(0x10, 0x13), {0x200, 0x201, 0x204, 0x205}})},
                      SectionMarks{"Options", ExportSection::Options,
                                   Joined({BlockRange(0x21, 0x23), {0x3E}})},
                      SectionMarks{"Dtmf", ExportSection::Dtmf,
                                   Joined({{0x2E, 0x2F, 0x34, 0x35}, BlockRange(0x40, 0x4F)})},
                      SectionMarks{"Tone2", ExportSection::Tone2, {0x30, 0x31, 0x38, 0xB5}},
                      SectionMarks{"Tone5", ExportSection::Tone5,
                                   Joined({{0x32, 0x33, 0x36, 0x37, 0x39},
                                           BlockRange(0x50, 0x5F),
                                           {0xD0, 0xD1, 0xD0 + 34, 0xD0 + 35}})},
                      SectionMarks{"Alert", ExportSection::Alert, {0x3A}},
                      SectionMarks{"Book", ExportSection::Book, BookBlocks()},
                      SectionMarks{"Scan", ExportSection::Scan, {0x3B}}),
    testing::CaseNames());

// ---- the channel rows ----

struct RowCase {
    // set changes the channel before its row is built; cell indexes the row, and expected is that
    // cell's label, a bar and the value.
    const char* name;
    void (*set)(UFreData&);
    std::size_t cell;
    const char* expected;
};

class ChannelRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChannelRowTest, CellHoldsLabelBarAndValue) {
    UFreData c = MemoryChannel(8, "014500000");
    // The offset is 0.6 in the same units as 145.00000, so minus gives 144.40000 and plus gives
    // 145.60000.
    c.OffsetFre.Set("000060000");
    GetParam().set(c);
    FreNotices notices;
    ProcessState state;
    // A valid channel must build its row without adding any notice.
    EXPECT_EQ(ChannelRowOf(c, state, notices)[GetParam().cell], GetParam().expected);
    EXPECT_TRUE(notices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ChannelRowTest,
    ::testing::Values(
        RowCase{"Number", [](UFreData&) {}, 0, "显示信道ID|7"},
        RowCase{"CallNumber", [](UFreData&) {}, 1, "通信信道ID|7"},
        RowCase{"Receive", [](UFreData&) {}, 2, "接收频率|145.00000"},
        RowCase{"TransmitNoOffset", [](UFreData&) {}, 3, "发射频率|145.00000"},
        RowCase{"TransmitMinus", [](UFreData& c) { c.OffsetDir = 1; }, 3, "发射频率|144.40000"},
        RowCase{"TransmitPlus", [](UFreData& c) { c.OffsetDir = 2; }, 3, "发射频率|145.60000"},
        RowCase{"TransmitOtherDirection", [](UFreData& c) { c.OffsetDir = 5; }, 3, "发射频率|"},
        RowCase{"DecodeOff", [](UFreData&) {}, 4, "解码|Off"},
        RowCase{"DecodeCtcss",
                [](UFreData& c) {
                    c.RxToneType = 1;
                    c.RxCtcss = 0;
                },
                4, "解码|62.5"},
        RowCase{"DecodeDcs",
                [](UFreData& c) {
                    c.RxToneType = 2;
                    c.RxDcs = 19;
                    c.RxDcsInvert = 1;
                },
                4, "解码|D023I"},
        RowCase{"EncodeDcs",
                [](UFreData& c) {
                    c.TxToneType = 2;
                    c.TxDcs = 19;
                },
                5, "编码|D023N"},
        RowCase{"PowerHigh", [](UFreData&) {}, 6, "功率|高"},
        RowCase{"PowerMiddle", [](UFreData& c) { c.TxPower = 1; }, 6, "功率|中"},
        RowCase{"PowerLow", [](UFreData& c) { c.TxPower = 7; }, 6, "功率|低"},
        RowCase{"Wide", [](UFreData&) {}, 7, "宽窄带|宽带"},
        RowCase{"Middle", [](UFreData& c) { c.BandWidth = 1; }, 7, "宽窄带|中带"},
        RowCase{"Narrow", [](UFreData& c) { c.BandWidth = 2; }, 7, "宽窄带|窄带"},
        RowCase{"SignallingOff", [](UFreData&) {}, 8, "可选信令|Off"},
        RowCase{"SignallingDtmf",
                [](UFreData& c) {
                    c.Signalling = 1;
                    c.DTMFCode = 3;
                },
                8, "可选信令|DTMF-4"},
        RowCase{"Signalling2Tone",
                [](UFreData& c) {
                    c.Signalling = 2;
                    c.Tone2Code = 12;
                },
                8, "可选信令|2Tone-12"},
        RowCase{"Signalling5Tone",
                [](UFreData& c) {
                    c.Signalling = 3;
                    c.Tone5Code = 99;
                },
                8, "可选信令|5Tone-99"}),
    testing::CaseNames());

// The table becomes 1, 3, PA, VFO, 2 with a count of 5. Only the memory channels get rows, in
// table order: labels 0, 2 and 1. PA and the VFO get none.
TEST(ExportEpmRows, OnlyMemoryChannelsGetARowInTableOrder) {
    auto ws = TwoChannelWorkspace();
    auto& table = ws->working.channels;
    table[3] = table[2];  // VFO moves down; PA and a late channel 2 join
    table[2] = MemoryChannel(kChannelPA, "014400000");
    table[4] = MemoryChannel(2, "014700000");
    ws->working.radio.ChannelCount = 5;
    ScriptedPrompt prompt;
    ExportMarking marking(*ws, prompt);
    // Choosing the section directly lets the build pass fill rows without writing any file.
    marking.Marks().Choose(ExportSection::Channels);
    FillCommData(ws->image);
    ASSERT_FALSE(BuildCommData(*ws));
    const auto& rows = marking.Marks().ChannelRows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "显示信道ID|0");
    EXPECT_EQ(rows[1][0], "显示信道ID|2");
    EXPECT_EQ(rows[2][0], "显示信道ID|1");
}

// ---- the section list of the command line ----

TEST(ExportSections, NamesMapToTheirSections) {
    // Names are separated by commas and empty items are skipped. All eight names give 0xFF, and an
    // empty list gives an engaged 0. An unknown name makes the result empty and is left in
    // unknown.
    std::string unknown;
    auto all = ParseExportSections("channels,options,dtmf,2tone,5tone,alert,book,scan", unknown);
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, 0xFFu);
    auto some = ParseExportSections("scan,,channels", unknown);
    ASSERT_TRUE(some);
    EXPECT_EQ(*some,
              ExportMarks::Bit(ExportSection::Scan) | ExportMarks::Bit(ExportSection::Channels));
    EXPECT_EQ(ParseExportSections("", unknown), 0u);
    EXPECT_FALSE(ParseExportSections("channels,tone2", unknown));
    EXPECT_EQ(unknown, "tone2");
}

}  // namespace
}  // namespace tevra
