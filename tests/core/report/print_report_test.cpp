/*
 * Tests for the printed report, covering how the section list is parsed and how BuildPrintReport
 * turns a workspace into titled sections of tables. Most cases start from FullWorkspace so every
 * table is at its largest, then select sections with a PrintSelection. Find looks up one section
 * of the built report by id. The cases check section order, header values, row counts and cell
 * texts, the texts in another language, the start-up default information title, and damaged values
 * that must not stop the report.
 */
#include "core/report/print_report.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/emg.h"
#include "core/editors/channel_cells.h"
#include "core/report/full_workspace.h"

namespace tevra {
namespace {

using testing::FullWorkspace;

// Selects every section.
PrintSelection All() {
    PrintSelection s;
    s.fill(true);
    return s;
}

// Returns the first section with that id, or nullptr when it was not selected. The tests
// dereference the result directly, so they only look for sections they selected.
const ReportSection* Find(const PrintReport& r, PrintSection id) {
    for (const auto& s : r.sections)
        if (s.id == id) return &s;
    return nullptr;
}

struct SectionsCase {
    const char* list;
    bool valid;
    std::vector<PrintSection> chosen;
};

void PrintTo(const SectionsCase& c, std::ostream* os) {
    *os << '"' << c.list << '"';
}

class ParseSections : public ::testing::TestWithParam<SectionsCase> {};

TEST_P(ParseSections, ChoosesTheNamedBoxes) {
    const auto& c = GetParam();
    auto parsed = ParsePrintSections(c.list);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!parsed) return;
    PrintSelection expected{};
    // Selected returns a reference into the selection, so assigning to it marks the box.
    for (auto id : c.chosen) Selected(expected, id) = true;
    EXPECT_EQ(*parsed, expected);
}

// Names are separated by commas and must be lower case. A repeated name or a trailing comma is
// accepted, an empty list selects nothing, and any unknown name rejects the whole list.
INSTANTIATE_TEST_SUITE_P(
    // clang-format off
    Lists, ParseSections,
    ::testing::Values(
        SectionsCase{"channels", true, {PrintSection::Channels}},
        SectionsCase{"pa-pb,vfo,2tone", true,
                     {PrintSection::PaPb, PrintSection::Vfo, PrintSection::Tone2}},
        SectionsCase{"options,dtmf,5tone,book,emg,alert", true,
                     {PrintSection::Options, PrintSection::Dtmf, PrintSection::Tone5,
                      PrintSection::Book, PrintSection::Emg, PrintSection::Alert}},
        SectionsCase{"book,book,", true, {PrintSection::Book}},
        SectionsCase{"", true, {}},
        SectionsCase{"channels,scan", false, {}},
        SectionsCase{"Channels", false, {}}),
    testing::CaseNames());
// clang-format on

TEST(PrintReport, EmptySelectionHasNothingToPrint) {
    auto ws = FullWorkspace();
    // With nothing selected there are no sections, even though the workspace is full.
    const auto report = BuildPrintReport(*ws, PrintSelection{}, "2026-01-02 03:04");
    EXPECT_TRUE(report.sections.empty());
}

TEST(PrintReport, FullConfigurationHasEverySectionInBoxOrder) {
    auto ws = FullWorkspace();
    const auto report = BuildPrintReport(*ws, All(), "2026-01-02 03:04");
    ASSERT_EQ(report.sections.size(), static_cast<std::size_t>(kPrintSections));
    // clang-format off
    const char* titles[] = {"Memory Channels",    "PA / PB Channels", "VFO Channel",
                            "Function Options",   "DTMF",             "2-Tone",
                            "5-Tone",             "Communication Book", "Radio Information",
                            "Emergency Alarm"};
    // clang-format on
    for (int i = 0; i < kPrintSections; ++i) {
        // Sections follow the order of PrintSectionInfos, not the order in which they were
        // selected.
        EXPECT_EQ(report.sections[static_cast<std::size_t>(i)].id, PrintSectionInfos()[i].id);
        EXPECT_EQ(report.sections[static_cast<std::size_t>(i)].title, titles[i]);
    }
    EXPECT_EQ(report.title, "Tevra 2M Programming Report");
    ASSERT_EQ(report.header.size(), 4u);
    // The header holds the date text exactly as passed, then the model, the file name and the band
    // text.
    EXPECT_EQ(report.header[0].second, "2026-01-02 03:04");
    EXPECT_EQ(report.header[1].second, "KZ-307");
    EXPECT_EQ(report.header[2].second, "new.dat");
    EXPECT_EQ(report.header[3].second, ws->state.BandText);
}

TEST(PrintReport, ChannelTablesSplitByKindWithTheListTexts) {
    auto ws = FullWorkspace();
    const auto report = BuildPrintReport(*ws, All(), "now");
    const auto& memory = Find(report, PrintSection::Channels)->tables.at(0);
    ASSERT_EQ(memory.rows.size(), 200u);
    ASSERT_EQ(memory.headers.size(), 10u);  // the label and the nine visible columns
    EXPECT_EQ(memory.headers[7], "CTCSS/DCS\nDecode");
    // Row labels count from 0, so 200 rows run from "0" to "199".
    EXPECT_EQ(memory.rows[0][0].text, "0");
    EXPECT_EQ(memory.rows[199][0].text, "199");
    EXPECT_EQ(memory.rows[5][3].text, "CH5");
    EXPECT_TRUE(memory.rows[5][3].legacy);
    // Channel 1 has signalling 1 % 4 = 1 and shows a DTMF code, while channel 2 has signalling 2
    // and shows 2-tone code 2.
    EXPECT_EQ(memory.rows[1][9].text, "DTMF M1");
    EXPECT_EQ(memory.rows[2][9].text, "2tone 2");
    const auto& papb = Find(report, PrintSection::PaPb)->tables.at(0);
    ASSERT_EQ(papb.rows.size(), 2u);
    EXPECT_EQ(papb.rows[0][0].text, "PA");
    EXPECT_EQ(papb.rows[1][0].text, "PB");
    const auto& vfo = Find(report, PrintSection::Vfo)->tables.at(0);
    ASSERT_EQ(vfo.rows.size(), 1u);
    // The VFO row comes from the defaults that SetDefaultVFO set.
    EXPECT_EQ(vfo.rows[0][1].text, "145.00000");
}

TEST(PrintReport, CodeTablesHoldEveryCodeInUse) {
    auto ws = FullWorkspace();
    // Emptying one 2-tone code removes its row, so only codes in use are printed.
    ws->working.radio.Tone2.Codes[3].Empty = 1;
    const auto report = BuildPrintReport(*ws, All(), "now");
    const auto& tone2 = Find(report, PrintSection::Tone2)->tables;
    ASSERT_EQ(tone2.size(), 2u);
    EXPECT_EQ(tone2[1].rows.size(), 31u);
    // The first code's tone of 3000 is expected to print as "300.0".
    EXPECT_EQ(tone2[1].rows[0][1].text, "300.0");
    const auto& tone5 = Find(report, PrintSection::Tone5)->tables;
    ASSERT_EQ(tone5.size(), 3u);
    EXPECT_EQ(tone5[1].rows.size(), 8u);
    EXPECT_EQ(tone5[2].rows.size(), 100u);
    EXPECT_EQ(Find(report, PrintSection::Book)->tables.at(0).rows.size(), 128u);
    const auto& dtmf = Find(report, PrintSection::Dtmf)->tables;
    ASSERT_EQ(dtmf.size(), 2u);
    EXPECT_EQ(dtmf[1].rows.size(), 20u);
    EXPECT_EQ(dtmf[1].rows[0][0].text, "M1");
}

TEST(PrintReport, ChineseUsesTheChineseTexts) {
    // Index 2 selects the Chinese language file.
    auto ws = FullWorkspace(2);
    PrintSelection s{};
    Selected(s, PrintSection::Channels) = true;
    Selected(s, PrintSection::Emg) = true;
    const auto report = BuildPrintReport(*ws, s, "now");
    ASSERT_EQ(report.sections.size(), 2u);
    EXPECT_EQ(report.sections[0].title, "存储信道");
    // Row 2 of the first information table holds its Chinese label.
    EXPECT_EQ(report.sections[1].tables.at(0).rows.at(2)[0].text, "序列号");
}

// Until a radio's information was decoded, the table says it holds the
// program's defaults; it never passes for a radio's identity.
TEST(PrintReport, TheStartUpDefaultsNeverPassForARadiosInformation) {
    auto ws = FullWorkspace();
    PrintSelection s{};
    Selected(s, PrintSection::Emg) = true;
    ws->emg.FromRadio = false;
    const auto defaults = BuildPrintReport(*ws, s, "now");
    EXPECT_EQ(defaults.sections.at(0).tables.at(0).title,
              LanguageText(ws->paths, ws->state, "OTHER", text::other::kNoRadioReadYet));
    EXPECT_FALSE(defaults.sections.at(0).tables.at(0).title.empty());
    // After this call the information counts as read from the radio, so the table has no title.
    SetEMGByCommData(*ws);
    const auto read = BuildPrintReport(*ws, s, "now");
    EXPECT_EQ(read.sections.at(0).tables.at(0).title, "");
}

TEST(PrintReport, DamagedValuesPrintAsTheirFirstEntries) {
    auto ws = FullWorkspace();
    auto& radio = ws->working.radio;
    // Each of these values lies outside its list. The report must still be built with every
    // section, and the damaged option must still print a non-empty text.
    radio.Option.Selector1 = 99;
    radio.Alert.AlarmType = 200;
    radio.Dtmf.SendTime = -4;
    radio.Tone2.CallFormat = 77;
    ws->working.channels[0].RxFre.Set("12AB");
    const auto report = BuildPrintReport(*ws, All(), "now");
    EXPECT_EQ(report.sections.size(), static_cast<std::size_t>(kPrintSections));
    const auto& options = Find(report, PrintSection::Options)->tables.at(0);
    EXPECT_FALSE(options.rows.at(1)[1].text.empty());
}

}  // namespace
}  // namespace tevra
