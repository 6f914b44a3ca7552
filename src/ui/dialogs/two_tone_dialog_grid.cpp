// The 2-Tone editor's code grid: entering, saving and leaving its cells.
#include <QLineEdit>

#include "core/editors/tone2_edit.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/dialogs/two_tone_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra {

// Entries before loading ends and clicks on the header row or label column do nothing. A second or
// third column in a row with no first tone sends the cursor back to column 1, because a code's
// first tone comes first. Otherwise the open cell is stored, and then the editor for the new cell
// opens holding that cell's text.
void TwoToneDialog::OnCellEntered(int row, int col) {
    if (!loaded_ || row < 1 || col < 1) return;
    if ((col == 2 || col == 3) && grid_->TextMatrix(row, 1).isEmpty()) {
        // A code's first tone comes first; an open first tone with a number
        // about to be saved lets the move through.
        const bool firstToneTyped = editRow_ == row && editCol_ == 1 &&
                                    NumberOf(FromQ(frequencyEditor_->text())).has_value();
        if (!firstToneTyped) {
            grid_->SetCurrent(row, 1);
            return;
        }
    }
    // This stores the cell being left, before editRow_ and editCol_ move, so the typed text lands
    // in its own cell. On the first entry both are 0, and SaveCell ignores them.
    SaveCell(editRow_, editCol_);
    editRow_ = row;
    editCol_ = col;
    HideEditors();
    // Column 3 is the name. Columns 1 and 2 are the two tones, and they share one frequency
    // editor.
    QLineEdit* editor = col == 3 ? nameEditor_ : frequencyEditor_;
    editor->setText(grid_->TextMatrix(row, col));
    grid_->PlaceEditor(editor, row, col);
}

// Row n edits code n-1, and rows above kTone2Codes are ignored. The grid then shows what was
// stored, not what was typed, so a name or frequency changed by storing is seen at once. An empty
// first tone also blanks the row's second tone and name in the grid.
void TwoToneDialog::SaveCell(int row, int col) {
    if (row < 1 || col < 1 || row > kTone2Codes) return;
    auto& code = edit_.Tone2.Codes[static_cast<std::size_t>(row - 1)];
    if (col == 3) {
        code.Name.Set(NameBytes(nameEditor_->text()));
        grid_->SetTextMatrix(row, 3, FixedTextToQ(code.Name.Value()));
        return;
    }
    auto shown = SaveTone2Frequency(code, col, FromQ(frequencyEditor_->text()));
    grid_->SetTextMatrix(row, col, ToQ(shown));
    if (col == 1 && shown.empty()) {
        grid_->SetTextMatrix(row, 2, {});
        grid_->SetTextMatrix(row, 3, {});
    }
}

void TwoToneDialog::HideEditors() {
    grid_->HideEditor(frequencyEditor_);
    grid_->HideEditor(nameEditor_);
}

void TwoToneDialog::CancelCellEdit() {
    // With no open cell left, the next cell entry finds nothing to store, so the typed text is
    // dropped.
    editRow_ = editCol_ = 0;
    HideEditors();
}

// Enter on an empty first tone moves to the next row's first tone. A first tone is stored here
// before moving to column 2, so that OnCellEntered finds column 1 filled and lets the move
// through.
void TwoToneDialog::OnFrequencyEnter() {
    const int row = editRow_;
    const int col = editCol_;
    if (row < 1) return;
    if (col == 1 && frequencyEditor_->text().isEmpty()) {
        grid_->SetCurrent(grid_->NextRow(row), 1);
        return;
    }
    if (col == 1) SaveCell(row, col);
    grid_->SetCurrent(row, col + 1);
}

void TwoToneDialog::OnNameEnter() {
    if (editRow_ >= 1) grid_->SetCurrent(grid_->NextRow(editRow_), 1);
}

// The editor would no longer sit over its cell after a scroll. So the cell is stored and closed,
// and with the position cleared nothing is stored twice.
void TwoToneDialog::OnScrolled() {
    SaveCell(editRow_, editCol_);
    HideEditors();
    editRow_ = editCol_ = 0;
}

}  // namespace tevra
