// The channel list: row labels, cell texts, the two redraws, the clipboard
// commands and opening the editor.
#include "ui/main/channel_list.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidget>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/sections/channel.h"
#include "main_window_rig.h"

namespace tevra::testing {
namespace {

// Builds an in-use channel at location `number`, which is also its grid row. The frequencies are
// nine-digit strings, and "014500000" shows as "145.00000". A `dir` of 0 leaves the channel
// without an offset direction.
UFreData Channel(int number, const char* rx, const char* offset = "000000000", int dir = 0) {
    UFreData c = NewEmptyChannel(number);
    c.InUse = 1;
    c.RxFre.Set(rx);
    c.OffsetFre.Set(offset);
    c.OffsetDir = static_cast<int16_t>(dir);
    return c;
}

class ChannelListTest : public ::testing::Test {
protected:
    // Copies the channels into the first slots of the working table, sets the count and runs a
    // full redraw. The argument is built before the loop, so `{c, channels[0]}` moves the old slot
    // 0 into slot 1 instead of losing it. Slots past `channels.size()` keep whatever they held
    // before.
    void SetTable(std::vector<UFreData> channels) {
        for (std::size_t i = 0; i < channels.size(); ++i) rig.ws.working.channels[i] = channels[i];
        rig.ws.working.radio.ChannelCount = static_cast<int16_t>(channels.size());
        rig.Main().ShowListByData();
    }
    ChannelList& List() { return *rig.Main().channelList(); }
    // Reads by grid coordinates: row 0 is the header row and column 0 is the row labels, so both
    // are one past the table's own indices.
    QString Cell(int row, int col) { return List().TextMatrix(row, col); }
    std::string Other(int key) { return LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key); }

    UiRig rig;
};

TEST_F(ChannelListTest, VfoOnlyTableShowsLabelsAndOneFilledRow) {
    auto& list = List();  // start-up data: the VFO alone
    EXPECT_EQ(list.objectName(), "MSFlexGrid1");
    // The table has no row for grid row 0, so 203 table rows give grid rows 0 to 203: rows 1 to
    // 200 label channels 0 to 199, then PA, PB and VFO on rows 201 to 203.
    EXPECT_EQ(list.rowCount() + 1, 204);
    // The label column is the table's header, the hidden column not in it.
    EXPECT_EQ(list.columnCount() + 2, 12);
    // A row's label is its grid row minus one on the channel rows, so grid row 1 reads "0" and
    // grid row 200 reads "199".
    EXPECT_EQ(Cell(1, 0), "0");
    EXPECT_EQ(Cell(200, 0), "199");
    EXPECT_EQ(Cell(201, 0), "PA");
    EXPECT_EQ(Cell(202, 0), "PB");
    EXPECT_EQ(Cell(203, 0), "VFO");
    // ASSERT stops at the first filled cell and reports its row and column, rather than flooding
    // the log with one failure per cell.
    for (int r = 1; r <= 202; ++r)
        for (int c = 1; c <= 11; ++c) ASSERT_TRUE(Cell(r, c).isEmpty()) << r << "," << c;
    // Only the VFO row holds data at start-up: 145.00000 MHz, with the decode tone off and nothing
    // in the last column.
    EXPECT_EQ(Cell(203, 1), "145.00000");
    EXPECT_EQ(Cell(203, 8).toStdString(), Other(text::other::kToneOff));
    EXPECT_EQ(Cell(203, 11), "");
}

TEST_F(ChannelListTest, HeadersStylingAndHiddenColumn) {
    auto& list = List();
    EXPECT_EQ(Cell(0, 1).toStdString(), Other(text::other::kRxFrequency));
    // Two-line headers join their words with "\r\n". The header height checked below makes room
    // for both lines.
    EXPECT_EQ(Cell(0, 8).toStdString(),
              Other(text::other::kCtcssDcs) + "\r\n" + Other(text::other::kDecode));
    EXPECT_EQ(Cell(0, 9).toStdString(),
              Other(text::other::kCtcssDcs) + "\r\n" + Other(text::other::kEncode));
    // The hidden column is no column of the table, where a screen reader
    // would read it out, yet is filled.
    EXPECT_EQ(Cell(0, 6).toStdString(), Other(text::other::kAuxMode));
    for (int c = 0; c < list.columnCount(); ++c)
        EXPECT_NE(list.horizontalHeaderItem(c)->text(), Cell(0, 6)) << c;
    EXPECT_EQ(Cell(203, 6).toStdString(), Other(text::other::kAuxModeNormal));
    // The label column and the hidden column both lie outside the table, so grid column 7 is table
    // column 5. Likewise grid row 203 is table row 202.
    EXPECT_EQ(Cell(203, 7), list.item(202, 5)->text());
    EXPECT_EQ(list.horizontalHeaderItem(0)->foreground().color(), QColor(0, 0, 155));
    EXPECT_EQ(list.verticalHeaderItem(0)->foreground().color(), QColor(0, 0, 255));
    // Grid row 2 gets a tint and grid row 1 has no brush, so that row follows the palette.
    EXPECT_EQ(list.item(1, 0)->background().color(), QColor(250, 250, 240));  // grid row 2
    EXPECT_EQ(list.item(0, 0)->background().style(), Qt::NoBrush);            // grid row 1
    EXPECT_EQ(list.item(5, 3)->textAlignment(), Qt::AlignCenter);
    EXPECT_GE(list.horizontalHeader()->height(), 2 * list.fontMetrics().height());
}

TEST_F(ChannelListTest, RowsGrowWithTheLanguageFont) {
    auto& list = List();
    QFont big = list.font();
    big.setPointSize(30);
    list.setFont(big);
    // Raising the font to 30 points must enlarge the row height and the two-line header, or the
    // text would be clipped.
    EXPECT_GE(list.verticalHeader()->defaultSectionSize(), list.fontMetrics().height());
    EXPECT_GE(list.horizontalHeader()->minimumHeight(), 2 * list.fontMetrics().height());
}

// One row of the parameter table: `what` names the case in failures, `edit` alters the channel,
// `col` is the grid column read and `text` is the expected cell.
struct CellCase {
    const char* what;
    std::function<void(UFreData&)> edit;
    int col;
    const char* text;
};

class ChannelCells : public ChannelListTest, public ::testing::WithParamInterface<CellCase> {};

// Every case starts from channel 5 at 145.00000 MHz, written as the only channel, and reads grid
// row 5.
TEST_P(ChannelCells, ShowTheChannelSetting) {
    UFreData c = Channel(5, "014500000");
    GetParam().edit(c);
    SetTable({c});
    EXPECT_EQ(Cell(5, GetParam().col).toStdString(), GetParam().text) << GetParam().what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, ChannelCells,
    ::testing::Values(
        CellCase{"plus offset",
                 [](UFreData& c) {
                     // Direction 2 adds the offset: 145.00000 + 0.60000 gives 145.60000 in the
                     // transmit column.
                     c.OffsetFre.Set("000060000");
                     c.OffsetDir = 2;
                 },
                 2, "145.60000"},
        CellCase{"minus offset below 1 MHz",
                 [](UFreData& c) {
                     // Direction 1 subtracts: 0.30000 - 0.10000 gives 0.20000, and the integer
                     // part is padded to three digits as "000.20000".
                     c.RxFre.Set("000030000");
                     c.OffsetFre.Set("000010000");
                     c.OffsetDir = 1;
                 },
                 2, "000.20000"},
        CellCase{"no offset direction", [](UFreData& c) { c.OffsetDir = 5; }, 2, "145.00000"},
        CellCase{"inverted DCS",
                 [](UFreData& c) {
                     // DCS index 19 shows as "D023", and the invert flag adds the final "I"; the
                     // transmit case below without the flag ends in "N".
                     c.RxToneType = 2;
                     c.RxDcs = 19;
                     c.RxDcsInvert = 1;
                 },
                 8, "D023I"},
        CellCase{"normal DCS transmit",
                 [](UFreData& c) {
                     c.TxToneType = 2;
                     c.TxDcs = 19;
                 },
                 9, "D023N"},
        CellCase{"CTCSS one past the list",
                 [](UFreData& c) {
                     c.RxToneType = 1;
                     // Index 51 is one past the CTCSS list, so the decode cell is left empty
                     // rather than filled with a wrong tone.
                     c.RxCtcss = 51;
                 },
                 8, ""},
        CellCase{"name", [](UFreData& c) { c.ChName.Set("AB"); }, 3, "AB"},
        CellCase{"step", [](UFreData& c) { c.StepIndex = 1; }, 4, "5K"},
        CellCase{"step out of range", [](UFreData& c) { c.StepIndex = 40; }, 4, ""},
        CellCase{"bandwidth 25K", [](UFreData& c) { c.BandWidth = 0; }, 5, "25K"},
        CellCase{"bandwidth 12.5K", [](UFreData& c) { c.BandWidth = 2; }, 5, "12.5K"},
        CellCase{"bandwidth above 2 after a full redraw", [](UFreData& c) { c.BandWidth = 3; }, 5,
                 "20K"},
        CellCase{"DTMF signalling",
                 [](UFreData& c) {
                     c.Signalling = 1;
                     // The DTMF cell shows the code plus one: code 2 reads "M3". The 2-tone and
                     // 5-tone codes below show unchanged.
                     c.DTMFCode = 2;
                 },
                 10, "DTMF M3"},
        CellCase{"2-Tone signalling",
                 [](UFreData& c) {
                     c.Signalling = 2;
                     c.Tone2Code = 7;
                 },
                 10, "2tone 7"},
        CellCase{"5-Tone signalling",
                 [](UFreData& c) {
                     c.Signalling = 3;
                     c.Tone5Code = 42;
                 },
                 10, "5tone 42"}),
    CaseNames());
// clang-format on

TEST_F(ChannelListTest, BandwidthAbove2ShowsDifferentlyAfterASingleRowRedraw) {
    // The two redraw paths disagree for a bandwidth above 2. The full redraw shows 3 as "20K",
    // while ReShowGrid of that one row shows "12.5K".
    UFreData c = Channel(5, "014500000");
    c.BandWidth = 3;
    // Passing the current slot 0 as the second element keeps the start-up VFO in the table beside
    // channel 5.
    SetTable({c, rig.ws.working.channels[0]});
    EXPECT_EQ(Cell(5, 5), "20K");
    List().ReShowGrid(5);
    EXPECT_EQ(Cell(5, 5), "12.5K");
}

TEST_F(ChannelListTest, PowerAndAuxTextsTakeOutOfRangeAsZero) {
    UFreData c = Channel(7, "014500000");
    // Both values are past their lists and show the text of value 0: high power and normal aux
    // mode.
    c.TxPower = 9;
    c.AuxMode = 4;
    SetTable({c});
    EXPECT_EQ(Cell(7, 7).toStdString(), Other(text::other::kPowerHigh));
    EXPECT_EQ(Cell(7, 6).toStdString(), Other(text::other::kAuxModeNormal));
}

// ---- clipboard commands ----

class ClipboardTest : public ChannelListTest {
protected:
    void SetUp() override {
        // Three channels: locations 1 and 2, plus the VFO row 203, so ChannelCount starts at 3.
        // The window is shown so that focus and key tests can work.
        SetTable({Channel(1, "014500000"), Channel(2, "014510000"), Channel(203, "014550000")});
        rig.Main().show();
    }
    // Moves the current cell to column 1 of grid row `row`. Each command acts on that current row.
    void At(int row) { List().SetCurrent(row, 1); }
    void Menu(const char* name) { rig.Action(name)->trigger(); }
    void Tool(const char* key) {
        // Looks up the action inside the toolbar by object name, so toolbar buttons are exercised
        // separately from the menu items.
        rig.Main().findChild<QToolBar*>("tbToolBar")->findChild<QAction*>(key)->trigger();
    }
};

TEST_F(ClipboardTest, PasteBeforeAnyCopyDoesNothing) {
    // With the clipboard emptied and nothing copied yet, paste must neither fill row 10 nor raise
    // the count.
    QApplication::clipboard()->clear();
    At(10);
    Menu("MnuCHPaste");
    EXPECT_EQ(Cell(10, 1), "");
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 3);
}

TEST_F(ClipboardTest, CopyThenPasteFromMenuAndToolbar) {
    At(2);
    Menu("MnuCHCopy");
    At(10);
    // Copy from row 2 and paste on row 10 creates a new channel at location 10, so the count goes
    // from 3 to 4.
    Tool("CHPaste");
    EXPECT_EQ(Cell(10, 1), "145.10000");
    EXPECT_EQ(rig.ws.working.radio.ChannelCount, 4);
    EXPECT_NE(FindChannel(rig.ws.working, 10), nullptr);
}

TEST_F(ClipboardTest, CutEmptyRowThenPasteDeletesTheTarget) {
    At(50);
    // Cutting an empty row still arms paste. Pasting that emptiness on row 1 removes channel 1.
    Tool("CHCut");
    At(1);
    Menu("MnuCHPaste");
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_FALSE(ChannelExists(rig.ws.working, 1));
}

TEST_F(ClipboardTest, CutMovesAChannel) {
    At(1);
    Menu("MnuCHCut");
    EXPECT_EQ(Cell(1, 1), "");
    At(20);
    Menu("MnuCHPaste");
    EXPECT_EQ(Cell(20, 1), "145.00000");
}

TEST_F(ClipboardTest, DeleteOnTheVfoRowEmptiesIt) {
    At(203);
    // The VFO row takes Delete like any channel row and ends up empty.
    Tool("CHDelete");
    EXPECT_EQ(Cell(203, 1), "");
    EXPECT_FALSE(ChannelExists(rig.ws.working, 203));
}

TEST_F(ClipboardTest, KeysRunTheCommands) {
    rig.Main().activateWindow();
    // Key events reach the list only once the window is really active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Main()));
    At(2);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_C, Qt::ControlModifier);
    At(30);
    QTest::keyClick(&List(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(30, 1), "145.10000");
    // Delete acts on the current row 30, which Ctrl+V just filled.
    QTest::keyClick(&List(), Qt::Key_Delete);
    EXPECT_EQ(Cell(30, 1), "");
}

// The clipboard keys act on the list only: Delete pressed while the tree has
// the focus leaves the channels alone.
TEST_F(ClipboardTest, KeysOutsideTheListLeaveTheChannels) {
    rig.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Main()));
    At(2);
    auto* tree = rig.Main().findChild<QTreeWidget*>("tvTreeView");
    tree->setFocus();
    // Waits until the tree really holds focus, otherwise the keys could still land on the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }, 2000));
    QTest::keyClick(tree, Qt::Key_Delete);
    QTest::keyClick(tree, Qt::Key_X, Qt::ControlModifier);
    // Channel 2 was current throughout and must keep both its text and its data.
    EXPECT_EQ(Cell(2, 1), "145.10000");
    EXPECT_TRUE(ChannelExists(rig.ws.working, 2));
}

TEST_F(ClipboardTest, NewDataClearsTheClipboardFlag) {
    At(2);
    Menu("MnuCHCopy");
    rig.prompt.answers = {Answer::No, Answer::Ok};  // save changes? no; clear all? OK
    // New data drops the copied channel, so the paste that follows fills nothing.
    Menu("mnuFileNew");
    At(10);
    Menu("MnuCHPaste");
    EXPECT_EQ(Cell(10, 1), "");
}

// ---- opening the editor ----

class EditorTest : public ChannelListTest {
protected:
    void SetUp() override {
        // The registry is reached through Instance(), so the replaced opener would outlive this
        // test. SetUp saves the old opener and TearDown puts it back.
        saved_ = DialogRegistry::Instance().Opener(DialogId::ChannelEditor);
        DialogRegistry::Instance().Register(DialogId::ChannelEditor,
                                            [this](MainWindow&, int n) { opened.push_back(n); });
        rig.Main().show();
    }
    void TearDown() override {
        DialogRegistry::Instance().Register(DialogId::ChannelEditor, saved_);
    }
    // Channel numbers passed to the editor opener, in the order it was called.
    std::vector<int> opened;

private:
    DialogOpener saved_;
};

TEST_F(EditorTest, DoubleClickEnterAndMenuOpenTheEditorOnTheRow) {
    auto& list = List();
    list.SetCurrent(12, 3);
    // Table row 11 is grid row 12, the current row, so the double-click opens 12. Return and the
    // menu then open the same row.
    emit list.cellDoubleClicked(11, 2);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    rig.Action("mnuEditCH")->trigger();
    EXPECT_EQ(opened, (std::vector<int>{12, 12, 12}));
}

// Like a flex grid, the list has a current cell from the start: its first
// channel row, so the menu commands act before the user has clicked a cell.
TEST_F(EditorTest, MenuEditsTheFirstRowBeforeAnyCellIsChosen) {
    // The current cell starts at grid (1, 1) with no click, so mnuEditCH opens channel 1.
    EXPECT_EQ(List().Row(), 1);
    EXPECT_EQ(List().Col(), 1);
    rig.Action("mnuEditCH")->trigger();
    EXPECT_EQ(opened, (std::vector<int>{1}));
}

// A full redraw (new data, open, read) keeps the current cell.
TEST_F(EditorTest, FullRedrawKeepsTheCurrentRow) {
    List().SetCurrent(40, 2);
    // The full redraw must not reset the current cell to its start at (1, 1).
    rig.Main().ShowListByData();
    EXPECT_EQ(List().Row(), 40);
    EXPECT_EQ(List().Col(), 2);
    rig.Action("mnuEditCH")->trigger();
    EXPECT_EQ(opened, (std::vector<int>{40}));
}

TEST_F(EditorTest, HeaderAndLabelClicksDoNotOpenIt) {
    // Double-clicks on header section 2 and on label section 2 must not reach the opener.
    emit List().horizontalHeader()->sectionDoubleClicked(2);
    emit List().verticalHeader()->sectionDoubleClicked(2);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace tevra::testing
