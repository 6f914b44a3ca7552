#pragma once
// The communication book dialog: a grid of the 128 entries edited in place
// through one editing box, with import and export of book files (".cb").
// It edits a private copy; OK stores it. Closing in either way sorts the
// book.
//
// Controls (objectName): Grid1 (columns: number, call ID, name), Text1 the
// editing box, CommandImport, CommandExport, CommandOK, CommandCancel.
#include <QDialog>
#include <functional>

#include "core/app/prompt.h"
#include "core/data/sections/book.h"
#include "core/data/workspace.h"

class QTableWidget;

namespace tevra {

class MappedTextBox;

class CommunicationBookDialog : public QDialog {
    Q_OBJECT
public:
    explicit CommunicationBookDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    // Chooses the book file to import (save false) or export (save true);
    // empty when cancelled. Replaceable in tests.
    using FileChooser = std::function<QString(bool save, const QString& preset)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The grid cell being edited: row 1-128 (0 the header), column 0-2.
    int CurBookEditRow() const { return curRow_; }
    int CurBookEditCol() const { return curCol_; }

    void GetBookData();
    void SetBookData();
    void ShowBookData();
    void FreLoadBookFile();
    void FreSaveBookFile();
    // Clicking the cell of grid row `row` (1-128) and column `col`.
    void EnterCell(int row, int col);

    void done(int result) override;

private:
    void CreateGrid();
    void CommitEdit();
    // Escape in the cell editor: the cell keeps its value, the dialog stays.
    void CancelEdit();
    void PlaceEditor();
    void MoveToCell(int row, int col);
    void OnEditorEnter();
    void OnEditorTab(bool backward);

    Prompt& prompt_;
    Workspace& ws_;
    BookTable copy_;
    QTableWidget* grid_ = nullptr;
    MappedTextBox* editor_ = nullptr;
    FileChooser chooseFile_;
    int curRow_ = 0;
    int curCol_ = 0;
    bool opened_ = false;
};

}  // namespace tevra
