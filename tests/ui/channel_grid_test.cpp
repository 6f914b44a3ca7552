// The channel list as a table to type in: cells against the channel editor,
// commands on several rows, the system clipboard, undo and redo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "core/data/sections/band.h"
#include "core/data/sections/channel.h"
#include "core/editors/cell_edit.h"
#include "main_window_rig.h"
#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/main/channel_list.h"
#include "ui/main/localize.h"
#include "ui/main/undo_step_name.h"

namespace tevra::testing {
namespace {

// Builds a channel that is in use, with a receive frequency in the nine-digit stored form and an
// optional name. The tests compare frequencies in this form, where "014599750" is reported as
// 145.99750 MHz. All other fields keep the values NewEmptyChannel gives.
UFreData Memory(int number, const char* rxData, const char* name = "") {
    UFreData c = NewEmptyChannel(number);
    c.InUse = 1;
    c.RxFre.Set(rxData);
    c.ChName.Set(name);
    return c;
}

// Public: the command tables below drive it from outside.
class Grid : public ::testing::Test {
public:
    // Every test gets its own rig, built before SetUp runs. The default options are the feature
    // flags every fixture here uses.
    explicit Grid(RigOptions options = {FeatureFlags{1, 1, 1}}) : rig(options) {}

    // Adds a duplex channel 5 and a simplex channel 6, draws the list from the data, and then
    // takes the snapshot. The snapshot comes after the data so that the starting state counts as
    // unmodified, and UndoEachCommand checks this before each command. The caption is drawn after
    // the snapshot so the title starts without the '*' mark.
    void SetUp() override {
        auto& conf = rig.ws.working;
        // Every two-tone code is marked empty except entry 3, so each test starts with exactly one
        // code in use.
        for (auto& c : conf.radio.Tone2.Codes) c.Empty = 1;
        conf.radio.Tone2.Codes[3].Empty = 0;
        // Channel 5 uses the fields that the simplex channel 6 leaves at their defaults: an offset
        // direction and frequency, a receive CTCSS tone, a squelch mode and a PTT ID.
        UFreData duplex = Memory(5, "014500000", "TOWER");
        duplex.OffsetDir = 2;
        duplex.OffsetFre.Set("000060000");
        duplex.RxToneType = 1;
        duplex.RxCtcss = 5;
        duplex.SqlMode = 1;
        duplex.PttIdCode.Set("12");
        Put(duplex);
        Put(Memory(6, "014550000", "SIMPLEX"));
        rig.Main().ShowListByData();
        CopyWorkingToSnapshot(rig.ws);
        rig.Main().ShowCaption();
    }
    // Replaces the record with the same ChNum when one exists. Otherwise it appends the record in
    // the next free slot and raises ChannelCount. It does not redraw the list, so callers run
    // ShowListByData afterwards when the grid must show the change.
    void Put(const UFreData& c) {
        auto& conf = rig.ws.working;
        auto* slot = FindChannel(conf, c.ChNum);
        if (!slot) slot = &conf.channels[static_cast<std::size_t>(conf.radio.ChannelCount++)];
        *slot = c;
    }
    ChannelList& List() { return *rig.Main().channelList(); }
    // Returns null when no channel has this number, because FindChannel does.
    const UFreData* Channel(int number) { return FindChannel(rig.ws.working, number); }
    // Returns "-" for an absent channel, so a test can check that a row is empty by comparing
    // names.
    std::string Name(int number) {
        auto* c = Channel(number);
        return c ? c->ChName.Value() : "-";
    }
    // Looks up a message in the OTHER section of the current language. Message texts are therefore
    // checked against the language file, not against fixed English.
    QString Other(int key) {
        return QString::fromStdString(LanguageText(rig.ws.paths, rig.ws.state, "OTHER", key));
    }
    // Selects the rows from first to last, with both ends included, as one selection.
    void Select(int first, int last) {
        std::vector<int> rows;
        for (int r = first; r <= last; ++r) rows.push_back(r);
        List().SelectRows(rows);
    }
    // Runs a menu command by its action's object name, just as choosing it from a menu would.
    void Command(const char* item) { rig.Action(item)->trigger(); }
    // The cell editor open now (closed ones wait for their deletion).
    template <class T>
    T* Open(const char* name) {
        for (auto* w : List().findChildren<T*>(name))
            if (w->isVisible()) return w;
        // Returns null when no editor with this name is visible, and callers assert against that.
        return nullptr;
    }

    // working is the live configuration that every command changes. prompt records each message
    // shown and supplies queued answers to questions.
    UiRig rig;
};

// ---- a cell and the channel editor give the same record ----

struct SameCase {
    // The channel number as the grid uses it, not the number shown to the user.
    int channel;
    // One of the kCell column constants.
    int column;
    const char* text;
    // What the user does in the editor for the same input.
    std::function<void(ChannelEditorDialog&)> inEditor;
};

// gtest calls this to print the parameter when a case fails.
void PrintTo(const SameCase& c, std::ostream* os) {
    *os << "channel " << c.channel << " column " << c.column << " \"" << c.text << '"';
}

template <class T>
T* Control(ChannelEditorDialog& d, const char* name) {
    // A missing control is recorded as a failure that names it.
    auto* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}
// Each builder returns a lambda that holds its string pointers by value. The actions run later, on
// an editor built after the cell commit.
auto Text(const char* box, const char* text) {
    return [=](ChannelEditorDialog& d) { Control<QLineEdit>(d, box)->setText(text); };
}
// Chooses an entry by its shown text. If findText finds no match it returns -1, and that leaves
// the box with no current entry.
auto Entry(const char* list, const char* text) {
    return [=](ChannelEditorDialog& d) {
        auto* l = Control<QComboBox>(d, list);
        l->setCurrentIndex(l->findText(text));
    };
}
// Chooses an entry by its position, for lists whose shown text depends on the language.
auto Index(const char* list, int i) {
    return [=](ChannelEditorDialog& d) { Control<QComboBox>(d, list)->setCurrentIndex(i); };
}
// Runs a and then b, so one case can set a type before choosing a value that depends on it.
auto Both(std::function<void(ChannelEditorDialog&)> a,
          std::function<void(ChannelEditorDialog&)> b) {
    return [=](ChannelEditorDialog& d) {
        a(d);
        b(d);
    };
}
auto Ticked(const char* box) {
    return [=](ChannelEditorDialog& d) { Control<QCheckBox>(d, box)->setChecked(true); };
}
// The editor takes a name in seven one-character boxes, Text2_0 to Text2_6. Boxes past the end of
// the name are cleared, so "AB" fills two boxes and empties five. A name longer than seven
// characters loses its tail.
auto Named(const char* name) {
    return [=](ChannelEditorDialog& d) {
        for (int i = 0; i < 7; ++i)
            Control<QLineEdit>(d, ("Text2_" + std::to_string(i)).c_str())
                ->setText(i < static_cast<int>(strlen(name)) ? QString(QChar(name[i])) : QString());
    };
}

class CellAgainstEditor : public Grid, public ::testing::WithParamInterface<SameCase> {};

// Makes one change twice, first through the cell and then through the editor, each from the same
// starting configuration. It then compares the two results and the number of messages each path
// showed.
TEST_P(CellAgainstEditor, GiveTheSameConfiguration) {
    const auto& p = GetParam();
    const Configuration start = rig.ws.working;
    List().CommitCellText(p.channel, p.column, p.text);
    const Configuration byCell = rig.ws.working;
    // The number of messages the cell path showed. It is compared with the editor path's count
    // below.
    const auto cellAsked = rig.prompt.asked.size();
    // Puts the start back so the editor begins from the same record the cell began from.
    rig.ws.working = start;
    {
        // The editor lives in its own scope, so it is gone before the results are compared.
        ChannelEditorDialog editor(rig.ws, rig.prompt, &rig.Main(), p.channel, rig.ShowRow());
        p.inEditor(editor);
        Control<QPushButton>(editor, "CommandOK")->click();
        // After a correction the editor shows it; the next OK saves it.
        if (editor.result() != QDialog::Accepted)
            Control<QPushButton>(editor, "CommandOK")->click();
    }
    // The whole configuration must match, not only the edited record. Any side effect on other
    // sections would show up here.
    EXPECT_TRUE(byCell == rig.ws.working);
    ASSERT_NE(FindChannel(byCell, p.channel), nullptr);
    EXPECT_TRUE(*FindChannel(byCell, p.channel) == *Channel(p.channel));
    // The cell's messages are still in the list, so the editor must have added exactly as many as
    // the cell did.
    EXPECT_EQ(rig.prompt.asked.size(), 2 * cellAsked);
    // Guards against a case that changes nothing, which would make both equality checks pass
    // trivially.
    EXPECT_FALSE(byCell == start);
}

// Channel 9 is empty, so its case checks that typing into an empty row creates the channel the
// same way the editor does. The "500" case relies on the second OK click, because the editor first
// shows its correction. For "2tone 3", choosing 2Tone alone must give the same record; the only
// code SetUp leaves in use is entry 3.
INSTANTIATE_TEST_SUITE_P(
    Typed, CellAgainstEditor,
    ::testing::Values(
        SameCase{5, kCellRx, "145.1", Text("Text1_0", "145.1")},
        // A simplex channel: the same as clearing the transmit frequency.
        SameCase{6, kCellRx, "145.2", Both(Text("Text1_0", "145.2"), Text("Text1_2", ""))},
        SameCase{6, kCellRx, "500", Both(Text("Text1_0", "500"), Text("Text1_2", ""))},
        SameCase{6, kCellRx, "145.0031", Both(Text("Text1_0", "145.0031"), Text("Text1_2", ""))},
        SameCase{5, kCellTx, "144.4", Text("Text1_2", "144.4")},
        SameCase{5, kCellTx, "", Text("Text1_2", "")},
        SameCase{5, kCellTx, "147", Text("Text1_2", "147")},
        SameCase{9, kCellRx, "144.8", Text("Text1_0", "144.8")},
        SameCase{5, kCellName, "NEWNAME", Named("NEWNAME")},
        SameCase{5, kCellName, "AB", Named("AB")},
        SameCase{5, kCellStep, "25K", Entry("Combo1_1", "25K")},
        SameCase{5, kCellBandWidth, "20K", Index("Combo1_2", 1)},
        SameCase{5, kCellPower, "Low", Index("Combo1_3", 2)},
        SameCase{5, kCellRxTone, "D023I",
                 Both(Index("Combo1_5", 2), Both(Index("Combo4_0", 19), Ticked("Check2_0")))},
        SameCase{5, kCellRxTone, "Off", Index("Combo1_5", 0)},
        SameCase{5, kCellTxTone, "88.5", Both(Index("Combo1_6", 1), Entry("Combo3_1", "88.5"))},
        SameCase{5, kCellSignalling, "DTMF M3",
                 Both(Entry("Combo1_4", "DTMF"), Index("Combo2_0", 2))},
        SameCase{5, kCellSignalling, "2tone 3", Entry("Combo1_4", "2Tone")}),
    CaseNames());

// The model's rows count from zero, so channel 6 is model row 5. The name column is shifted down
// by one for the same reason.
TEST_F(Grid, ACellEditorStoresOnEnterAndEscapeCancelsOnlyTheCell) {
    auto& list = List();
    rig.Main().show();
    const auto index = list.model()->index(6 - 1, kCellName - 1);
    list.setCurrentIndex(index);
    list.edit(index);
    auto* editor = Open<QLineEdit>("CellText");
    ASSERT_NE(editor, nullptr);
    editor->setText("ZZ");
    // Escape must close the editor without storing "ZZ".
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Name(6), "SIMPLEX");
    list.edit(index);
    editor = Open<QLineEdit>("CellText");
    ASSERT_NE(editor, nullptr);
    editor->setText("NEW");
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit after Return can come after the key event has been handled, so the check waits
    // for it instead of reading at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Name(6) == "NEW"; }, 2000));
    EXPECT_EQ(list.TextMatrix(6, kCellName), "NEW");
    // A list column opens a drop-down of its entries.
    // Table columns leave the hidden grid column out.
    const auto tone = list.model()->index(5 - 1, kCellRxTone - 2);
    list.setCurrentIndex(tone);
    list.edit(tone);
    auto* box = Open<QComboBox>("CellList");
    ASSERT_NE(box, nullptr);
    // The drop-down holds every value the receive-tone cell accepts. The total is fixed, so a
    // value added to or lost from the list fails here.
    EXPECT_EQ(box->count(), 1 + 51 + 1024);
    // The drop-down opens on the entry the cell shows now, not on its first entry.
    EXPECT_EQ(box->currentText(), list.TextMatrix(5, kCellRxTone));
}

// ---- typing on the list, as a person does ----

struct TypedCase {
    const char* name;
    int channel;
    int column;
    bool f2;            // F2 opens the cell before typing
    const char* typed;  // keys, each to the widget with the focus, then Enter
    const char* shown;  // the cell afterwards
};

class TypingOnTheList : public Grid, public ::testing::WithParamInterface<TypedCase> {
public:
    // Each key goes to whichever widget has the focus at that moment. The first key can open a
    // cell editor that takes the focus, and the keys after it must reach that editor, not the
    // list.
    void TypeKeys(const char* keys) {
        for (const char* c = keys; *c; ++c) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, *c);
            // A person's keys come one by one, with the event loop between.
            QApplication::processEvents();
        }
    }
};

TEST_P(TypingOnTheList, EveryKeyReachesTheCell) {
    const auto& p = GetParam();
    auto& list = List();
    rig.Main().show();
    // The window must really be active, or key clicks sent to the focus widget would go nowhere.
    QApplication::setActiveWindow(&rig.Main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Main()));
    list.setFocus();
    // Making a cell current must leave the focus on the list. The assertion below checks this
    // before any key is sent.
    list.SetCurrent(p.channel, p.column);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    if (p.f2) {
        QTest::keyClick(&list, Qt::Key_F2);
        QApplication::processEvents();
    }
    TypeKeys(p.typed);
    // Enter goes to the open editor. If a refused first key never opened one, it goes to the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list.TextMatrix(p.channel, p.column) == QString(p.shown); }, 2000))
        << list.TextMatrix(p.channel, p.column).toStdString();
    // A cell typed correctly shows no message, not even a correction.
    EXPECT_TRUE(rig.prompt.asked.empty()) << rig.prompt.asked.front().text;
    // After the commit the focus returns to the list, so the user can go on moving with the keys.
    EXPECT_EQ(QApplication::focusWidget(), &list);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingOnTheList,
    ::testing::Values(
        TypedCase{"NameCell",                 6, kCellName, false, "ABCD",   "ABCD"},
        TypedCase{"EmptyReceiveCell",        12, kCellRx,   false, "145.5",  "145.50000"},
        TypedCase{"TransmitCell",             5, kCellTx,   false, "144.4",  "144.40000"},
        TypedCase{"StepList",                 5, kCellStep, false, "25K",    "25K"},
        TypedCase{"NameCellAfterF2",          6, kCellName, true,  "ABCD",   "ABCD"},
        TypedCase{"ReceiveCellAfterF2",       5, kCellRx,   true,  "145.3",  "145.30000"},
        TypedCase{"RefusedFirstKeyInAName",   6, kCellName, false, "~AB",    "AB"},
        TypedCase{"RefusedFirstKeyInAFrequency", 12, kCellRx, false, "x145.5", "145.50000"}),
    CaseNames());
// clang-format on

TEST_F(Grid, RefusedCellsSayWhyAndChangeNothing) {
    // "7K" is not an entry of the step list. A name on the empty channel 12 is refused because
    // that row has no receive frequency. Both must be refused without changing anything.
    const Configuration start = rig.ws.working;
    List().CommitCellText(5, kCellStep, "7K");
    List().CommitCellText(12, kCellName, "X");
    EXPECT_TRUE(rig.ws.working == start);
    ASSERT_EQ(rig.prompt.asked.size(), 2u);
    EXPECT_NE(QString::fromStdString(rig.prompt.asked[0].text)
                  .indexOf(Other(text::other::kCellNotInList)),
              -1);
    EXPECT_NE(QString::fromStdString(rig.prompt.asked[1].text)
                  .indexOf(Other(text::other::kCellNeedsRxFrequency)),
              -1);
    // A refused cell leaves no undo step behind.
    EXPECT_FALSE(rig.Main().History().CanUndo());
}

// The selection runs from 5 to 8, but channel 8 is empty. Offering the value for all rows must
// fill only the channels that exist.
TEST_F(Grid, AListValueOnSeveralRowsIsOfferedForAll) {
    Put(Memory(7, "014580000", "THIRD"));
    rig.Main().ShowListByData();
    Select(5, 8);
    rig.prompt.answers = {Answer::Yes};
    // The queued Yes answers the offer, so the one commit sets Low, stored as 2, on channels 5, 6
    // and 7.
    List().CommitCellText(5, kCellPower, "Low");
    ASSERT_EQ(rig.prompt.asked.size(), 1u) << rig.prompt.asked.back().text;
    for (int n : {5, 6, 7}) EXPECT_EQ(Channel(n)->TxPower, 2) << n;
    EXPECT_EQ(Channel(8), nullptr);
    // The answer No keeps the change on the edited row alone.
    rig.prompt.answers = {Answer::No};
    List().CommitCellText(6, kCellPower, "High");
    EXPECT_EQ(Channel(6)->TxPower, 0);
    EXPECT_EQ(Channel(7)->TxPower, 2);
    // Two undos restore all three channels. The change to three rows was therefore a single step,
    // and the change to one row was another.
    rig.Main().Undo();
    rig.Main().Undo();
    for (int n : {5, 6, 7}) EXPECT_EQ(Channel(n)->TxPower, 0) << n;
}

// ---- several rows ----

TEST_F(Grid, PasteStopsAtChannel199UnlessThoseRowsWereCopied) {
    // Channels 198 to 200 are three rows. Pasting them at 199 would need a row past 200, so the
    // paste is refused with one message and 199 keeps its name.
    for (int n = 198; n <= 200; ++n) Put(Memory(n, "014400000", ("C" + std::to_string(n)).c_str()));
    rig.Main().ShowListByData();
    Select(198, 200);
    Command("MnuCHCopy");
    Select(199, 199);
    Command("MnuCHPaste");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(Name(199), "C199");
    Select(1, 1);
    // At channel 1 the three rows fit and land in order: C198 on 1 and C200 on 3.
    Command("MnuCHPaste");
    EXPECT_EQ(Name(1), "C198");
    EXPECT_EQ(Name(3), "C200");
    // PA, PB and the VFO go back only onto themselves.
    Select(201, 203);
    // Cutting rows 201 to 203 empties PA, PB and the VFO.
    Command("MnuCHCut");
    EXPECT_EQ(Channel(kChannelVFO), nullptr);
    Select(199, 199);
    // These three rows can be pasted only onto their own rows. Pasting them at 199 adds a second
    // message, while pasting at 201 restores them and selects all three.
    Command("MnuCHPaste");
    EXPECT_EQ(rig.prompt.asked.size(), 2u);
    Select(201, 201);
    Command("MnuCHPaste");
    EXPECT_NE(Channel(kChannelVFO), nullptr);
    EXPECT_EQ(List().SelectedRows(), (std::vector<int>{201, 202, 203}));
}

// Insert at channel 1 moves FIRST down to 2 and leaves 1 empty, and the grid is redrawn to match.
TEST_F(Grid, InsertAndRemoveRowAtTheEdges) {
    Put(Memory(1, "014400000", "FIRST"));
    rig.Main().ShowListByData();
    List().SetCurrent(1, 1);
    Command("MnuCHInsert");
    EXPECT_EQ(Name(1), "-");
    EXPECT_EQ(Name(2), "FIRST");
    EXPECT_EQ(List().TextMatrix(2, kCellName), "FIRST");
    EXPECT_TRUE(List().TextMatrix(1, kCellRx).isEmpty());
    // With channel 200 in use, an insert would push it out of the table. The insert is refused,
    // nothing changes and one message is shown.
    Put(Memory(200, "014400000", "LAST"));
    const Configuration full = rig.ws.working;
    Command("MnuCHInsert");
    EXPECT_TRUE(rig.ws.working == full);
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(QString::fromStdString(rig.prompt.asked[0].text),
              Other(text::other::kInsertRowRefused));
    List().SetCurrent(200, 1);
    Command("MnuCHRemove");
    EXPECT_EQ(Channel(200), nullptr);
    // Removing row 1 moves every row up by one. FIRST returns to 1 and TOWER, moved from 5 to 6 by
    // the insert, returns to 5.
    List().SetCurrent(1, 1);
    Command("MnuCHRemove");
    EXPECT_EQ(Name(1), "FIRST");
    EXPECT_EQ(Name(5), "TOWER");
}

TEST_F(Grid, DeleteAndSortActOnTheSelectedRows) {
    // ALPHA at 144.0 MHz sorts ahead of TOWER at 145.0 and SIMPLEX at 145.5, but only within the
    // selected rows 5 to 7.
    Put(Memory(7, "014400000", "ALPHA"));
    rig.Main().ShowListByData();
    Select(5, 7);
    Command("MnuCHSortFre");
    EXPECT_EQ(Name(5), "ALPHA");
    EXPECT_EQ(Name(6), "TOWER");
    EXPECT_EQ(Name(7), "SIMPLEX");
    // Delete clears the selected channels but leaves the rows in place. The VFO was not selected
    // and keeps its data.
    Command("MnuCHDelete");
    for (int n : {5, 6, 7}) EXPECT_EQ(Channel(n), nullptr);
    EXPECT_NE(Channel(kChannelVFO), nullptr);
}

// Remove Row with several rows selected removes them all as one step, as
// Delete clears them all; PA, PB and the VFO are no rows to remove.
TEST_F(Grid, RemoveRowRemovesEverySelectedRowAsOneStep) {
    Put(Memory(8, "014400000", "EIGHT"));
    rig.Main().ShowListByData();
    const Configuration before = rig.ws.working;
    // Removing 5 and 7 closes both gaps: SIMPLEX moves from 6 to 5, EIGHT moves from 8 to 6, and 7
    // and 8 end up empty. The VFO is selected but is skipped, so the step counts two rows.
    List().SelectRows({5, 7, kChannelVFO});
    Command("MnuCHRemove");
    EXPECT_EQ(Name(5), "SIMPLEX");
    EXPECT_EQ(Name(6), "EIGHT");
    EXPECT_EQ(Channel(7), nullptr);
    EXPECT_EQ(Channel(8), nullptr);
    EXPECT_NE(Channel(kChannelVFO), nullptr);
    EXPECT_EQ(List().TextMatrix(6, kCellName), "EIGHT");
    EXPECT_TRUE(List().TextMatrix(8, kCellName).isEmpty());
    EXPECT_EQ(rig.Action("mnuEditUndo")->text(), "&Undo 2 rows removed");
    rig.Action("mnuEditUndo")->trigger();
    EXPECT_TRUE(rig.ws.working == before);
}

// Sorting one row alone would do nothing without a word: with a single cell
// selected the whole memory table is sorted, and the step says so.
TEST_F(Grid, SortWithASingleCellSelectedSortsTheWholeTable) {
    // Channels 5, 6 and 9 are in use, and so is PA. Sorting the whole table packs the three memory
    // channels into 1 to 3 and leaves PA alone.
    Put(Memory(9, "014400000", "ALPHA"));
    Put(Memory(kChannelPA, "014410000", "PA"));
    rig.Main().ShowListByData();
    struct Case {
        const char* command;
        std::vector<std::string> names;  // channels 1..3 after the sort
        const char* step;
    };
    for (const Case& c :
         {Case{"MnuCHSortFre",
               {"ALPHA", "TOWER", "SIMPLEX"},
               "sorting of all channels by frequency"},
          Case{
              "MnuCHSortName", {"ALPHA", "SIMPLEX", "TOWER"}, "sorting of all channels by name"}}) {
        // On the second pass row 6 is already empty after the first sort. A single cell still
        // counts as no real selection, so the whole table is sorted again, this time by name.
        List().SetCurrent(6, kCellName);
        ASSERT_EQ(List().SelectedRows(), std::vector<int>{6});
        Command(c.command);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Name(n), c.names[n - 1]) << c.command << " " << n;
        EXPECT_EQ(Channel(9), nullptr) << c.command;
        EXPECT_EQ(Name(kChannelPA), "PA") << c.command;
        EXPECT_EQ(List().TextMatrix(1, kCellName), QString::fromStdString(c.names[0]));
        EXPECT_EQ(rig.Action("mnuEditUndo")->text(), "&Undo " + QString(c.step));
    }
}

// A receive frequency outside the band becomes the band edge at once, and
// the warning names the frequency stored.
TEST_F(Grid, AnOutOfBandFrequencyNamesTheValueStored) {
    // 150 MHz lies outside the band. It is stored as the band edge, 145.99750 MHz, and the message
    // gives that value with five decimals after the two joined texts.
    List().CommitCellText(9, kCellRx, "150");
    ASSERT_NE(Channel(9), nullptr);
    EXPECT_EQ(Channel(9)->RxFre.Value(), "014599750");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(QString::fromStdString(rig.prompt.asked[0].text),
              Other(text::other::kFrequencyOutOfBand) + "\r\n" +
                  Other(text::other::kFrequencySetTo) + " 145.99750 MHz");
}

// ---- the system clipboard ----

// Rows 5..7 of the grid: a duplex channel, a DTMF-signalling one with
// settings the CSV layout does not carry, and an empty row.
void PrepareCopy(Grid& grid) {
    // Channel 6 gets DTMF signalling, a DCS transmit tone and non-default power, bandwidth, step
    // and squelch settings. It is then copied together with channel 5 and the empty channel 7.
    auto dtmf = *grid.Channel(6);
    dtmf.Signalling = 1;
    dtmf.DTMFCode = 4;
    dtmf.TxToneType = 2;
    dtmf.TxDcs = 83;
    dtmf.TxPower = 1;
    dtmf.BandWidth = 2;
    dtmf.StepIndex = 3;
    dtmf.SqlMode = 1;
    grid.Put(dtmf);
    grid.rig.Main().ShowListByData();
    grid.Select(5, 7);
    grid.Command("MnuCHCopy");
}

// Both rigs use the default band, so the paste carries whole records, not only the layout columns.
TEST_F(Grid, ChannelsMoveWholeBetweenTwoCopiesOfTheProgramOnOneBand) {
    UiRig other(RigOptions{FeatureFlags{1, 1, 1}});
    PrepareCopy(*this);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Location\tName\tFrequency\tDuplex\t"));
    // Four line ends means a header line plus one line for each copied row, and the empty row 7
    // has its own line.
    EXPECT_EQ(text.count('\n'), 4);
    other.Main().channelList()->SelectRows({10});
    other.Action("MnuCHPaste")->trigger();
    EXPECT_TRUE(other.prompt.asked.empty());
    for (int i = 0; i < 2; ++i) {
        const auto* b = FindChannel(other.ws.working, 10 + i);
        ASSERT_NE(b, nullptr);
        UFreData same = *Channel(5 + i);
        // Only the channel number may differ between the source and the pasted record.
        same.ChNum = b->ChNum;
        EXPECT_TRUE(same == *b) << i;
    }
    // The empty copied row leaves channel 12 empty as well. Still, the undo step counts three
    // channels, because it counts every row that was pasted.
    EXPECT_EQ(FindChannel(other.ws.working, 12), nullptr);
    EXPECT_EQ(StepText(other.ws, other.Main().History().UndoName()), "paste of 3 channels");
}

// On another band only the text is taken, by the rules of a channel import.
TEST_F(Grid, ChannelsMoveAsLayoutTextToAnotherBand) {
    UiRig other(RigOptions{FeatureFlags{1, 1, 1}});
    // A band code unlike this rig's makes the paste read only the layout text, as a channel import
    // would.
    SetBandCode(other.ws.state, 3);
    PrepareCopy(*this);
    other.Main().channelList()->SelectRows({10});
    other.Action("MnuCHPaste")->trigger();
    EXPECT_TRUE(other.prompt.asked.empty());
    for (int i = 0; i < 2; ++i) {
        const auto* a = Channel(5 + i);
        const auto* b = FindChannel(other.ws.working, 10 + i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->RxFre.Value(), a->RxFre.Value());
        EXPECT_EQ(b->OffsetDir, a->OffsetDir);
        EXPECT_EQ(b->OffsetFre.Value(), a->OffsetFre.Value());
        EXPECT_EQ(b->ChName.Value(), a->ChName.Value());
        // The transmit tone type and DCS code are layout columns, so they carry over even to
        // another band.
        EXPECT_EQ(b->TxToneType, a->TxToneType);
        EXPECT_EQ(b->TxDcs, a->TxDcs);
        EXPECT_EQ(b->TxPower, a->TxPower);
        EXPECT_EQ(b->BandWidth, a->BandWidth);
        // No column of the layout: a new channel's.
        EXPECT_EQ(b->Signalling, 0);
    }
    EXPECT_EQ(FindChannel(other.ws.working, 12), nullptr);
}

// Text with no channel data in it gives one message, no change and no undo step.
TEST_F(Grid, TextThatIsNoChannelDataIsOneMessageAndNothingElse) {
    const Configuration start = rig.ws.working;
    QApplication::clipboard()->setText("Dear Sir,\nthis is a letter.");
    Select(10, 10);
    Command("MnuCHPaste");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(QString::fromStdString(rig.prompt.asked[0].text),
              Other(text::other::kPasteNoChannelData));
    EXPECT_TRUE(rig.ws.working == start);
    EXPECT_FALSE(rig.Main().History().CanUndo());
}

TEST_F(Grid, ASpreadsheetPasteReportsEachRowAndIsOneUndoStep) {
    const Configuration start = rig.ws.working;
    // The header names three columns, followed by five data rows. GOOD and ALIGNED are taken,
    // while 999, abc and Turbo are refused, which gives the counts 2 of 5.
    QApplication::clipboard()->setText(
        "Frequency\tName\tPower\n145.5\tGOOD\tLow\n145.10001\tALIGNED\t\n999\tOUTSIDE\t\n"
        "abc\tBAD\t\n145.1\tWORSE\tTurbo\n");
    Select(20, 20);
    Command("MnuCHPaste");
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    const QString message = QString::fromStdString(rig.prompt.asked[0].text);
    EXPECT_TRUE(message.startsWith(Other(text::other::kPasteRowsTaken).arg(2).arg(5)))
        << message.toStdString();
    // Rows in the message use the shown numbers, one below the channel. ALIGNED lands on channel
    // 21 and is reported as row 20; OUTSIDE, meant for 22, is reported as row 21.
    EXPECT_NE(message.indexOf(Other(text::other::kPasteRow).arg(20) + ": frequency aligned"), -1);
    EXPECT_NE(message.indexOf(Other(text::other::kPasteRow).arg(21) + ": receive frequency 999"),
              -1);
    EXPECT_NE(message.indexOf("\"abc\""), -1);
    EXPECT_NE(message.indexOf("\"Turbo\""), -1);
    EXPECT_EQ(Name(20), "GOOD");
    EXPECT_EQ(Channel(20)->TxPower, 2);
    EXPECT_EQ(Name(21), "ALIGNED");
    // A refused row keeps its channel empty, and the rows after it do not move up.
    EXPECT_EQ(Channel(22), nullptr);
    EXPECT_EQ(Channel(23), nullptr);
    // One undo takes back the whole paste.
    rig.Main().Undo();
    EXPECT_TRUE(rig.ws.working == start);
}

// ---- undo and redo ----

struct UndoCase {
    // Compared with the undo menu text after its "&Undo " prefix.
    const char* step;  // the undo step's name, English
    std::function<void(Grid&)> command;
};

// gtest prints a failing case by its step name.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.step;
}

// A step is named in the language of the moment, not the one it was made in.
TEST_F(Grid, UndoTextsFollowALanguageChange) {
    List().CommitCellText(5, kCellName, "CELL");
    // Step names use the shown channel number, so channel 5 appears as channel 4.
    EXPECT_EQ(rig.Action("mnuEditUndo")->text(), "&Undo edit of channel 4");
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    // Reloading the form rebuilds the menu texts in the new language. The stored step is rendered
    // again, not kept as the English text.
    rig.Main().Form_ReLoad();
    const auto undo = QString::fromStdString(
        LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kMenuUndoStep));
    const auto step = QString::fromStdString(
        LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kStepEditChannel));
    EXPECT_EQ(rig.Action("mnuEditUndo")->text(), undo.arg(step.arg("4")));
    // A dialog's step names the dialog by its menu text, without "(&S)..." marks.
    EXPECT_EQ(
        StepText(rig.ws, EncodeStepName({text::other::kStepChangesIn, {}, text::other::kMenuScan})),
        QString::fromStdString(
            LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kStepChangesIn))
            .arg(WithoutAccelerator(QString::fromStdString(
                LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kMenuScan)))));
}

class UndoEachCommand : public Grid, public ::testing::WithParamInterface<UndoCase> {};

// Starts from the unmodified snapshot that SetUp took. It checks that one undo of the single step
// restores the configuration exactly, clears the modified mark, and leaves nothing to undo. A redo
// must then bring back the changed configuration.
TEST_P(UndoEachCommand, RestoresTheExactConfiguration) {
    auto& main = rig.Main();
    const Configuration before = rig.ws.working;
    EXPECT_FALSE(IsModified(rig.ws));
    EXPECT_FALSE(main.windowTitle().contains('*'));
    GetParam().command(*this);
    const Configuration after = rig.ws.working;
    ASSERT_FALSE(after == before);
    EXPECT_TRUE(main.windowTitle().endsWith("*]")) << main.windowTitle().toStdString();
    EXPECT_EQ(rig.Action("mnuEditUndo")->text(), "&Undo " + QString(GetParam().step));
    rig.Action("mnuEditUndo")->trigger();
    EXPECT_TRUE(rig.ws.working == before);
    EXPECT_FALSE(IsModified(rig.ws));
    // Besides the equality check, the configuration must show no differences from the snapshot.
    EXPECT_TRUE(AllDifferences(rig.ws).empty());
    EXPECT_FALSE(main.windowTitle().contains('*'));
    EXPECT_FALSE(rig.Action("mnuEditUndo")->isEnabled());
    EXPECT_EQ(rig.Action("mnuEditRedo")->text(), "&Redo " + QString(GetParam().step));
    rig.Action("mnuEditRedo")->trigger();
    EXPECT_TRUE(rig.ws.working == after);
    EXPECT_TRUE(main.windowTitle().endsWith("*]"));
}

// WhenModal registers a handler for the next modal dialog, so it has to come before the command
// that opens the dialog. The Scan case changes the working configuration inside the dialog and
// accepts it, and that records a "changes in" step. A single current cell makes the frequency sort
// apply to all channels.
INSTANTIATE_TEST_SUITE_P(
    Commands, UndoEachCommand,
    ::testing::Values(UndoCase{"edit of channel 4",
                               [](Grid& g) { g.List().CommitCellText(5, kCellName, "CELL"); }},
                      UndoCase{"edit of channel 4",
                               [](Grid& g) {
                                   WhenModal([](QWidget* w) {
                                       w->findChild<QLineEdit*>("Text1_0")->setText("145.5");
                                       w->findChild<QPushButton*>("CommandOK")->click();
                                   });
                                   g.List().SetCurrent(5, 1);
                                   g.Command("mnuEditCH");
                               }},
                      UndoCase{"paste of 2 channels",
                               [](Grid& g) {
                                   g.Select(5, 6);
                                   g.Command("MnuCHCopy");
                                   g.Select(100, 100);
                                   g.Command("MnuCHPaste");
                               }},
                      UndoCase{"cut of 2 channels",
                               [](Grid& g) {
                                   g.Select(5, 6);
                                   g.Command("MnuCHCut");
                               }},
                      UndoCase{"deletion of 1 channels",
                               [](Grid& g) {
                                   g.Select(6, 6);
                                   g.Command("MnuCHDelete");
                               }},
                      UndoCase{"row inserted at 0",
                               [](Grid& g) {
                                   g.List().SetCurrent(1, 1);
                                   g.Command("MnuCHInsert");
                               }},
                      UndoCase{"row 4 removed",
                               [](Grid& g) {
                                   g.List().SetCurrent(5, 1);
                                   g.Command("MnuCHRemove");
                               }},
                      UndoCase{"2 rows removed",
                               [](Grid& g) {
                                   g.Select(5, 6);
                                   g.Command("MnuCHRemove");
                               }},
                      UndoCase{"sorting of all channels by frequency",
                               [](Grid& g) {
                                   g.List().SetCurrent(6, kCellRx);
                                   g.Command("MnuCHSortFre");
                               }},
                      UndoCase{"sorting of 2 channels by name",
                               [](Grid& g) {
                                   g.Select(5, 6);
                                   g.Command("MnuCHSortName");
                               }},
                      UndoCase{"changes in Scan",
                               [](Grid& g) {
                                   WhenModal([&g](QWidget* w) {
                                       g.rig.ws.working.radio.Scan.PriorityChannel1 = 5;
                                       static_cast<QDialog*>(w)->accept();
                                   });
                                   g.Command("MnuViewScan");
                               }}),
    CaseNames());

TEST_F(Grid, HistoryKeepsTwoHundredStepsAndNewDataClearsIt) {
    auto& main = rig.Main();
    // 210 commits against a limit of 200 steps drop the oldest ten, which are N0 to N9.
    for (int i = 0; i < 210; ++i) List().CommitCellText(6, kCellName, QString("N%1").arg(i));
    EXPECT_EQ(main.History().Size(), 200u);
    int undone = 0;
    while (main.History().CanUndo()) {
        main.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    // Undoing every kept step goes back to the state after the tenth commit, N9, because the steps
    // before it were dropped. Redo then brings back N10.
    EXPECT_EQ(Name(6), "N9");
    main.Redo();
    EXPECT_EQ(Name(6), "N10");
    // The queued No answers the question mnuFileNew asks. New data must clear both the undo and
    // the redo history, and it restores the plain undo menu text.
    rig.prompt.answers = {Answer::No};
    Command("mnuFileNew");
    EXPECT_FALSE(main.History().CanUndo());
    EXPECT_FALSE(main.History().CanRedo());
    EXPECT_EQ(rig.Action("mnuEditUndo")->text(), Other(text::other::kMenuUndo));
}

TEST_F(Grid, TheListMenuOffersTheCommands) {
    QStringList names;
    // The timer is armed before the menu is requested, so it runs while the popup is open. It
    // records each action's name, with "-" for a separator, and then closes the menu so the test
    // can go on.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (auto* a : menu->actions()) names << (a->isSeparator() ? "-" : a->objectName());
            menu->close();
        }
    });
    rig.Main().show();
    emit List().customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(names, QStringList({"mnuEditCH", "-", "mnuEditUndo", "mnuEditRedo", "-", "MnuCHCut",
                                  "MnuCHCopy", "MnuCHPaste", "MnuCHDelete", "-", "MnuCHInsert",
                                  "MnuCHRemove", "-", "MnuCHSortFre", "MnuCHSortName"}));
}

}  // namespace
}  // namespace tevra::testing
