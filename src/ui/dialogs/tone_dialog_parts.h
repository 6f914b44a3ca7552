#pragma once
// Pieces the 2-Tone, 5-Tone and special-call dialogs share: the code grid
// with its in-place editors, key and focus hooks, upper-case text boxes.
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <string>

#include "ui/dialogs/text_keys.h"

namespace tevra {

// A code grid addressed as the flex grid was: row 0 is the header row, rows
// 1.. the codes; column 0 holds the code numbers and cannot be entered.
class CodeGrid : public QTableWidget {
    Q_OBJECT
public:
    // `rows` counts the header row; the code numbers run from 0.
    CodeGrid(int rows, const QStringList& headers, QWidget* parent = nullptr);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    int Rows() const { return rowCount() + 1; }
    // The current cell; 0 when there is none.
    int Row() const;
    int Col() const;
    void SetCurrent(int row, int col);
    // The row after `row`, from the last back to row 1.
    int NextRow(int row) const { return row + 1 < Rows() ? row + 1 : 1; }
    // Puts an editor exactly over a cell, shows it and gives it the focus.
    void PlaceEditor(QWidget* editor, int row, int col);
    // Hides an editor; its focus goes to the grid, so hiding moves no cell.
    void HideEditor(QWidget* editor);

signals:
    // The current cell moved to (row, col), or the current cell was clicked.
    void CellEntered(int row, int col);
    void CellDoubleClicked(int row, int col);
    void Scrolled();
};

// A text box that turns lower-case letters into upper case before its rule.
class UpperCaseTextBox : public FilteredTextBox {
    Q_OBJECT
public:
    using FilteredTextBox::FilteredTextBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

bool HexDigit(char16_t c);
// Printable characters: the name boxes that take any of them.
bool AnyCharacter(char16_t c);

// Enter in `w` runs `action` instead of its usual effect.
void OnEnter(QWidget* w, std::function<void()> action);
// Tab (backward false) or Shift+Tab (true) in `w` runs `action` instead of
// moving the focus to another control.
void OnTab(QWidget* w, std::function<void(bool backward)> action);
// Escape in a cell editor runs `cancel` (which drops the cell's edit) and goes
// no further, so it does not close the dialog with every other edit.
void CancelOnEscape(QWidget* editor, std::function<void()> cancel);
// Runs `action` once the focus has left `w` for another control (after the
// focus change, so a message box does not interrupt it); switching to
// another window does not count.
void OnFocusOut(QWidget* w, std::function<void()> action);

// Whether the focus is on a dialog's OK or Cancel button, which check the
// boxes themselves or need not.
bool FocusOnOkOrCancel();

// A name typed in a dialog as the bytes of the radio's code page.
std::string NameBytes(const QString& text);

}  // namespace tevra
