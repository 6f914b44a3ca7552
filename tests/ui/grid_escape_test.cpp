// Escape in a grid's cell editor drops that cell's edit and nothing else;
// Escape with no cell being edited still closes the dialog.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "tone_dialogs_rig.h"
#include "ui/dialogs/communication_book_dialog.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/two_tone_dialog.h"

namespace tevra::testing {
namespace {

// Sends one Escape press and release straight to the given widget, so the key reaches that editor
// or grid even if focus has moved elsewhere.
void Escape(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Escape);
}

TEST(GridEscape, TwoToneCellEditor) {
    UiRig rig;
    rig.ws.state.Features.TwoTone = 1;
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    auto* editor = Find<QLineEdit>(&dialog, "Text1");
    grid->SetCurrent(2, 1);
    Type(editor, "1000");
    // Return commits row 2; the typed "1000" is shown back as "1000.0" and saved into
    // Codes[1].Tone1 as 10000, so grid row r maps to Codes[r - 1].
    QTest::keyClick(editor, Qt::Key_Return);  // kept
    grid->SetCurrent(3, 1);
    Type(editor, "500");
    Escape(editor);  // dropped
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(editor->isHidden());
    EXPECT_EQ(grid->TextMatrix(2, 1), "1000.0");
    EXPECT_EQ(grid->TextMatrix(3, 1), "");
    // Leaving row 3 after Escape must not commit the dropped "500": the dialog's working copy
    // still marks Codes[2] empty before OK is pressed.
    grid->SetCurrent(4, 1);
    EXPECT_EQ(dialog.EditCopy().Tone2.Codes[2].Empty, 1);
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.working.radio.Tone2.Codes[1].Tone1, 10000);
    EXPECT_EQ(rig.ws.working.radio.Tone2.Codes[2].Empty, 1);
}

TEST(GridEscape, FiveToneCellEditors) {
    UiRig rig;
    rig.ws.state.Features.FiveTone = 1;
    rig.ws.working.radio.Tone5.SelfId.Set("12345");
    rig.ws.working.radio.Tone5.SelfIdLength = 5;
    FiveToneDialog dialog(rig.ws, rig.prompt, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    auto* code = Find<QLineEdit>(&dialog, "Text3");
    grid->SetCurrent(1, 2);
    code->setText("123");
    // No Return is pressed here; moving the current cell is what commits the "123" set on the
    // editor for row 1.
    grid->SetCurrent(2, 2);  // kept
    code->setText("456");
    Escape(code);  // dropped
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(code->isHidden());
    EXPECT_EQ(grid->TextMatrix(1, 2), "123");
    EXPECT_EQ(grid->TextMatrix(2, 2), "");
    // Column 3 opens a drop-down editor instead of the line edit. Picking its last entry changes
    // column 4 too, so Escape must restore both cells to their values from before the pick.
    grid->SetCurrent(1, 3);
    auto* standard = Find<QComboBox>(&dialog, "Combo2");
    const QString period = grid->TextMatrix(1, 4);
    Choose(standard, standard->count() - 1);
    Escape(standard);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 4), period);  // the standard's period went too
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.working.radio.Tone5.Codes[0].Code.Value(), "123");
    EXPECT_EQ(rig.ws.working.radio.Tone5.Codes[1].Empty, 1);
}

TEST(GridEscape, BookCellEditor) {
    UiRig rig;
    CommunicationBookDialog dialog(rig.ws, rig.prompt, &rig.Main());
    ShowActive(&dialog);
    auto* editor = Find<QLineEdit>(&dialog, "Text1");
    // Here EnterCell both opens the editor and commits the previous cell, so entering row 2 saves
    // "12" from row 1, which OK later writes to Book[0].
    dialog.EnterCell(1, 1);
    editor->setText("12");
    dialog.EnterCell(2, 1);  // kept
    editor->setText("34");
    Escape(editor);  // dropped
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Find<QTableWidget>(&dialog, "Grid1")->item(1, 1)->text(), "");
    Click(&dialog, "CommandOK");
    EXPECT_EQ(rig.ws.working.radio.Book[0].CallId.Value(), "12");
    EXPECT_EQ(rig.ws.working.radio.Book[1].CallId.Value(), "");
}

// With focus on the grid itself and no cell editor open, Escape takes the dialog's normal path and
// rejects it.
TEST(GridEscape, WithoutACellEditorEscapeStillClosesTheDialog) {
    UiRig rig;
    rig.ws.state.Features.TwoTone = 1;
    TwoToneDialog dialog(rig.ws, &rig.Main(), rig.ShowList());
    ShowActive(&dialog);
    auto* grid = Find<CodeGrid>(&dialog, "MSHFlexGrid1");
    grid->setFocus();
    Escape(grid);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace tevra::testing
