// The 5-Tone editor's call-code grid: entering, saving and leaving its
// cells, the reset of a special call and the special-call dialog.
#include <QComboBox>
#include <QLineEdit>

#include "core/editors/tone5_standards.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/five_tone_special_call_dialog.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

constexpr const char* kResetQuestion = "Reset Special Call of this channel,OK or Not?";

}  // namespace

// Nothing happens before the dialog is loaded, on the header row or column, or when the cell is
// already current. The special-call check returns before the open editor is saved, so that editor
// stays where it is.
void FiveToneDialog::OnCellEntered(int row, int col) {
    if (!loaded_ || row < 1 || col < 1 || (row == curRow_ && col == curCol_)) return;
    // A special call's code is changed through its dialog only.
    if (col == 2 && !grid_->TextMatrix(row, 1).isEmpty()) return;
    // The cell that was current is saved and closed first. The current cell is then cleared, so an
    // early return below leaves no cell current.
    SaveCell(curRow_, curCol_);
    HideEditors();
    curRow_ = curCol_ = 0;
    // An empty code has no standard, period or name to edit.
    if (col >= 3 && grid_->TextMatrix(row, 2).isEmpty() && grid_->TextMatrix(row, 1) != "PTTID")
        return;
    curRow_ = row;
    curCol_ = col;
    const QString text = grid_->TextMatrix(row, col);
    QWidget* editor = nullptr;
    switch (col) {
        case 2:
            codeEditor_->setText(text);
            editor = codeEditor_;
            break;
        case 3:
            // findText gives -1 for text not in the list, so an unknown or empty cell opens on the
            // first item.
            standardEditor_->setCurrentIndex(std::max(standardEditor_->findText(text), 0));
            editor = standardEditor_;
            break;
        case 4:
            periodEditor_->setCurrentIndex(std::max(periodEditor_->findText(text), 0));
            editor = periodEditor_;
            break;
        case 5:
            nameEditor_->setText(text);
            editor = nameEditor_;
            break;
        // Column 1 becomes current without an editor; SaveCell ignores it later because it only
        // saves columns 2 and up.
        default:
            return;
    }
    grid_->PlaceEditor(editor, row, col);
}

// A row of 0 (no current cell) or a column below 2 makes this a no-op, so callers may call it
// right after clearing the current cell.
void FiveToneDialog::SaveCell(int row, int col) {
    if (row < 1 || row > kTone5Codes || col < 2) return;
    auto& c = edit_.Tone5.Codes[static_cast<std::size_t>(row - 1)];
    switch (col) {
        case 2: {
            // The typed code is put through EncodeCode with the self ID, and the grid shows that
            // encoded form rather than the typed text.
            const std::string code = EncodeCode(FromQ(codeEditor_->text()), FromQ(selfId_->text()));
            c.Code.Set(code);
            c.CodeLength = static_cast<uint8_t>(code.size());
            c.Empty = code.empty() ? 1 : 0;
            grid_->SetTextMatrix(row, 2, ToQ(code));
            break;
        }
        case 3:
            c.Standard = static_cast<uint8_t>(std::max(standardEditor_->currentIndex(), 0));
            grid_->SetTextMatrix(row, 3, standardEditor_->currentText());
            // A row whose period cell is still empty gets 70 when a standard is chosen, and that
            // period is stored along with it.
            if (grid_->TextMatrix(row, 4).isEmpty()) grid_->SetTextMatrix(row, 4, "70");
            c.TonePeriod = PeriodOfCell(FromQ(grid_->TextMatrix(row, 4)));
            break;
        case 4:
            c.TonePeriod = PeriodOfCell(FromQ(periodEditor_->currentText()));
            grid_->SetTextMatrix(row, 4, periodEditor_->currentText());
            break;
        case 5:
            c.Name.Set(NameBytes(nameEditor_->text()));
            grid_->SetTextMatrix(row, 5, FixedTextToQ(c.Name.Value()));
            break;
        default:
            break;
    }
}

void FiveToneDialog::HideEditors() {
    for (QWidget* editor :
         {static_cast<QWidget*>(codeEditor_), static_cast<QWidget*>(standardEditor_),
          static_cast<QWidget*>(periodEditor_), static_cast<QWidget*>(nameEditor_)})
        grid_->HideEditor(editor);
}

// The grid is shown again from the data, since choosing a standard already
// put its period in the grid.
void FiveToneDialog::CancelCellEdit() {
    curRow_ = curCol_ = 0;
    HideEditors();
    ShowGrid();
}

void FiveToneDialog::OnScrolled() {
    SaveCell(curRow_, curCol_);
    HideEditors();
    curRow_ = curCol_ = 0;
}

// This acts only on the code cell of a row whose column 1 names a special call.
void FiveToneDialog::OnDoubleClick(int row, int col) {
    if (row < 1 || col != 2 || grid_->TextMatrix(row, 1).isEmpty()) return;
    if (prompt_.Ask(kResetQuestion, Buttons::OkCancel, Icon::Question) != Answer::Ok) return;
    auto& c = edit_.Tone5.Codes[static_cast<std::size_t>(row - 1)];
    c.CodeLength = 0;
    c.Code.Set("");
    grid_->SetTextMatrix(row, 1, {});
    grid_->SetTextMatrix(row, 2, {});
    // The current cell is cleared so OnCellEntered does not skip row, 2 as already current. Column
    // 1 is now empty, so the code editor opens on the plain cell.
    curRow_ = curCol_ = 0;
    OnCellEntered(row, 2);
}

// Target 0 edits a grid row, and 1 or 2 edits the PTT-ID begin or end box. Only for the grid is
// the open cell saved and closed, because the special-call dialog writes that row itself.
void FiveToneDialog::OpenSpecial(int target) {
    if (target == 0) {
        SaveCell(curRow_, curCol_);
        HideEditors();
        curRow_ = curCol_ = 0;
    }
    FiveToneSpecialCallDialog(*this, target).exec();
}

}  // namespace tevra
