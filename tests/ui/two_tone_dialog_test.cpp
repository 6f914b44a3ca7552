// The 2-Tone editor driven through its controls.
#include "ui/dialogs/two_tone_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>

#include "core/data/sections/channel.h"
#include "core/data/sections/tone2.h"
#include "tone_dialogs_rig.h"
#include "ui/main/dialog_registry.h"

namespace tevra::testing {
namespace {

class TwoToneDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.ws.state.Features.TwoTone = 1;
        rig.Main();
    }
    // Returns the 2-Tone block of the rig's working data by reference, so tests can seed it before
    // building a dialog and read what CommandOK stored afterwards.
    Tone2Data& Working() { return rig.ws.working.radio.Tone2; }
    // Writes code n straight into the working data as in use; the divisor comes from dereferencing
    // CodeToneDivisor, so tone1 must be a tone it yields a value for. The name is "N" plus the
    // index, so code 5 shows as "N5" in grid row 6.
    void UseCode(int n, uint16_t tone1) {
        auto& c = Working().Codes[static_cast<std::size_t>(n)];
        c.Empty = 0;
        c.Tone1 = tone1;
        c.Tone1Div = *CodeToneDivisor(tone1);
        c.Name.Set("N" + std::to_string(n));
    }
    UiRig rig;
};

TEST_F(TwoToneDialogTest, IsRegisteredWithTheMainWindow) {
    EXPECT_TRUE(DialogRegistry::Instance().Has(DialogId::TwoTone));
}

// Seeds values the dialog does not show as stored: Duration3 200 is shown as "1.0" and SideTone 3
// as "0", and OK writes those shown values back, 10 and 0, instead of the seeds.
TEST_F(TwoToneDialogTest, ShowsTheStoredSettingsWithFallbacks) {
    Working().Duration3 = 200;
    Working().SideTone = 3;
    Working().ToneC = 0x00AA;
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    EXPECT_EQ(Find<QComboBox>(&dialog, "Combo1_2")->currentText(), "1.0");
    EXPECT_EQ(Find<QComboBox>(&dialog, "Combo1_3")->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(&dialog, "Combo1_4")->count(), 251);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Text2_2")->text(), "626.5");
    EXPECT_FALSE(Find<QCheckBox>(&dialog, "Check1")->isChecked());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    // Grid row r holds code r - 1: row 1 is code 0, row 32 is labelled "31"; column 1 is the first
    // tone, 2 the second, 3 the name.
    EXPECT_EQ(grid->TextMatrix(1, 1), "321.7");
    EXPECT_EQ(grid->TextMatrix(1, 2), "928.1");
    EXPECT_EQ(grid->TextMatrix(32, 0), "31");
    EXPECT_EQ(grid->TextMatrix(2, 1), "");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Duration3, 10);
    EXPECT_EQ(Working().SideTone, 0);
}

// Format index 1 enables box C; leaving it raises or lowers the value into 288..3116, so "5000"
// becomes "3116", and both an empty box and "2x50" end at "288".
TEST_F(TwoToneDialogTest, ToneBoxesAreHeldToTheEditingRangeOnLeaving) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    Choose(Find<QComboBox>(&dialog, "Combo2_0"), 1);  // "A-C"
    auto* c = Find<QLineEdit>(&dialog, "Text2_2");
    auto* a = Find<QLineEdit>(&dialog, "Text2_0");
    ASSERT_TRUE(c->isEnabled());
    Type(c, "5000");
    Leave(c, a);
    EXPECT_EQ(c->text(), "3116");
    Type(c, "");
    Leave(c, a);
    EXPECT_EQ(c->text(), "288");
    Type(c, "2x50");
    Leave(c, a);
    EXPECT_EQ(c->text(), "288");
}

// Only moving the focus inside the dialog runs the leaving rule: switching the active window
// leaves "1" as typed rather than raising it to 288.
TEST_F(TwoToneDialogTest, SwitchingToAnotherWindowLeavesAToneBeingTypedAlone) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* a = Find<QLineEdit>(&dialog, "Text2_0");
    Type(a, "1");
    QWidget other;
    ShowActive(&other);
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->text(), "1");
}

// Format 13 enables only box B (Text2_1), and OK stores tone B as the first own tone with the
// second own tone and its divisor cleared.
TEST_F(TwoToneDialogTest, LongBUsesToneBAlone) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    Choose(Find<QComboBox>(&dialog, "Combo2_0"), 13);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Find<QLineEdit>(&dialog, ("Text2_" + std::to_string(i)).c_str())->isEnabled(),
                  i == 1);
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().CallFormat, 13);
    EXPECT_EQ(Working().OwnTone1, Working().ToneB);
    EXPECT_EQ(Working().OwnTone2, 0);
    EXPECT_EQ(Working().OwnTone2Div, 0);
}

// setText sends no keys, so this checks that OK takes the pending editor text: 1000 Hz is stored
// in tenths, 10000, in code 4, which row 5 shows.
TEST_F(TwoToneDialogTest, AFirstToneOf1000HzIsStoredOnOk) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    grid->SetCurrent(5, 1);
    auto* editor = Find<QLineEdit>(&dialog, "Text1");
    EXPECT_FALSE(editor->isHidden());
    editor->setText("1000");
    Click(&dialog, "CommandOK");
    const auto& code = Working().Codes[4];
    EXPECT_EQ(code.Empty, 0);
    EXPECT_EQ(code.Tone1, 10000);
    EXPECT_EQ(code.Tone1Div, 2250);
}

// 250 Hz is below the range and becomes 288.0; Return then moves right to column 2, and the
// dialog's edit copy already holds 2880 for code 2 before OK.
TEST_F(TwoToneDialogTest, GridFrequenciesBelowTheRangeBecome288AndEnterMovesRight) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    Find<QTabWidget>(&dialog, "SSTab1")->setCurrentIndex(1);
    grid->SetCurrent(3, 1);
    auto* editor = Find<QLineEdit>(&dialog, "Text1");
    Type(editor, "250");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(3, 1), "288.0");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(dialog.EditCopy().Tone2.Codes[2].Tone1, 2880);
}

// Selecting the name cell of row 7, a code with no first tone, puts the current cell on column 1
// of the same row.
TEST_F(TwoToneDialogTest, TheNameCellOfACodeWithoutFirstToneLeadsToTheFirstTone) {
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    grid->SetCurrent(7, 3);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(grid->Col(), 1);
}

// Codes 3 and 5 are in use and code 0 is empty; the only channel points at code 5, so emptying it
// must move that channel to code 3.
TEST_F(TwoToneDialogTest, EmptyingAFirstToneEmptiesTheCodeAndMovesItsChannels) {
    UseCode(3, 5000);
    UseCode(5, 6000);
    Working().Codes[0].Empty = 1;
    UFreData ch = NewEmptyChannel(1);
    ch.InUse = 1;
    ch.Signalling = 2;
    ch.Tone2Code = 5;
    rig.ws.working.channels[0] = ch;
    rig.ws.working.radio.ChannelCount = 1;
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    EXPECT_EQ(grid->TextMatrix(6, 3), "N5");
    grid->SetCurrent(6, 1);
    Find<QLineEdit>(&dialog, "Text1")->setText("");
    // Moving to another row commits the cleared tone: the name cell blanks now, and OK marks code
    // 5 empty with a seven-space name.
    grid->SetCurrent(8, 1);
    EXPECT_EQ(grid->TextMatrix(6, 3), "");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(Working().Codes[5].Empty, 1);
    EXPECT_EQ(Working().Codes[5].Name.Raw(), "       ");
    EXPECT_EQ(rig.ws.working.channels[0].Tone2Code, 3);
}

// Enter runs down the first tones through rows the grid must scroll to,
// and back from the last row to the first: the editor stays open on its cell.
TEST_F(TwoToneDialogTest, EnterDownTheFirstTonesKeepsTheEditorOpenWhileScrolling) {
    // With every code empty, Return on a first tone moves down, not right. (r - 1) % 32 + 1 visits
    // rows 1..32 and then 1 again, so after 33 presses the editor sits on row 2, where 700 is
    // typed.
    for (auto& c : Working().Codes) c.Empty = 1;
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    Find<QTabWidget>(&dialog, "SSTab1")->setCurrentIndex(1);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    auto* editor = Find<QLineEdit>(&dialog, "Text1");
    grid->SetCurrent(1, 1);
    for (int r = 1; r <= 33; ++r) {
        const int row = (r - 1) % 32 + 1;
        ASSERT_EQ(grid->Row(), row);
        ASSERT_TRUE(editor->isVisible()) << "row " << row;
        // The editor's centre must lie inside the viewport, which holds only while the grid
        // scrolls to each row the editor moves to.
        EXPECT_TRUE(grid->viewport()->rect().contains(editor->geometry().center())) << row;
        QTest::keyClick(editor, Qt::Key_Return);
    }
    Type(editor, "700");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 1), "700.0");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(editor->isVisible());
}

// Compares the whole 2-Tone block, so neither the format change nor the pending grid edit may
// reach the working data on Cancel.
TEST_F(TwoToneDialogTest, CancelStoresNothing) {
    const Tone2Data before = Working();
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    Choose(Find<QComboBox>(&dialog, "Combo2_0"), 13);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    grid->SetCurrent(2, 1);
    Find<QLineEdit>(&dialog, "Text1")->setText("500");
    Click(&dialog, "CommandCancel");
    EXPECT_EQ(Working(), before);
}

}  // namespace
}  // namespace tevra::testing
