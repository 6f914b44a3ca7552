/*
 * Exercises the channel list in its CSV layout. ReadChannelCsv turns rows into channels plus a
 * report for each row that is refused, adjusted or replaced. ApplyChannelCsv puts the channels
 * into the working configuration, and WriteChannelCsv writes them back. Round trips check that
 * export then import changes nothing the change detection sees, including settings the layout does
 * not carry. Other tests cover how report lines show harmful field text, which files are refused
 * unread, a randomly damaged fixture, and the tab-separated clipboard form read back by
 * ReadPastedChannels and PastedRecords.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "browser_build.h"
#include "case_names.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/band.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"
#include "core/editors/channel_rows.h"
#include "core/interchange/channel_columns.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"
#include "core/temp_dir.h"

namespace tevra::testing {
namespace {

// The layout's header ended by a bare LF, to which tests append data rows. The writer itself ends
// its lines with CRLF.
const std::string kHeader = std::string(kChannelCsvHeader) + "\n";

// A fresh workspace for a band code. Band 4 receives 144 - 145.9975 MHz, as the report lines show.
// Band 2 receives 136 - 174 MHz and transmits 144 - 146 MHz, and band 3 takes 136 - 174 MHz both
// ways.
Workspace NewWorkspace(int band = 4) {
    Workspace ws;
    SetBandCode(ws.state, band);
    NewConfiguration(ws);
    return ws;
}

// The working data against `saved`, as the change detection sees them.
std::optional<Difference> DifferenceFrom(Workspace& ws, const Configuration& saved) {
    // The snapshot's model code is set to the workspace's band code, so the comparison does not
    // turn on the model code `saved` happens to hold.
    ws.snapshot = saved;
    ws.snapshot.radio.ModelCode = ws.state.BandCode;
    return FirstDifference(ws);
}

// With replace, the rows go onto a memory table that is cleared first. Without it, a row keeps the
// settings the layout does not carry from the channel at its location.
ChannelCsvImport Read(const Workspace& ws, const std::string& text, bool replace = false) {
    return ReadChannelCsv(text, ws.working, ws.state, replace);
}

// One expected channel of the fixture, by its stored fields.
struct Expected {
    int location;
    const char* name;
    const char* rxFre;
    int offsetDir;
    const char* offsetFre;
    int txInhibit;
    int txType, txCtcss, txDcs, txInvert;
    int rxType, rxCtcss, rxDcs, rxInvert;
    int bandWidth, txPower, scanSkip, stepIndex;
};

// Every Duplex, tone mode, cross mode, polarity, power and mode value.
const char* const kFixture =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
    "0,Simplex,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
    "1,Plus,145.000000,+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,50W,,,,,\r\n"
    "2,Minus,145.600000,-,0.600000,TSQL,88.5,123.0,023,NN,023,Tone->Tone,FM,25.00,,2.0W,20K,,,,\r\n"
    "3,Split,144.500000,split,145.100000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,FM,,,1,,,,,\r\n"
    "4,Off,145.700000,off,0.600000,DTCS,88.5,88.5,023,RN,023,Tone->Tone,FM,,,0.5W,,,,,\r\n"
    "5,XTT,145.1,,0,Cross,67.0,254.1,023,NN,023,Tone->Tone,FM,,,High,,,,,\r\n"
    "6,XTD,145.1,,0,Cross,67.0,88.5,023,NR,047,Tone->DTCS,FM,,,Middle,,,,,\r\n"
    "7,XDT,145.1,,0,Cross,88.5,71.9,125,RN,023,DTCS->Tone,FM,,,Low,,,,,\r\n"
    "8,XnT,145.1,,0,Cross,88.5,79.7,023,NN,023,->Tone,FM,,,,,,,,\r\n"
    "9,XnD,145.1,,0,Cross,88.5,88.5,023,RR,311,->DTCS,FM,,,,,,,,\r\n"
    "10,XDn,145.1,,0,Cross,88.5,88.5,412,RR,023,DTCS->,FM,,,,,,,,\r\n"
    "11,XTn,145.1,,0,Cross,162.2,88.5,023,NN,023,Tone->,FM,,,,,,,,\r\n"
    "12,XDD,145.1,,0,Cross,88.5,88.5,031,RN,732,DTCS->DTCS,FM,,,,,,,,\r\n"
    "199,\"A,\"\"B\"\"\",145.9975,,0,DTCS,88.5,88.5,023,RR,023,,FM,,,,,,,,\r\n";

// "+" gives OffsetDir 2 and "-" gives 1. A split of 144.5 with 145.1 becomes OffsetDir 2 with a
// 0.6 MHz offset, and "off" sets TxInhibit with no offset. DTCS uses DtcsCode both ways, storing
// 754 as 492, and NR inverts only the receive side. Power words fall into three levels: 5.0W, 50W
// and High are 0; 2.0W, 1 and Middle are 1; 0.5W and Low are 2. NFM gives BandWidth 2, and a
// Comment of 20K gives BandWidth 1.
const Expected kExpected[] = {
    // loc name rx dir offset inh | tx type ctcss dcs inv | rx type ctcss dcs inv | bw pw skip step
    {0, "Simplex", "014550000", 0, "000000000", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
    {1, "Plus", "014500000", 2, "000060000", 0, 1, 13, 0, 0, 0, 0, 0, 0, 2, 0, 1, 1},
    {2, "Minus", "014560000", 1, "000060000", 0, 1, 19, 0, 0, 1, 19, 0, 0, 1, 1, 0, 7},
    {3, "Split", "014450000", 2, "000060000", 0, 2, 0, 492, 0, 2, 0, 492, 1, 0, 1, 0, 0},
    {4, "Off", "014570000", 0, "000000000", 1, 2, 0, 19, 1, 2, 0, 19, 0, 0, 2, 0, 0},
    {5, "XTT", "014510000", 0, "000000000", 0, 1, 1, 0, 0, 1, 50, 0, 0, 0, 0, 0, 0},
    {6, "XTD", "014510000", 0, "000000000", 0, 1, 1, 0, 0, 2, 0, 39, 1, 0, 1, 0, 0},
    {7, "XDT", "014510000", 0, "000000000", 0, 2, 0, 85, 1, 1, 3, 0, 0, 0, 2, 0, 0},
    {8, "XnT", "014510000", 0, "000000000", 0, 0, 0, 0, 0, 1, 6, 0, 0, 0, 0, 0, 0},
    {9, "XnD", "014510000", 0, "000000000", 0, 0, 0, 0, 0, 2, 0, 201, 1, 0, 0, 0, 0},
    {10, "XDn", "014510000", 0, "000000000", 0, 2, 0, 266, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {11, "XTn", "014510000", 0, "000000000", 0, 1, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {12, "XDD", "014510000", 0, "000000000", 0, 2, 0, 25, 1, 2, 0, 474, 0, 0, 0, 0, 0},
    {199, "A,\"B\"", "014599750", 0, "000000000", 0, 2, 0, 19, 1, 2, 0, 19, 1, 0, 0, 0, 0},
};

// Location n becomes channel n + 1, so location 199 is channel 200.
TEST(ChannelCsvRead, FixtureGivesTheExpectedChannels) {
    auto ws = NewWorkspace();
    auto import = Read(ws, kFixture);
    ASSERT_FALSE(import.error) << CsvNoteEnglishText(*import.error);
    EXPECT_EQ(import.Refused(), 0);
    EXPECT_EQ(import.Adjusted(), 0);
    ASSERT_EQ(import.channels.size(), std::size(kExpected));
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const auto& e = kExpected[i];
        const auto& c = import.channels[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.ChNum, e.location + 1);
        EXPECT_EQ(c.InUse, 1);
        EXPECT_EQ(c.ChName.Value(), e.name);
        EXPECT_EQ(c.RxFre.Value(), e.rxFre);
        EXPECT_EQ(c.OffsetDir, e.offsetDir);
        EXPECT_EQ(c.OffsetFre.Value(), e.offsetFre);
        EXPECT_EQ(c.TxInhibit, e.txInhibit);
        EXPECT_EQ(c.TxToneType, e.txType);
        EXPECT_EQ(c.TxCtcss, e.txCtcss);
        EXPECT_EQ(c.TxDcs, e.txDcs);
        EXPECT_EQ(c.TxDcsInvert, e.txInvert);
        EXPECT_EQ(c.RxToneType, e.rxType);
        EXPECT_EQ(c.RxCtcss, e.rxCtcss);
        EXPECT_EQ(c.RxDcs, e.rxDcs);
        EXPECT_EQ(c.RxDcsInvert, e.rxInvert);
        EXPECT_EQ(c.BandWidth, e.bandWidth);
        EXPECT_EQ(c.TxPower, e.txPower);
        EXPECT_EQ(c.ScanSkip, e.scanSkip);
        EXPECT_EQ(c.StepIndex, e.stepIndex);
    }
}

// The unknown column is ignored and the trailing blank line adds no row. With no Name column the
// name is empty. Location 7 becomes channel 8, and 145.025 MHz is stored as "014502500".
TEST(ChannelCsvRead, ColumnsInAnyOrderWithUnknownOnesAndABom) {
    auto ws = NewWorkspace();
    auto import = Read(ws,
                       "\xEF\xBB\xBF"
                       "Extra,Frequency,Location\n"
                       "x,145.025,7\n"
                       "\n");
    ASSERT_FALSE(import.error);
    ASSERT_EQ(import.channels.size(), 1u);
    EXPECT_EQ(import.channels[0].ChNum, 8);
    EXPECT_EQ(import.channels[0].RxFre.Value(), "014502500");
    EXPECT_EQ(import.channels[0].ChName.Value(), "");
}

// What the layout does not carry stays with the channel a row replaces.
TEST(ChannelCsvRead, ARowKeepsTheSettingsTheLayoutDoesNotCarry) {
    // Location 2 is channel 3, held in slot 1. A ChannelCount of 2 covers slot 0 and that slot.
    auto ws = NewWorkspace();
    UFreData old = NewEmptyChannel(3);
    old.InUse = 1;
    old.Compander = 1;
    old.BusyLock = 2;
    old.Scrambler = 1;
    old.StepIndex = 4;
    old.SqlMode = 1;  // CTCSS/DCS squelch: not offered without a decoding tone
    ws.working.channels[1] = old;
    ws.working.radio.ChannelCount = 2;
    auto row = kHeader + "2,N,145.5,,,,,,,,,,,7.5,,,,,,,\n";

    // Without replace, the row keeps Compander, BusyLock and Scrambler. It also keeps StepIndex 4,
    // because 7.5 is not an offered step. SqlMode drops to 0 since the row gives no decoding tone.
    auto kept = Read(ws, row).channels.at(0);
    EXPECT_EQ(kept.Compander, 1);
    EXPECT_EQ(kept.BusyLock, 2);
    EXPECT_EQ(kept.Scrambler, 1);
    EXPECT_EQ(kept.StepIndex, 4);
    EXPECT_EQ(kept.SqlMode, 0);

    // With replace, the row starts from a new channel, so the unoffered 7.5 step leaves StepIndex
    // at the new channel's 0.
    auto fresh = Read(ws, row, /*replace=*/true).channels.at(0);
    EXPECT_EQ(fresh.Compander, 0);
    EXPECT_EQ(fresh.BusyLock, 0);
    EXPECT_EQ(fresh.StepIndex, 0);
}

// One data row, whether it must be refused, and the first note it gives with that note's first
// value.
struct RowCase {
    const char* row;
    bool refused;
    CsvNote note;
    const char* value;  // the note's first value
};

// Prints the row's text in test failure messages.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << '"' << c.row << '"';
}

class ChannelCsvRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChannelCsvRowTest, ReportsTheReason) {
    auto ws = NewWorkspace();
    const auto& p = GetParam();
    auto import = Read(ws, kHeader + p.row + "\n");
    ASSERT_FALSE(import.error);
    ASSERT_EQ(import.reports.size(), 1u);
    const auto& report = import.reports[0];
    EXPECT_EQ(report.line, 2);
    EXPECT_EQ(report.refused, p.refused);
    ASSERT_FALSE(report.notes.empty());
    EXPECT_EQ(report.notes[0].note, p.note);
    EXPECT_EQ(report.notes[0].value1, p.value);
    EXPECT_EQ(import.channels.size(), p.refused ? 0u : 1u);
}

// The location must be a number from 0 to 199, so x, 200 and an empty field are refused. A quoted
// comma decimal has its own note. For "+" the transmit frequency is computed (145.5 + 2.0 =
// 147.5), while split reports the given 430. A nine-letter name is cut to its first seven letters.
// The two-byte letter and the tilde each become '?'. 145.0031 is aligned to 145.00250. An
// unoffered step and the P skip are adjustments, not refusals.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ChannelCsvRowTest,
    ::testing::Values(RowCase{"x,N,145.5", true, CsvNote::BadLocation, "x"},
                      RowCase{"200,N,145.5", true, CsvNote::BadLocation, "200"},
                      RowCase{",N,145.5", true, CsvNote::BadLocation, ""},
                      RowCase{"1,N,abc", true, CsvNote::NotANumber, "Frequency"},
                      RowCase{"1,N,", true, CsvNote::NotANumber, "Frequency"},
                      RowCase{"1,N,\"145,5\"", true, CsvNote::CommaDecimal, "Frequency"},
                      RowCase{"1,N,145.0,+,\"0,6\"", true, CsvNote::CommaDecimal, "Offset"},
                      RowCase{"1,N,150.0", true, CsvNote::RxOutOfBand, "150.0"},
                      RowCase{"1,N,143.99", true, CsvNote::RxOutOfBand, "143.99"},
                      RowCase{"1,N,145.5,+,2.0", true, CsvNote::TxOutOfBand, "147.5"},
                      RowCase{"1,N,145.5,split,430", true, CsvNote::TxOutOfBand, "430"},
                      RowCase{"1,N,145.5,x,0", true, CsvNote::UnknownDuplex, "x"},
                      RowCase{"1,N,145.5,,,TSQL-R", true, CsvNote::UnsupportedTone, "TSQL-R"},
                      RowCase{"1,N,145.5,,,DTCS-R", true, CsvNote::UnsupportedTone, "DTCS-R"},
                      RowCase{"1,N,145.5,,,Cross,,,,,,Tone=>Tone", true, CsvNote::UnknownCrossMode,
                              "Tone=>Tone"},
                      RowCase{"1,N,145.5,,,Cross,,,,,,->", true, CsvNote::UnknownCrossMode, "->"},
                      RowCase{"1,N,145.5,,,Tone,69.4", true, CsvNote::CtcssNotInList, "69.4"},
                      RowCase{"1,N,145.5,,,DTCS,,,089", true, CsvNote::BadDcsCode, "089"},
                      RowCase{"1,N,145.5,,,DTCS,,,023,NX", true, CsvNote::BadPolarity, "NX"},
                      RowCase{"1,N,145.5,,,,,,,,,,AM", true, CsvNote::UnsupportedMode, "AM"},
                      RowCase{"1,N,145.5,,,,,,,,,,DV", true, CsvNote::UnsupportedMode, "DV"},
                      RowCase{"1,N,145.5,,,,,,,,,,FM,,,lots", true, CsvNote::BadPower, "lots"},
                      RowCase{"1,N,145.5,,,,,,,,,,FM,,X", true, CsvNote::UnknownSkip, "X"},
                      RowCase{"1,ABCDEFGHI,145.5", false, CsvNote::NameCut, "ABCDEFG"},
                      RowCase{"1,\xC3\x84~b,145.5", false, CsvNote::NameReplaced, "??b"},
                      RowCase{"1,N,145.0031", false, CsvNote::RxAligned, "145.00250"},
                      RowCase{"1,N,145.5,,,,,,,,,,FM,7.5", false, CsvNote::StepNotOffered, "7.5"},
                      RowCase{"1,N,145.5,,,,,,,,,,FM,,P", false, CsvNote::PrioritySkip, ""}),
    CaseNames());

// The receive-only row ("off") at 162.55 MHz needs no transmit band and is kept with TxInhibit
// set. The same frequency as simplex would transmit outside 144 - 146 MHz, so that row is refused.
TEST(ChannelCsvRead, ReceiveOnlyChannelNeedsNoTransmitBand) {
    auto ws = NewWorkspace(2);  // receive 136 - 174, transmit 144 - 146
    auto import = Read(ws, kHeader + "1,WX,162.55,off\n2,WX,162.55,,\n");
    ASSERT_EQ(import.channels.size(), 1u);
    EXPECT_EQ(import.channels[0].TxInhibit, 1);
    ASSERT_EQ(import.reports.size(), 1u);
    EXPECT_EQ(import.reports[0].notes[0].note, CsvNote::TxOutOfBand);
}

// A later row of a location wins; the row it replaces is reported, so that
// every data row is counted once.
TEST(ChannelCsvRead, LaterRowOfALocationWinsAndTheCountsCoverEveryRow) {
    auto ws = NewWorkspace();
    auto import = Read(ws, kHeader +
                               "5,First,145.1\n"       // line 2: replaced by line 4
                               "6,Odd,145.0031\n"      // line 3: adjusted
                               "5,Second,145.2\n"      // line 4: imported
                               "5,Bad,150\n"           // line 5: refused, replaces nothing
                               "7,Aligned,145.0031\n"  // line 6: adjusted, then replaced
                               "7,Last,145.3\n"        // line 7: imported
                               "x,N,145\n");           // line 8: refused
    ASSERT_EQ(import.channels.size(), 3u);
    EXPECT_EQ(import.channels[0].ChName.Value(), "Second");
    EXPECT_EQ(import.channels[2].ChName.Value(), "Last");
    std::vector<std::string> lines;
    for (const auto& r : import.reports) lines.push_back(CsvReportLine(r));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "line 2, location 5 (First): replaced by line 4 of the same location",
                         "line 3, location 6 (Odd): frequency aligned to the channel raster: "
                         "145.00250 MHz",
                         "line 5, location 5 (Bad): receive frequency 150 MHz is outside the "
                         "band (144 - 145.9975 MHz)",
                         "line 6, location 7 (Aligned): frequency aligned to the channel raster: "
                         "145.00250 MHz; replaced by line 7 of the same location",
                         "line 8, location x (N): location \"x\" is not a number from 0 to 199"}));
    EXPECT_TRUE(import.reports[0].replaced);
    EXPECT_FALSE(import.reports[0].refused);
    EXPECT_TRUE(import.reports[3].replaced);
    EXPECT_EQ(CsvImportSummary(import), "imported 2, adjusted 1, refused 2, replaced 2");
    EXPECT_EQ(import.Imported() + import.Adjusted() + import.Refused() + import.Replaced(), 7);
}

// What a report shows of a field is one line, harmless on a terminal.
TEST(ChannelCsvReport, FieldsAreShownEscapedAndCut) {
    // CsvShownField writes control bytes, DEL, backslash, C1 controls and bytes that are not valid
    // UTF-8 as lowercase \xNN, and keeps whole multi-byte characters. Escaping the backslash keeps
    // a literal "\x1b" in a name from passing for an escape. It cuts after 40 characters and
    // appends "...", and an escape counts as one character, so 39 x and an ESC fill the 40.
    struct Case {
        std::string field;
        std::string shown;
    };
    const std::string ae = "\xC3\x84";  // one character, two bytes
    // clang-format off
    const Case cases[] = {
        {"Rptr 1", "Rptr 1"},
        {"\x1b[2J", "\\x1b[2J"},
        {"a\r\nimported 9", "a\\x0d\\x0aimported 9"},
        {std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C:\\x1b", "C:\\x5cx1b"},
        {"\xC2\x9B" "2J", "\\xc2\\x9b2J"},            // C1 control CSI
        {"\xFF\xC0\xAF\xED\xA0\x80", "\\xff\\xc0\\xaf\\xed\\xa0\\x80"},  // not UTF-8
        {"x\xC3", "x\\xc3"},                              // cut sequence
        {ae + "b", ae + "b"},
        {std::string(40, '9'), std::string(40, '9')},
        {std::string(41, '9'), std::string(40, '9') + "..."},
        {std::string(10000000, '9'), std::string(40, '9') + "..."},
        {std::string(39, 'x') + "\x1b" + "y", std::string(39, 'x') + "\\x1b..."},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(CsvShownField(c.field), c.shown) << c.shown;
    // 41 two-byte characters: the first 40 take 80 bytes, so the cut counts characters, not bytes.
    std::string many;
    for (int i = 0; i < 41; ++i) many += ae;
    EXPECT_EQ(CsvShownField(many), many.substr(0, 80) + "...");
}

// A name cannot clear the screen or forge a line of the report.
TEST(ChannelCsvReport, ARowIsOneLineWhateverItsFieldsHold) {
    // The name's ESC and CR LF appear escaped within one report line. The 100000-digit frequency
    // is cut to 40 digits inside the out-of-band message.
    auto ws = NewWorkspace();
    auto import = Read(ws, kHeader + "1,\"\x1b[2J\r\nimported 9, adjusted 0, refused 0\"," +
                               std::string(100000, '9') + "\n");
    ASSERT_EQ(import.reports.size(), 1u);
    EXPECT_EQ(CsvReportLine(import.reports[0]),
              "line 2, location 1 (\\x1b[2J\\x0d\\x0aimported 9, adjusted 0, refused 0): "
              "receive frequency " +
                  std::string(40, '9') + "... MHz is outside the band (144 - 145.9975 MHz)");
    // Percent signs in a field are shown as written, not taken as format directives.
    auto marks = Read(ws, kHeader + "1,N,1%2%1\n");
    ASSERT_EQ(marks.reports.size(), 1u);
    EXPECT_EQ(CsvReportLine(marks.reports[0]),
              "line 2, location 1 (N): Frequency \"1%2%1\" is not a number");
}

// A whole file that must be refused, and the error text it gives.
struct BadFile {
    const char* name;
    std::string text;
    const char* error;
};

class ChannelCsvBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ChannelCsvBadFileTest, IsAnErrorAndChangesNothing) {
    // A file-level error yields no channels. Applying the import leaves the working data as it was
    // before, as the change detection sees it.
    auto ws = NewWorkspace();
    auto before = ws.working;
    auto import = Read(ws, GetParam().text);
    ASSERT_TRUE(import.error);
    EXPECT_EQ(CsvNoteEnglishText(*import.error), GetParam().error);
    EXPECT_TRUE(import.channels.empty());
    ApplyChannelCsv(import, ws.working);
    EXPECT_FALSE(DifferenceFrom(ws, before));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChannelCsvBadFileTest,
    ::testing::Values(BadFile{"Empty", "", "the file is empty"},
                      BadFile{"OnlyBom", "\xEF\xBB\xBF\r\n", "the file is empty"},
                      BadFile{"Binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10),
                              "not a text file"},
                      BadFile{"Prose", "Dear user, here are the channels.\n",
                              "no Location column in the first line: not a channel list"},
                      BadFile{"NoFrequency", "Location,Name\n1,A\n",
                              "no Frequency column in the first line: not a channel list"},
                      BadFile{"UnbalancedQuote", kHeader + "1,\"Open,145.5\n2,B,145.5\n",
                              "unbalanced quote opened on line 2"}),
    CaseNames());

// A table of every value the layout carries, with the settings it does not
// carry left at a new channel's defaults.
Configuration VariedTable(const ProcessState& state) {
    // Slot 0 holds the VFO with its defaults, and memory channels follow from slot 1.
    Configuration conf;
    conf.channels[0] = NewEmptyChannel(kChannelVFO);
    SetDefaultVFO(conf.channels[0], state);
    int count = 1;
    const int rasterPoints[] = {0, 250, 625, 833, 1666};
    const char* names[] = {"", "A", "Rptr 1", "A,B", "Q\"x", "1234567", " lead"};
    // Channel numbers are i * 4 / 3 + 1, which leaves gaps: i = 0, 1, 2, 3 give 1, 2, 3, 5, and i
    // = 149 gives 199. Names cycle through empty, comma, quote, seven-letter and leading-space
    // ones.
    for (int i = 0; i < 150; ++i) {
        UFreData c = NewEmptyChannel(i * 4 / 3 + 1);
        c.InUse = 1;
        // Each receive frequency adds one of five raster offsets to an evenly stepped base.
        c.RxFre.Set(FreTextToData(FormatReceive(14400000 + i * 2500 + rasterPoints[i % 5])));
        c.ChName.Set(names[i % 7]);
        c.StepIndex = static_cast<int16_t>(i % 10);
        c.BandWidth = static_cast<int16_t>(i % 3);
        c.TxPower = static_cast<int16_t>(i % 3);
        c.ScanSkip = static_cast<int16_t>(i % 2);
        int tones = i % 9;
        // Every ninth channel is receive-only. Of the rest, those whose i is not a multiple of 3
        // get duplex direction 1 or 2, with a 0.6 MHz offset or, when i is a multiple of 4, a 5
        // MHz offset.
        if (tones == 8) {
            c.TxInhibit = 1;
        } else if (i % 3 != 0) {
            c.OffsetDir = static_cast<int16_t>(i % 3);
            c.OffsetFre.Set(i % 4 ? "000060000" : "000500000");
        }
        // tx, rx: none, CTCSS or DCS; equal or different codes; both polarities
        const int kinds[9][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 2},
                                 {2, 2}, {0, 2}, {2, 1}, {0, 1}};
        // Each pair is a transmit and a receive tone type: 0 none, 1 CTCSS, 2 DCS. Kinds 2 and 4
        // use one code both ways, while kinds 3 and 5 take the receive code from another formula.
        c.TxToneType = static_cast<int16_t>(kinds[tones][0]);
        c.RxToneType = static_cast<int16_t>(kinds[tones][1]);
        if (c.TxToneType == 1) c.TxCtcss = static_cast<int16_t>(i % 51);
        if (c.RxToneType == 1) c.RxCtcss = static_cast<int16_t>(tones == 2 ? i % 51 : (i * 7) % 51);
        if (c.TxToneType == 2) {
            c.TxDcs = static_cast<int16_t>((i * 37) % 512);
            c.TxDcsInvert = static_cast<int16_t>(i % 2);
        }
        if (c.RxToneType == 2) {
            c.RxDcs = static_cast<int16_t>(tones == 4 ? c.TxDcs : (i * 11) % 512);
            c.RxDcsInvert = static_cast<int16_t>((i / 2) % 2);
        }
        conf.channels[static_cast<std::size_t>(count++)] = c;
    }
    // The count takes in the VFO slot and the 150 memory channels, 151 in all.
    conf.radio.ChannelCount = static_cast<int16_t>(count);
    return conf;
}

TEST(ChannelCsvRoundTrip, ExportThenImportGivesTheSameChannels) {
    // Band 3 takes 136 - 174 MHz both ways, so every varied channel is in band.
    auto ws = NewWorkspace(3);  // 136 - 174 MHz both ways
    ws.snapshot = VariedTable(ws.state);
    auto text = WriteChannelCsv(ws.snapshot, ws.state);
    EXPECT_EQ(text.substr(0, kChannelCsvHeader.size() + 2),
              std::string(kChannelCsvHeader) + "\r\n");

    // Into a table whose memory channels are cleared first.
    ws.working = ws.snapshot;
    // With replace, the memory channels are cleared first, so they can come back only from the
    // file. All 150 must return without a report, apply with no difference, and write the same
    // text again.
    auto import = Read(ws, text, /*replace=*/true);
    ASSERT_FALSE(import.error);
    EXPECT_EQ(import.Imported(), 150);
    for (const auto& r : import.reports) ADD_FAILURE() << CsvReportLine(r);
    ApplyChannelCsv(import, ws.working);
    auto difference = DifferenceFrom(ws, ws.snapshot);
    EXPECT_FALSE(difference) << difference->field << ": " << difference->snapshot << " -> "
                             << difference->working;
    EXPECT_EQ(WriteChannelCsv(ws.working, ws.state), text);
}

TEST(ChannelCsvRoundTrip, SettingsOutsideTheLayoutStayInPlace) {
    auto ws = NewWorkspace(3);
    ws.snapshot = VariedTable(ws.state);
    // Settings the layout does not carry, and a CTCSS index kept on a channel without a transmit
    // tone, must survive an import without replace.
    for (int i = 1; i < ws.snapshot.radio.ChannelCount; ++i) {
        auto& c = ws.snapshot.channels[static_cast<std::size_t>(i)];
        c.Compander = 1;
        c.BusyLock = static_cast<int16_t>(i % 3);
        c.ExtraDisplay = 5;
        if (c.TxToneType == 0) c.TxCtcss = 12;  // hidden list entries
    }
    ws.working = ws.snapshot;
    auto import = Read(ws, WriteChannelCsv(ws.snapshot, ws.state));
    EXPECT_TRUE(import.reports.empty());
    ApplyChannelCsv(import, ws.working);
    EXPECT_FALSE(DifferenceFrom(ws, ws.snapshot));
}

TEST(ChannelCsvApply, ReplaceKeepsOnlyPaPbAndVfoBesideTheRows) {
    auto ws = NewWorkspace();
    // Appends channels 5, 9, PA and PB at the end of the table, raising the count each time.
    // Channel 9 is also made the priority channel.
    for (int n : {5, 9, kChannelPA, kChannelPB}) {
        UFreData c = NewEmptyChannel(n);
        c.InUse = 1;
        c.RxFre.Set("014500000");
        auto count = ChannelCountOf(ws.working);
        ws.working.channels[static_cast<std::size_t>(count)] = c;
        ws.working.radio.ChannelCount = static_cast<int16_t>(count + 1);
    }
    ws.working.radio.Scan.PriorityChannel1 = 9;
    // Location 0 becomes channel 1. With replace, only PA, PB and the VFO remain beside it, so the
    // count is 4 and channels 5 and 9 are gone.
    auto import = Read(ws, kHeader + "0,New,145.1\n", /*replace=*/true);
    ApplyChannelCsv(import, ws.working);
    EXPECT_EQ(ChannelCountOf(ws.working), 4);
    for (int n : {1, kChannelPA, kChannelPB, kChannelVFO})
        EXPECT_TRUE(ChannelExists(ws.working, n));
    EXPECT_FALSE(ChannelExists(ws.working, 5));
    EXPECT_EQ(ws.working.radio.Scan.PriorityChannel1, 1);  // repaired to a channel that exists
}

TEST(ChannelCsvWrite, MapsPowerBandwidthAndDuplexWords) {
    auto ws = NewWorkspace();
    // Channel 12 is location 11. OffsetDir 1 writes "-", TxPower 1 writes "2.0W", BandWidth 1
    // writes the comment "20K" with mode FM, and StepIndex 5 writes "12.50". The tone fields hold
    // the fillers.
    UFreData c = NewEmptyChannel(12);
    c.InUse = 1;
    c.RxFre.Set("014512500");
    c.OffsetDir = 1;
    c.OffsetFre.Set("000060000");
    c.TxPower = 1;
    c.BandWidth = 1;
    c.StepIndex = 5;
    c.ChName.Set("Rep");
    ws.working.channels[1] = c;
    ws.working.radio.ChannelCount = 2;
    EXPECT_EQ(WriteChannelCsv(ws.working, ws.state),
              std::string(kChannelCsvHeader) +
                  "\r\n11,Rep,145.125000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,"
                  "2.0W,20K,,,,\r\n");
}

// A tone field the row's mode does not read holds the layout's filler
// (88.5 Hz, DCS 023), whatever the channel keeps unused.
TEST(ChannelCsvWrite, UnusedToneFieldsHoldTheFillers) {
    // The stored tone types and list indexes of one channel, and the fields the writer must give
    // for them.
    struct Case {
        int txType, txCtcss, txDcs, rxType, rxCtcss, rxDcs;
        const char* fields;  // Tone to CrossMode
    };
    // clang-format off
    const Case cases[] = {
        {0, 12,  83, 0, 12,  83, ",88.5,88.5,023,NN,023,Tone->Tone"},
        {1, 13,  83, 0, 12,  83, "Tone,100.0,88.5,023,NN,023,Tone->Tone"},
        {1, 19,  83, 1, 19,  83, "TSQL,88.5,123.0,023,NN,023,Tone->Tone"},
        {2, 12, 492, 2, 12, 492, "DTCS,88.5,88.5,754,NN,023,Tone->Tone"},
        {1,  1,  83, 2, 12,  39, "Cross,67.0,88.5,023,NN,047,Tone->DTCS"},
        {2, 12,  85, 1,  3,  83, "Cross,88.5,71.9,125,NN,023,DTCS->Tone"},
        {0, 12,  83, 1,  6,  83, "Cross,88.5,79.7,023,NN,023,->Tone"},
        {1,  1,  83, 1, 50,  83, "Cross,67.0,254.1,023,NN,023,Tone->Tone"},
        {2, 12,  25, 2, 12, 474, "Cross,88.5,88.5,031,NN,732,DTCS->DTCS"},
    };
    // clang-format on
    for (const auto& t : cases) {
        auto ws = NewWorkspace();
        UFreData c = NewEmptyChannel(1);
        c.InUse = 1;
        c.RxFre.Set("014510000");
        c.TxToneType = static_cast<int16_t>(t.txType);
        c.TxCtcss = static_cast<int16_t>(t.txCtcss);
        c.TxDcs = static_cast<int16_t>(t.txDcs);
        c.RxToneType = static_cast<int16_t>(t.rxType);
        c.RxCtcss = static_cast<int16_t>(t.rxCtcss);
        c.RxDcs = static_cast<int16_t>(t.rxDcs);
        SetRow(ws.working, 1, c);
        // StepIndex 0, TxPower 0 and no name write 2.50, 5.0W and an empty name. Channel 1 is
        // location 0.
        EXPECT_EQ(WriteChannelCsv(ws.working, ws.state), std::string(kChannelCsvHeader) +
                                                             "\r\n0,,145.100000,,0.000000," +
                                                             t.fields + ",FM,2.50,,5.0W,,,,,\r\n");
        std::string tabbed = t.fields;
        // The clipboard form carries the same fields, separated by tabs.
        std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
        EXPECT_NE(WriteChannelRowsText(ws.working, {1}, ws.state).find(tabbed), std::string::npos)
            << t.fields;
    }
}

// Spreadsheets evaluate a cell starting with =, +, - or @: such a name is
// written after an apostrophe, which the import takes off again.
TEST(ChannelCsvWrite, FormulaLikeNamesAreWrittenAsTextAndReadBack) {
    struct Case {
        const char* name;
        const char* written;
    };
    // Only a first character of =, +, -, @ or an apostrophe takes the prefix, so "A=B" and " =x"
    // are written as they are. "=ABCDEF" has seven characters and reads back with no report, so
    // the apostrophe does not count towards the name's length.
    const Case cases[] = {{"=1+2", "'=1+2"}, {"+CMD", "'+CMD"},      {"-2", "'-2"},
                          {"@SUM", "'@SUM"}, {"'Q", "''Q"},          {"A=B", "A=B"},
                          {" =x", " =x"},    {"=ABCDEF", "'=ABCDEF"}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        auto ws = NewWorkspace();
        UFreData c = NewEmptyChannel(1);
        c.InUse = 1;
        c.RxFre.Set("014510000");
        c.ChName.Set(t.name);
        SetRow(ws.working, 1, c);
        auto file = WriteChannelCsv(ws.working, ws.state);
        EXPECT_NE(file.find("\r\n0," + std::string(t.written) + ",145.1"), std::string::npos)
            << file;
        auto copied = WriteChannelRowsText(ws.working, {1}, ws.state);
        EXPECT_NE(copied.find("\n0\t" + std::string(t.written) + "\t145.1"), std::string::npos)
            << copied;
        // The name must come back unchanged and unreported, both from the file and from the pasted
        // clipboard text.
        auto import = Read(ws, file);
        ASSERT_EQ(import.channels.size(), 1u);
        EXPECT_TRUE(import.reports.empty());
        EXPECT_EQ(import.channels[0].ChName.Value(), t.name);
        auto pasted = ReadPastedChannels(copied, ws.state);
        ASSERT_EQ(pasted.rows.size(), 1u);
        ASSERT_TRUE(pasted.rows[0].channel);
        EXPECT_EQ(pasted.rows[0].channel->ChName.Value(), t.name);
    }
}

TEST(ChannelCsvFile, WritesAndReadsAFile) {
    TempDir dir;
    auto ws = NewWorkspace(3);
    auto table = VariedTable(ws.state);
    // The writer returns no failure on success and leaves no out.csv.tmp beside the file.
    ASSERT_FALSE(WriteChannelCsvFile(dir / "out.csv", table, ws.state));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv.tmp"));
    auto import = ReadChannelCsvFile(dir / "out.csv", ws.working, ws.state, false);
    EXPECT_EQ(import.Imported(), 150);
    EXPECT_EQ(ReadChannelCsvFile(dir / "absent.csv", ws.working, ws.state, false).error->note,
              CsvNote::FileUnreadable);
    // Writing into a missing directory fails with the system's reason text.
    auto failure = WriteChannelCsvFile(dir / "no" / "such" / "out.csv", table, ws.state);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "No such file or directory");
}

// Inputs that would block, never end or fill the memory are refused unread,
// with the reason.
TEST(ChannelCsvFile, RefusesWhatIsNotASmallRegularFile) {
    if (kBrowserBuild) GTEST_SKIP() << "node's file system has no FIFOs";
    TempDir dir;
    auto ws = NewWorkspace();
    ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.csv");
    dir.Write("big.csv", std::string(kChannelCsvHeader) + "\n");
    // One byte over the 10485760-byte limit. resize_file pads the file with NUL bytes.
    std::filesystem::resize_file(dir / "big.csv", 10485761);
    dir.Write("limit.csv", std::string(kChannelCsvHeader) + "\n0,A,145.5\n");
    std::filesystem::resize_file(dir / "limit.csv", 10485760);
    // Each case must give the file-unreadable error with its own reason text.
    const std::pair<std::string, const char*> cases[] = {
        {(dir / "fifo.csv").string(), "not a regular file"},
        {(dir / "folder.csv").string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {(dir / "big.csv").string(), "10485761 bytes, more than 10485760"},
        {(dir / "absent.csv").string(), "no such file"},
    };
    for (const auto& [file, reason] : cases) {
        auto import = ReadChannelCsvFile(file, ws.working, ws.state, false);
        ASSERT_TRUE(import.error) << file;
        EXPECT_EQ(CsvNoteEnglishText(*import.error),
                  std::string("the file cannot be read: ") + reason);
    }
    // At the limit the file is read (its NUL tail makes it no text).
    auto limit = ReadChannelCsvFile(dir / "limit.csv", ws.working, ws.state, false);
    ASSERT_TRUE(limit.error);
    EXPECT_EQ(limit.error->note, CsvNote::NotText);
}

// Damaged files never crash the reader, and what it accepts is a channel of
// the table with an in-band frequency.
TEST(ChannelCsvRead, DamagedFilesGiveAnErrorOrValidChannels) {
    auto ws = NewWorkspace();
    // A fixed seed makes the 2000 damaged files the same on every run.
    std::mt19937 gen(21);
    const std::string fixture = kFixture;
    for (int round = 0; round < 2000; ++round) {
        std::string text = fixture;
        // Each round overwrites 1 + round % 8 bytes, from 1 to 8, with characters that matter to
        // the CSV syntax and to numbers, or with a NUL or a stray UTF-8 lead byte.
        for (int k = 0; k < 1 + round % 8; ++k) {
            auto at = gen() % text.size();
            const char bytes[] = {',', '"', '\n', '\r', '\0', '-', '.', '9', '\xC3', 'x'};
            text[at] = bytes[gen() % sizeof bytes];
        }
        // Even rounds read with replace and odd rounds without.
        auto import = Read(ws, text, round % 2 == 0);
        for (const auto& c : import.channels) {
            ASSERT_GE(c.ChNum, 1);
            ASSERT_LE(c.ChNum, kMemoryChannels);
            // The stored receive frequency must parse and lie within the band's RxLow to RxHigh.
            auto rx = StoredFrequencyUnits(c.RxFre.Raw());
            ASSERT_TRUE(rx);
            EXPECT_GE(*rx, ws.state.RxLow);
            EXPECT_LE(*rx, ws.state.RxHigh);
        }
        auto conf = ws.working;
        // Applying to a copy keeps ws.working as the base of every round. The table must never
        // exceed its slots.
        ApplyChannelCsv(import, conf);
        EXPECT_LE(ChannelCountOf(conf), static_cast<int>(kChannelSlots));
    }
}

// ---- the clipboard's form ----

TEST(ChannelRowsText, TabSeparatedLayoutWithRowLabelsAndEmptyRows) {
    // Band 3 lets every fixture row in, so channel 2 holds the Plus row.
    auto ws = NewWorkspace(3);
    auto import = Read(ws, kFixture);
    ApplyChannelCsv(import, ws.working);
    auto text = WriteChannelRowsText(ws.working, {2, 150, kChannelVFO}, ws.state);
    std::vector<std::string> lines;
    // Splits at each '\n', which ends every line, the last one too.
    for (std::size_t at = 0; at < text.size();) {
        auto end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 4u);
    std::string header(kChannelCsvHeader);
    std::replace(header.begin(), header.end(), ',', '\t');
    EXPECT_EQ(lines[0], header);
    // Plus imported 50W as power level 0, which is written back as 5.0W. Channel 150 is not in use
    // and shows only its location 149 before 20 empty fields.
    EXPECT_EQ(lines[1],
              "1\tPlus\t145.000000\t+\t0.600000\tTone\t100.0\t88.5\t023\tNN\t023\tTone->Tone\tNFM\t"
              "5.00\tS\t5.0W\t\t\t\t\t");
    EXPECT_EQ(lines[2], "149" + std::string(20, '\t'));
    EXPECT_EQ(lines[3].substr(0, 4), "VFO\t");
}

TEST(ChannelRowsText, PastedTextGivesTheSameChannelsAsAFile) {
    auto ws = NewWorkspace(3);
    auto import = Read(ws, kFixture);
    ApplyChannelCsv(import, ws.working);
    // The channel numbers of every imported channel, followed by the empty channel 150.
    std::vector<int> rows;
    for (const auto& c : import.channels) rows.push_back(c.ChNum);
    rows.push_back(150);
    auto pasted = ReadPastedChannels(WriteChannelRowsText(ws.working, rows, ws.state), ws.state);
    ASSERT_FALSE(pasted.error);
    ASSERT_EQ(pasted.rows.size(), rows.size());
    // Taken counts the empty channel 150 too, which gives a row with no channel.
    EXPECT_EQ(pasted.Taken(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const auto& row = pasted.rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.source, rows[i]);
        EXPECT_TRUE(row.report.notes.empty());
        ASSERT_TRUE(row.channel);
        // ChNum is not part of the comparison, so it is taken from the import first.
        UFreData same = *row.channel;
        same.ChNum = import.channels[i].ChNum;
        EXPECT_TRUE(same == import.channels[i]);
    }
    EXPECT_EQ(pasted.rows.back().source, 150);
    EXPECT_FALSE(pasted.rows.back().channel);
}

// A spreadsheet selection: some columns, comma or tab, no Location.
TEST(ChannelRowsText, ASpreadsheetSelectionIsTakenRowByRowWithReasons) {
    auto ws = NewWorkspace(4);  // 144 - 146 MHz
    // Channel 12 is filled so that a refused line can be seen to leave it as it was.
    UFreData keep = NewEmptyChannel(12);
    keep.InUse = 1;
    keep.RxFre.Set("014510000");
    keep.ChName.Set("KEEP");
    SetRow(ws.working, 12, keep);
    for (char separator : {'\t', ','}) {
        // The leading blank line before the header is skipped, and with no Location column the
        // source is 0. Low power is level 2. B at 440.5 MHz is refused, C at 145.10001 is aligned
        // and kept, and D with power Turbo is not taken, so two rows are taken.
        std::string text =
            "\r\nName,Frequency,Power\r\n"
            "A,145.5,Low\r\n"
            "B,440.5,High\r\n"
            "C,145.10001,High\r\n"
            "D,145.1,Turbo\r\n";
        std::replace(text.begin(), text.end(), ',', separator);
        auto pasted = ReadPastedChannels(text, ws.state);
        ASSERT_FALSE(pasted.error);
        ASSERT_EQ(pasted.rows.size(), 4u);
        EXPECT_EQ(pasted.Taken(), 2);
        EXPECT_EQ(pasted.rows[0].source, 0);
        EXPECT_EQ(pasted.rows[0].channel->TxPower, 2);
        EXPECT_TRUE(pasted.rows[1].report.refused);
        EXPECT_EQ(pasted.rows[1].report.notes[0].note, CsvNote::RxOutOfBand);
        EXPECT_FALSE(pasted.rows[2].report.refused);
        EXPECT_EQ(pasted.rows[2].report.notes[0].note, CsvNote::RxAligned);
        EXPECT_EQ(pasted.rows[3].report.notes[0].note, CsvNote::BadPower);
        // A refused line leaves its row as it was.
        auto records = PastedRecords(pasted, {10, 11, 12, 13}, ws.working);
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(records[0]->ChName.Value(), "A");
        EXPECT_FALSE(records[1]);
        EXPECT_EQ(records[2]->ChName.Value(), "C");
        EXPECT_FALSE(records[3]);
        // With targets 11 to 14, the refused B falls on channel 12, and its record is that channel
        // as it stands.
        records = PastedRecords(pasted, {11, 12, 13, 14}, ws.working);
        EXPECT_EQ(records[1]->ChName.Value(), "KEEP");
    }
}

TEST(ChannelRowsText, TextThatIsNoChannelDataIsAnError) {
    auto ws = NewWorkspace();
    // Empty text, blank lines, prose, a header without Frequency and an unclosed quote must each
    // give an error.
    for (const char* text :
         {"", "\n\n", "hello world\nsecond line", "Location\tName\n0\tA", "Frequency\t\"open\n"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ReadPastedChannels(text, ws.state).error);
    }
}

}  // namespace
}  // namespace tevra::testing
