/*
 * Edits a working copy of the radio's communication book in a three-column table: number, call ID
 * and name. A single line edit floats over the cell being edited; clicking, Enter and Tab move it.
 * Leaving a cell commits its text to the copy through CommitBookCell. Closing with OK commits the
 * open cell and writes the copy back to the workspace, and the book is sorted on every close.
 * Import replaces the copy from a file; export first commits the open cell, then writes the copy.
 */
#include "ui/dialogs/communication_book_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/data/files/book_file.h"
#include "core/editors/book_edit.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/tone_dialog_parts.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// At least 500, 1000 and 1500 twips (15 per pixel), wider for longer words.
const std::vector<int> kColumnWidths = {500 / 15, 1000 / 15, 1500 / 15};

QString BookFilter() {
    return "Communication Book (*.cb);;All Files (*)";
}

}  // namespace

CommunicationBookDialog::CommunicationBookDialog(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), ws_(ws) {
    setObjectName("FrmCommuBook");
    setWindowTitle(OtherText(ws_, text::other::kCommuBookTitle));
    // The file chooser is kept as a callable taking the save flag and the preset file name, with
    // the book filter and the "cb" extension fixed.
    chooseFile_ = [this](bool save, const QString& preset) {
        return ChooseFile(this, ws_.paths, save, preset, BookFilter(), "cb");
    };
    CreateGrid();
    auto* import = new QPushButton(OtherText(ws_, text::other::kBookImport), this);
    import->setObjectName("CommandImport");
    connect(import, &QPushButton::clicked, this, &CommunicationBookDialog::FreLoadBookFile);
    auto* exportButton = new QPushButton(OtherText(ws_, text::other::kBookExport), this);
    exportButton->setObjectName("CommandExport");
    connect(exportButton, &QPushButton::clicked, this, &CommunicationBookDialog::FreSaveBookFile);
    auto* buttons = MakeOkCancel(this, ws_);
    auto* row = new QHBoxLayout;
    row->addWidget(import);
    row->addWidget(exportButton);
    row->addStretch(1);
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(row);
    LocalizeWindow(this, ws_);
    MoveFocusOnEnter(this);
    // In the grid Enter and Tab move between cells, so a book is typed
    // without the mouse; installed last, they come before the Enter rule.
    OnEnter(editor_, [this] { OnEditorEnter(); });
    OnTab(editor_, [this](bool backward) { OnEditorTab(backward); });
    // opened_ is set only at the end, so EnterCell ignores any cell click made during
    // construction.
    GetBookData();
    ShowBookData();
    FitColumnsToTexts(grid_, kColumnWidths);
    opened_ = true;
}

void CommunicationBookDialog::CreateGrid() {
    grid_ = new QTableWidget(static_cast<int>(kBookSize), 3, this);
    grid_->setObjectName("Grid1");
    grid_->setHorizontalHeaderLabels({OtherText(ws_, text::other::kBookNumber),
                                      OtherText(ws_, text::other::kBookCallId),
                                      OtherText(ws_, text::other::kBookName)});
    grid_->verticalHeader()->hide();
    // The table's own editing is switched off; cells change only through the floating editor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The table is tall enough to show 16 rows at the default row height.
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 16);
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    // The editor starts with a map that returns nullopt for every character. EnterCell sets the
    // map for the chosen column before the editor is shown.
    editor_ = new MappedTextBox([](char16_t) { return std::nullopt; }, grid_->viewport());
    editor_->setObjectName("Text1");
    editor_->hide();
    CancelOnEscape(editor_, [this] { CancelEdit(); });
    // The clicked row is 0-based but curRow_ is 1-based, with 0 meaning no cell, hence the +1.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int c) { EnterCell(r + 1, c); });
    // Scrolling moves the editor along with its cell.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CommunicationBookDialog::PlaceEditor);
}

void CommunicationBookDialog::GetBookData() {
    copy_ = ws_.working.radio.Book;
}

void CommunicationBookDialog::SetBookData() {
    ws_.working.radio.Book = copy_;
}

void CommunicationBookDialog::ShowBookData() {
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            grid_->item(r, c)->setText(QString::fromLatin1(BookCellText(copy_[r], c)));
}

void CommunicationBookDialog::EnterCell(int row, int col) {
    // Clicking the cell already being edited does nothing, so the typed text is neither committed
    // nor reloaded.
    if (!opened_ || (row == curRow_ && col == curCol_)) return;
    // The previous cell is committed before the current position changes.
    CommitEdit();
    curRow_ = row;
    curCol_ = col;
    editor_->hide();
    // The number column cannot be edited. The position is still recorded, but the editor stays
    // hidden.
    if (col != kBookCallIdColumn && col != kBookNameColumn) return;
    editor_->SetMap([col](char16_t c) { return BookCellKey(col, c); });
    editor_->setMaxLength(col == kBookCallIdColumn ? kBookCallIdLength : kBookNameLength);
    editor_->setText(grid_->item(row - 1, col)->text());
    grid_->scrollToItem(grid_->item(row - 1, col));
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
}

// The cell at (row, col) of the book, the rows wrapping round at both ends.
void CommunicationBookDialog::MoveToCell(int row, int col) {
    const int rows = static_cast<int>(kBookSize);
    // Rows wrap at both ends. Row 0 gives (0+rows-1)%rows+1 = rows, the last row, and row rows+1
    // gives (2*rows)%rows+1 = 1.
    EnterCell((row + rows - 1) % rows + 1, col);
}

// As in the 2-Tone grid: a call ID goes on to its name, an empty one and a
// name to the next entry's call ID.
void CommunicationBookDialog::OnEditorEnter() {
    if (curCol_ == kBookCallIdColumn && !editor_->text().isEmpty())
        return MoveToCell(curRow_, kBookNameColumn);
    MoveToCell(curRow_ + 1, kBookCallIdColumn);
}

// Tab goes on to the other column, from a name to the next entry; Shift+Tab
// goes back the same way.
void CommunicationBookDialog::OnEditorTab(bool backward) {
    const bool onName = curCol_ == kBookNameColumn;
    int row = curRow_;
    // Tab from a name goes to the next row's call ID; Shift+Tab from a call ID goes to the
    // previous row's name.
    if (onName && !backward) ++row;
    if (!onName && backward) --row;
    MoveToCell(row, onName ? kBookCallIdColumn : kBookNameColumn);
}

void CommunicationBookDialog::PlaceEditor() {
    // curRow_ is 0 when no cell is being edited, and then there is nothing to place.
    if (curRow_ < 1) return;
    editor_->setGeometry(grid_->visualItemRect(grid_->item(curRow_ - 1, curCol_)));
}

void CommunicationBookDialog::CommitEdit() {
    // Nothing is committed without a current row, or for the number column.
    if (curRow_ < 1 || curRow_ > static_cast<int>(kBookSize) || curCol_ < 1) return;
    const std::string shown =
        CommitBookCell(copy_[curRow_ - 1], curCol_, editor_->text().toLatin1().toStdString());
    grid_->item(curRow_ - 1, curCol_)->setText(QString::fromLatin1(shown));
}

void CommunicationBookDialog::CancelEdit() {
    // After the reset, clicking the same cell again reopens it instead of being ignored.
    curRow_ = curCol_ = 0;
    grid_->setFocus();
    editor_->hide();
}

void CommunicationBookDialog::done(int result) {
    if (result == Accepted) {
        CommitEdit();
        SetBookData();
    }
    // The book is sorted on every close; after Cancel it is the unchanged book that gets sorted.
    SortBook(ws_.working.radio.Book);
    QDialog::done(result);
}

void CommunicationBookDialog::FreLoadBookFile() {
    const QString file = chooseFile_(false, ToQ(ws_.files.BookFileName));
    if (file.isEmpty()) return;
    ws_.files.BookFileName = FromQ(file);
    // A file that cannot be read is reported; the dialog and its data stay.
    if (!ImportBookFile(file.toStdString(), copy_, prompt_, ws_.state.LanguageIndex)) return;
    editor_->hide();
    // The open edit is dropped without being committed, since it belongs to the data just
    // replaced.
    curRow_ = curCol_ = 0;
    ShowBookData();
}

void CommunicationBookDialog::FreSaveBookFile() {
    const QString file = chooseFile_(true, ToQ(ws_.files.BookFileName));
    if (file.isEmpty()) return;
    ws_.files.BookFileName = FromQ(file);
    // The open cell is committed first, so the export includes the text being typed.
    CommitEdit();
    ExportBookFile(file.toStdString(), copy_, prompt_, ws_.state.LanguageIndex);
}

}  // namespace tevra
