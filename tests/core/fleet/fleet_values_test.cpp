// The per-radio values of a fleet: the values file, the rows each radio
// takes, the values over the template and the report that resumes.
#include "core/fleet/fleet_values.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/sections/section_test_util.h"
#include "core/editors/dtmf_edit.h"
#include "core/fleet/fleet_report.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;

// One values text that ReadFleetValues must refuse, with the first error it reports. The name
// becomes the test case's name.
struct ValuesErrorCase {
    const char* name;
    std::string text;
    FleetValueError first;  // the first error reported
};

class ValuesErrors : public ::testing::TestWithParam<ValuesErrorCase> {};

// ReadFleetValues returns its errors in the result rather than failing. Only the first is
// compared, so a case may produce more.
TEST_P(ValuesErrors, AreRefusedWithLineColumnAndReason) {
    const auto& c = GetParam();
    const auto values = ReadFleetValues(c.text);
    ASSERT_FALSE(values.errors.empty());
    EXPECT_EQ(values.errors.front(), c.first) << FleetErrorText(values.errors.front());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValuesErrors,
    ::testing::Values(
        ValuesErrorCase{"Empty", "", {0, "", "empty: a header line naming the columns is needed"}},
        ValuesErrorCase{"NotText",
                        std::string("DtmfId\n1\0"
                                    "2\n",
                                    11),
                        {0, "", "not a text file"}},
        ValuesErrorCase{
            "UnknownColumn",
            "DtmfId,Colour\n123,red\n",
            {1, "Colour", "not a known column (Serial, DtmfId, FiveToneId, PowerOnText, Label)"}},
        ValuesErrorCase{"ColumnTwice", "DtmfId,dtmfid\n123,124\n", {1, "DtmfId", "named twice"}},
        ValuesErrorCase{"NoRows", "DtmfId\r\n", {1, "", "no rows below the header"}},
        ValuesErrorCase{
            "ShortRow", "DtmfId,Label\n123,a\n124\n", {3, "", "1 fields where the header has 2"}},
        ValuesErrorCase{
            "DtmfIdTwoDigits", "DtmfId\n12\n", {2, "DtmfId", "\"12\" is not three digits"}},
        ValuesErrorCase{
            "DtmfIdLetter", "DtmfId\n12A\n", {2, "DtmfId", "\"12A\" is not three digits"}},
        ValuesErrorCase{
            "DtmfIdEmpty", "DtmfId,Label\n,a\n", {2, "DtmfId", "\"\" is not three digits"}},
        ValuesErrorCase{
            "SelfIdShort", "FiveToneId\n1234\n", {2, "FiveToneId", "\"1234\" is not five digits"}},
        ValuesErrorCase{"MessageLong",
                        "PowerOnText\nWelcome!\n",
                        {2, "PowerOnText", "\"Welcome!\" is longer than 7 characters"}},
        ValuesErrorCase{"MessageTilde",
                        "PowerOnText\nA~B\n",
                        {2, "PowerOnText",
                         "\"A~B\" holds a character the message refuses (printable ASCII but \\ "
                         "and ~)"}},
        ValuesErrorCase{"DuplicateDtmfId", "DtmfId\n123\n124\n123\n", {4, "DtmfId", "\"123\"", 2}},
        ValuesErrorCase{"DuplicateSelfId",
                        "FiveToneId,DtmfId\n12345,101\n12345,102\n",
                        {3, "FiveToneId", "\"12345\"", 2}},
        ValuesErrorCase{
            "DuplicateSerial", "Serial,DtmfId\nS1,101\nS1,102\n", {3, "Serial", "\"S1\"", 2}},
        ValuesErrorCase{
            "OpenQuote", "Label\n\"open\n", {2, "", "a quote opened here is never closed"}}),
    testing::CaseNames());

TEST(FleetValues, ErrorsNameTheirLinesOrWhatTheCallerCallsThem) {
    const auto values = ReadFleetValues("DtmfId\n123\n124\n123\n");
    ASSERT_EQ(values.errors.size(), 1u);
    EXPECT_EQ(FleetErrorText(values.errors[0]), "line 4, DtmfId: \"123\" is on line 2 too");
    const FleetPlace row = [](int line) { return "row " + std::to_string(line - 1); };
    EXPECT_EQ(FleetErrorText(values.errors[0], row), "row 3, DtmfId: \"123\" is on row 1 too");
    EXPECT_EQ(FleetErrorText({0, "", "not a text file"}, row), "not a text file");
}

TEST(FleetValues, ColumnsInAnyOrderAndAnySubset) {
    const auto values = ReadFleetValues(
        "\xEF\xBB\xBFLabel, dtmfid ,Serial,PowerOnText\r\n"
        "Front desk, 101 ,,Hello \r\n\"Gate, north\",102,S-7,\r\n");
    ASSERT_TRUE(values.errors.empty()) << FleetErrorText(values.errors.front());
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(values.rows[0], (FleetRow{2, "", "101", std::nullopt, "Hello ", "Front desk"}));
    EXPECT_EQ(values.rows[1], (FleetRow{3, "S-7", "102", std::nullopt, "", "Gate, north"}));
}

// Rows run from the first ID to 999, padded to three digits: 997 gives 997, 998 and 999, and 7
// gives "007". A start of 1000 or below 0 gives an error.
TEST(FleetValues, CountedIdsRunTo999) {
    const auto values = CountedDtmfIds(997);
    ASSERT_TRUE(values.errors.empty());
    ASSERT_EQ(values.rows.size(), 3u);
    EXPECT_EQ(values.rows[0].dtmfId, "997");
    EXPECT_EQ(values.rows[2].dtmfId, "999");
    EXPECT_EQ(CountedDtmfIds(7).rows.front().dtmfId, "007");
    EXPECT_FALSE(CountedDtmfIds(1000).errors.empty());
    EXPECT_FALSE(CountedDtmfIds(-1).errors.empty());
}

// Setting the ID rewrites the digits after the middle character in the memories and in PttIdEnd.
// So "123A456" becomes "123A789" and "A456" becomes "A789".
TEST(FleetValues, IdBearingDtmfCodesFollowTheDtmfId) {
    auto ws = FreshWorkspace();
    auto& d = ws->working.radio.Dtmf;
    d.MiddleChar = 10;  // A
    StoreDtmfCode(d.Memory[0], "123A456");
    StoreDtmfCode(d.Memory[1], "123B456");  // another middle character: no ID in it
    StoreDtmfCode(d.Memory[2], "A456");
    StoreDtmfCode(d.PttIdEnd, "A456");
    StoreDtmfCode(d.RemoteKill, "A456");  // the kill code is no ID-bearing box
    FleetRow row;
    row.dtmfId = "789";
    ApplyFleetRow(row, ws->working.radio);
    EXPECT_EQ(d.Id.Value(), "789");
    EXPECT_EQ(DtmfCodeShown(d.Memory[0]), "123A789");
    EXPECT_EQ(DtmfCodeShown(d.Memory[1]), "123B456");
    EXPECT_EQ(DtmfCodeShown(d.Memory[2]), "A789");
    EXPECT_EQ(DtmfCodeShown(d.PttIdEnd), "A789");
    EXPECT_EQ(DtmfCodeShown(d.RemoteKill), "A456");
}

// The five-tone ID also sets SelfIdLength and replaces the ID inside PttIdBegin, so "E612345"
// becomes "E654321". FleetValuesText names only the values the row gives, in column order.
TEST(FleetValues, SelfIdAndMessageTakeTheEditorsRules) {
    auto ws = FreshWorkspace();
    auto& radio = ws->working.radio;
    radio.Tone5.SelfId.Set("12345");
    radio.Tone5.PttIdBegin.Code.Set("E612345");
    const auto before = radio;
    FleetRow row;
    row.fiveToneId = "54321";
    row.powerOnText = "Hi A";
    ApplyFleetRow(row, radio);
    EXPECT_EQ(radio.Tone5.SelfId.Value(), "54321");
    EXPECT_EQ(radio.Tone5.SelfIdLength, 5);
    EXPECT_EQ(radio.Tone5.PttIdBegin.Code.Value(), "E654321");
    EXPECT_EQ(radio.Option.PowerOnMessage.Value(), "Hi A");
    EXPECT_EQ(radio.Dtmf, before.Dtmf);  // a value not given stays the template's
    EXPECT_EQ(FleetValuesText(row), "FiveToneId 54321, PowerOnText Hi A");
}

// A row with only a serial number and a DTMF ID. An empty serial makes it a free row that any
// radio may take.
FleetRow Row(std::string serial, std::string dtmfId) {
    FleetRow row;
    row.serial = std::move(serial);
    row.dtmfId = std::move(dtmfId);
    return row;
}

// A row naming a serial number is held for that radio, so FreeRows is 2 here. S1 and S3 take the
// free rows in file order, and S2 takes its own row. S4 finds none left and gets std::nullopt.
TEST(FleetAssignment, NamedRowsWaitForTheirRadioOthersGoInOrder) {
    FleetAssignment rows({Row("", "101"), Row("S2", "102"), Row("", "103")});
    EXPECT_EQ(rows.FreeRows(), 2u);
    EXPECT_EQ(rows.Take("S1")->dtmfId, "101");
    EXPECT_EQ(rows.Take("S2")->dtmfId, "102");
    EXPECT_EQ(rows.Take("S3")->dtmfId, "103");
    EXPECT_EQ(rows.Take("S4"), std::nullopt);
    EXPECT_EQ(rows.Take("S2")->dtmfId, "102");  // the radio's own, again
}

// With no rows, each Take gives an empty row, which leaves the template's values. FreeRows reports
// more than 1000 free rows.
TEST(FleetAssignment, WithoutRowsEveryRadioTakesTheTemplate) {
    FleetAssignment rows({});
    EXPECT_EQ(rows.Take("S1"), FleetRow{});
    EXPECT_EQ(rows.Take("S2"), FleetRow{});
    EXPECT_GT(rows.FreeRows(), 1000u);
}

// TakeDone marks rows from an earlier report and returns the errors, where an empty list means
// every done row fitted. Only 103 stays free afterwards.
TEST(FleetAssignment, RowsDoneEarlierAreTaken) {
    FleetAssignment rows({Row("", "101"), Row("S2", "102"), Row("", "103")});
    // A free row by its values, its own row by the serial number.
    EXPECT_TRUE(rows.TakeDone({Row("S9", "101"), Row("S2", "102")}).empty());
    EXPECT_EQ(rows.FreeRows(), 1u);
    EXPECT_EQ(rows.Take("S5")->dtmfId, "103");
}

// A radio that takes again gets the row it already holds rather than a new one, so S3 finds both
// rows gone.
TEST(FleetAssignment, ARadioKeepsItsRow) {
    FleetAssignment rows({Row("", "101"), Row("", "102")});
    EXPECT_EQ(rows.Take("S1")->dtmfId, "101");
    EXPECT_EQ(rows.Take("S2")->dtmfId, "102");
    EXPECT_EQ(rows.Take("S1")->dtmfId, "101");  // failed, and back on some port
    EXPECT_EQ(rows.Take("S3"), std::nullopt);
}

// The IDs done radios got stay theirs whatever else of their rows changed
// between the runs; a row that would give one to another radio is refused.
struct DoneCase {
    const char* name;
    std::vector<FleetRow> rows;
    // Rows that a report lists as done, each with the serial number of its radio.
    std::vector<FleetRow> done;
    // The errors TakeDone must return, in order.
    std::vector<FleetValueError> errors;
    std::vector<std::string> nextIds;  // the DTMF IDs the next radios take
};

class DoneIds : public ::testing::TestWithParam<DoneCase> {};

// Radios N0, N1 and so on take rows, as many as nextIds holds. A Take that finds nothing adds no
// entry, so a short supply fails the comparison.
TEST_P(DoneIds, AreNeverGivenAgain) {
    const auto& c = GetParam();
    FleetAssignment rows(c.rows);
    EXPECT_EQ(rows.TakeDone(c.done), c.errors);
    std::vector<std::string> next;
    for (int n = 0; n < static_cast<int>(c.nextIds.size()); ++n)
        if (auto row = rows.Take("N" + std::to_string(n))) next.push_back(row->dtmfId.value_or(""));
    EXPECT_EQ(next, c.nextIds);
}

// A free row from the values file at the given line, with a label and an optional five-tone ID.
FleetRow Labelled(int line, std::string dtmfId, std::string label,
                  std::optional<std::string> fiveToneId = {}) {
    FleetRow row = Row("", std::move(dtmfId));
    row.line = line;
    row.label = std::move(label);
    row.fiveToneId = std::move(fiveToneId);
    return row;
}

FleetRow Done(std::string serial, std::string dtmfId, std::string label = {},
              std::optional<std::string> fiveToneId = {}) {
    FleetRow row = Labelled(0, std::move(dtmfId), std::move(label), std::move(fiveToneId));
    row.serial = std::move(serial);
    return row;
}

// The rows of CountedDtmfIds, from first to 999.
std::vector<FleetRow> Counted(int first) {
    return CountedDtmfIds(first).rows;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoneIds,
    ::testing::Values(
        DoneCase{"LabelChanged",
                 {Labelled(2, "101", "Desk 2"), Labelled(3, "102", "Gate")},
                 {Done("S1", "101", "Desk")},
                 {},
                 {"102"}},
        DoneCase{"CountedAfterValues",
                 std::vector<FleetRow>(Counted(997)),
                 {Done("S1", "998", "Desk", "12345")},
                 {},
                 {"997", "999"}},
        DoneCase{"AnotherSelfId",
                 {Labelled(2, "101", "", "22222"), Labelled(3, "102", "")},
                 {Done("S1", "101", "", "11111")},
                 {{2, kFleetDtmfId, "\"101\" was written to the radio S1 already (the report)"}},
                 {"101", "102"}},
        DoneCase{
            "BoundToAnother",
            {Row("S2", "103"), Labelled(3, "102", "", "11111")},
            {Done("S1", "103", "", "11111")},
            {{0, kFleetDtmfId, "\"103\" was written to the radio S1 already (the report)"},
             {3, kFleetFiveToneId, "\"11111\" was written to the radio S1 already (the report)"}},
            {"102"}}),
    testing::CaseNames());

TEST(FleetReport, RoundTripsAndTellsWhatIsDone) {
    FleetReportRow done{"2026-12-14T10:00:00Z",
                        "/dev/ttyUSB0",
                        "S1",
                        "Gate, north",
                        "101",
                        "",
                        "Hi",
                        FleetResultText(FleetResult::Done),
                        "yes",
                        "/b/x.img",
                        "ab12"};
    FleetReportRow failed = done;
    failed.serial = "S2";
    failed.result = FleetResultText(FleetResult::Failed, "the radio does not answer. \"Check\"");
    failed.verified = "no";
    const auto read = ReadFleetReport(FleetReportText({done, failed}));
    ASSERT_TRUE(read.failure.empty()) << read.failure;
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0], done);
    EXPECT_EQ(read.rows[1], failed);
    EXPECT_TRUE(FleetRowDone(read.rows[0]));
    EXPECT_FALSE(FleetRowDone(read.rows[1]));
    EXPECT_EQ(WrittenFleetValues(read.rows[0]),
              (FleetRow{0, "S1", "101", std::nullopt, "Hi", "Gate, north"}));
    EXPECT_EQ(FleetResultText(FleetResult::Skipped), "skipped: already done");
    EXPECT_EQ(FleetResultText(FleetResult::Stopped), "stopped");
}

// Spreadsheets run a cell starting with = + - @ as a formula; the report
// keeps such values text and gives them back on reading.
TEST(FleetReport, CellsAreInertAndReadBack) {
    // A cell starting with =, +, -, @ or an apostrophe is written after an apostrophe, so
    // "'quoted" becomes "''quoted". Reading takes that apostrophe off again.
    FleetReportRow row;
    row.serial = "@SUM(1+1)";
    row.label = "=1+1";
    row.powerOnText = "'quoted";
    row.port = "-1";
    // Control bytes in the result are written as '?'. ESC, CR and LF each become one, as the
    // expected result shows.
    row.result = FleetResultText(FleetResult::Failed, "no\x1b[31m answer\r\n");
    const auto text = FleetReportText({row});
    EXPECT_NE(text.find(",'@SUM(1+1),'=1+1,"), std::string::npos) << text;
    EXPECT_NE(text.find(",''quoted,"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    const auto read = ReadFleetReport(text);
    ASSERT_EQ(read.rows.size(), 1u);
    auto expected = row;
    expected.result = "failed: no?[31m answer??";
    EXPECT_EQ(read.rows[0], expected);
    // ReportedFleetText replaces the tab with '?' but adds no apostrophe. The apostrophe belongs
    // to the written cell, not to this text.
    EXPECT_EQ(ReportedFleetText("A\tB"), "A?B");
    EXPECT_EQ(ReportedFleetText("=1+1"), "=1+1");
}

TEST(FleetReport, ColumnsAreFoundByName) {
    // The report's columns are found by header name, in any order and subset, and the result text
    // "done" counts as done. A header with none of the report's columns is a failure.
    const auto read = ReadFleetReport("Result,Serial\r\ndone,S4\r\n");
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].serial, "S4");
    EXPECT_TRUE(FleetRowDone(read.rows[0]));
    EXPECT_FALSE(ReadFleetReport("Channel,Name\r\n1,a\r\n").failure.empty());
}

TEST(FleetReport, FilesAreReplacedWholeAndAMissingOneIsEmpty) {
    // A missing report reads as empty with no failure, so a first run starts from nothing.
    // WriteFleetReport gives a false value on success and replaces the whole file: after writing
    // two rows and then one, one row is read.
    testing::TempDir dir;
    EXPECT_TRUE(ReadFleetReportFile(dir / "none.csv").rows.empty());
    EXPECT_TRUE(ReadFleetReportFile(dir / "none.csv").failure.empty());
    FleetReportRow row;
    row.serial = "S1";
    row.result = "done";
    ASSERT_FALSE(WriteFleetReport(dir / "r.csv", {row, row}));
    ASSERT_FALSE(WriteFleetReport(dir / "r.csv", {row}));
    EXPECT_EQ(ReadFleetReportFile(dir / "r.csv").rows.size(), 1u);
    dir.Write("v.csv", "DtmfId\n100\n");
    EXPECT_EQ(ReadFleetValuesFile(dir / "v.csv").rows.size(), 1u);
    const auto missing = ReadFleetValuesFile(dir / "absent.csv");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].line, 0);
}

}  // namespace
}  // namespace tevra
