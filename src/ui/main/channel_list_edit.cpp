// The channel list as a table to type in: cell editors, commands on the
// selected rows, the system clipboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "core/app/text_numbers.h"
#include "core/editors/cell_edit.h"
#include "core/interchange/channel_csv_writer.h"
#include "ui/dialogs/csv_import_report_dialog.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/accessibility.h"
#include "ui/main/channel_list.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Cell editors: a drop-down where the channel editor offers a list, a text
// box with the editor's key rules for frequencies and the name. What is typed
// goes to the list once the editor has closed, so that a message about it
// does not meet an open editor.
class CellDelegate : public QStyledItemDelegate {
public:
    // The list becomes the delegate's Qt parent, so the delegate is deleted with it; the stored
    // list and workspace references rely on both outliving the delegate.
    CellDelegate(ChannelList& list, const Workspace& ws)
        : QStyledItemDelegate(&list), list_(list), ws_(ws) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        // The table leaves out the hidden column, so the table column is mapped to its grid column
        // before any rule or caption is looked up; the cell is then named as row label (grid row
        // index.row()+1, column 0) followed by the spoken column caption.
        const int col = ChannelList::GridCol(index.column());
        auto* editor = NewEditor(parent, col);
        // No label stands beside a cell editor: it is named after its cell.
        if (editor)
            editor->setAccessibleName(list_.TextMatrix(index.row() + 1, 0) + ", " +
                                      SpokenCaption(list_.TextMatrix(0, col)));
        return editor;
    }

    // A null return for a non-editable column means no editor opens. A column with choices gets an
    // editable drop-down whose typed text is never added as an entry and is completed
    // case-insensitively from the start of an entry; other columns get the name box or a box that
    // lets only digits and points through.
    QWidget* NewEditor(QWidget* parent, int col) const {
        if (!IsEditableCell(col)) return nullptr;
        if (auto choices = list_.CellChoices(col); !choices.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->setObjectName("CellList");
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setMaxVisibleItems(16);
            box->addItems(choices);
            box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
            box->completer()->setFilterMode(Qt::MatchStartsWith);
            return box;
        }
        auto* line =
            col == kCellName ? NewNameBox(parent, ws_) : new FilteredTextBox(DigitOrPoint, parent);
        line->setObjectName("CellText");
        // The name box is capped at kNameBoxes characters.
        if (col == kCellName) line->setMaxLength(static_cast<int>(kNameBoxes));
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a value not in the list, which leaves no entry chosen;
            // setEditText then still shows the cell's own text, all selected so typing replaces
            // it.
            box->setCurrentIndex(box->findText(text));
            box->setEditText(text);
            box->lineEdit()->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        const auto* box = qobject_cast<QComboBox*>(editor);
        const auto* line = qobject_cast<QLineEdit*>(editor);
        // The model is never written here: unchanged text returns before anything happens, so no
        // empty undo step is recorded. A changed value is handed on by queued call, so
        // CommitCellText runs after the editor has closed and redraws the cell from the data. Row,
        // column and text are captured by value because the index and editor are gone by then; row
        // gets +1 because grid row 0 is the header.
        const QString text = box ? box->currentText() : line ? line->text() : QString();
        if (text == index.data().toString()) return;
        const int row = index.row() + 1;
        const int col = ChannelList::GridCol(index.column());
        QMetaObject::invokeMethod(
            &list_, [list = &list_, row, col, text] { list->CommitCellText(row, col, text); },
            Qt::QueuedConnection);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        // The editor is never smaller than the cell. It is as tall as its size hint asks, and a
        // drop-down is at least 96 pixels wide, so a 60-pixel cell opens a 96-pixel list.
        QRect r = option.rect;
        r.setHeight(std::max(r.height(), editor->sizeHint().height()));
        r.setWidth(std::max(r.width(), qobject_cast<QComboBox*>(editor) ? 96 : r.width()));
        editor->setGeometry(r);
    }

private:
    ChannelList& list_;
    const Workspace& ws_;
};

// Decimal count text for step names and messages.
QString Count(int n) {
    return QString::number(n);
}

}  // namespace

void ChannelList::PrepareEditing() {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing opens on any typed key or the platform edit key, not on double-click.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new CellDelegate(*this, ws_));
}

void ChannelList::Change(const StepName& name, const std::function<void()>& change) {
    // Without a hook the change still runs, only unrecorded.
    if (change_)
        change_(name, change);
    else
        change();
}

void ChannelList::Tell(const QString& text, Icon icon) {
    prompt_.Tell(FromQ(text), icon);
}

void ChannelList::RedrawRows(const std::vector<int>& rows) {
    for (int row : rows) ReShowGrid(row);
}

std::vector<int> ChannelList::SelectedRows() const {
    std::set<int> rows;
    // The set merges the many selected cells of one row and sorts the rows ascending; +1 turns a
    // table row into a channel number. With no selection and no current row the result is empty.
    for (const auto& index : selectionModel()->selectedIndexes()) rows.insert(index.row() + 1);
    if (rows.empty() && Row() > 0) rows.insert(Row());
    return {rows.begin(), rows.end()};
}

void ChannelList::SelectRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    // Column 0 is the row labels, so the current cell moves to the first listed row in at least
    // column 1; the old selection is cleared after that so only the listed rows end up selected,
    // each across all its columns.
    const int col = std::max(Col(), 1);
    SetCurrent(rows.front(), col);
    clearSelection();
    QItemSelection selection;
    for (int row : rows)
        selection.select(model()->index(row - 1, 0), model()->index(row - 1, columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::Select);
}

QStringList ChannelList::CellChoices(int col) const {
    QStringList list;
    for (const auto& text : tevra::CellChoices(col, words_, ws_.state, ws_.working.radio))
        list << ToQ(text);
    return list;
}

void ChannelList::CommitCellText(int row, int col, const QString& text) {
    auto rows = SelectedRows();
    std::vector<int> targets{row};
    // A value is offered for all selected rows only in a bulk column, with more than one row
    // selected and the typed row among them. Example: rows 5, 6 and 7 selected while row 6 is
    // typed in gives a question naming 3. Yes sets every selected row that exists in the working
    // data; No sets row 6 alone.
    if (IsBulkCell(col) && rows.size() > 1 && std::count(rows.begin(), rows.end(), row) == 1) {
        auto question =
            Other(text::other::kBulkSetQuestion).arg(text, Count(static_cast<int>(rows.size())));
        if (prompt_.Ask(FromQ(question), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            targets.clear();
            for (int r : rows)
                if (ChannelExists(ws_.working, r)) targets.push_back(r);
        }
    }
    // The step is named by the count when several rows change, else by the typed row's label.
    const StepName name =
        targets.size() > 1
            ? StepName{text::other::kStepEditChannels, Count(static_cast<int>(targets.size()))}
            : StepName{text::other::kStepEditChannel, ToQ(ChannelRowLabel(row))};
    CellRefusal refusal = CellRefusal::None;
    Change(name, [&] {
        FreCheckContext ctx{ws_.state, ws_.paths, prompt_};
        for (int target : targets) {
            auto result = CommitCell(ws_.working, target, col, FromQ(text), words_, ctx);
            // Only the typed row's refusal is kept for the message; refusals on the other rows are
            // not shown.
            if (target == row) refusal = result.refusal;
        }
    });
    RedrawRows(targets);
    if (refusal != CellRefusal::None)
        Tell(QString("\"%1\": %2").arg(text, Other(static_cast<int>(refusal))));
}

// Another running copy of the program takes the rows whole from this form;
// everything else reads the text.
constexpr char kCopiedRowsMime[] = "application/x-tevra-channel-rows";

void ChannelList::CopyRows(const std::vector<int>& rows) {
    // Copying fills three places: slot 0 of the list's own clipboard with the first row, copied_
    // with the band code, row numbers and records of all rows, and the system clipboard with the
    // rows as text plus a packed form under the private MIME type. Qt's clipboard takes ownership
    // of the QMimeData. copiedText_ is kept so a later paste can tell whether the system clipboard
    // still holds this copy.
    clipValid_[0] = true;
    CopyChannel(ws_.working, clipboard_, 0, rows.front());
    copied_ = CopiedRows{ws_.state.BandCode, rows, TakeRows(ws_.working, rows)};
    copiedText_ = ToQ(WriteChannelRowsText(ws_.working, rows, ws_.state));
    auto* data = new QMimeData;
    data->setText(copiedText_);
    const auto packed = PackCopiedRows(copied_);
    data->setData(kCopiedRowsMime, QByteArray(reinterpret_cast<const char*>(packed.data()),
                                              static_cast<qsizetype>(packed.size())));
    QApplication::clipboard()->setMimeData(data);
}

void ChannelList::SetCHEdit(RowEdit edit) {
    auto rows = SelectedRows();
    // Copy records no undo step. Cut copies first and then removes the rows as one step, a single
    // row through the slot-0 cut. Paste goes in at the current row, not at the selection.
    if (rows.empty()) return;
    const int n = static_cast<int>(rows.size());
    switch (edit) {
        case RowEdit::Copy:
            CopyRows(rows);
            break;
        case RowEdit::Cut:
            CopyRows(rows);
            Change({text::other::kStepCut, Count(n)}, [&] {
                if (n == 1)
                    CutChannel(ws_.working, clipboard_, 0, rows.front());
                else
                    DeleteRows(ws_.working, rows);
            });
            RedrawRows(rows);
            break;
        case RowEdit::Paste:
            PasteRows(Row());
            break;
        case RowEdit::Delete:
            Change({text::other::kStepDelete, Count(n)}, [&] {
                if (n == 1)
                    DeleteChannel(ws_.working, rows.front());
                else
                    DeleteRows(ws_.working, rows);
            });
            RedrawRows(rows);
            break;
    }
}

// What this list copied is pasted exactly; rows from another copy of the
// program whole when made for the same band; other text by the rules of a
// channel import.
void ChannelList::PasteRows(int start) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString text = data ? data->text() : QString();
    // Clipboard text this list copied itself skips straight to the list's own rows. Otherwise
    // packed rows for the current band are pasted whole; any other text is read as channel lines;
    // unreadable text falls through to the list's own clipboard.
    if (text.isEmpty() || text != copiedText_) {
        const QByteArray bytes = data ? data->data(kCopiedRowsMime) : QByteArray();
        auto copied = UnpackCopiedRows({reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<size_t>(bytes.size())});
        if (copied && copied->bandCode == ws_.state.BandCode) return PasteCopied(start, *copied);
        if (!text.isEmpty()) {
            auto pasted = ReadPastedChannels(FromQ(text), ws_.state);
            if (!pasted.error) return PasteLines(start, pasted);
        }
    }
    // With nothing copied in the list, a notice is shown only if the clipboard held some text.
    if (!clipValid_[0]) {
        if (!text.isEmpty()) Tell(Other(text::other::kPasteNoChannelData));
        return;
    }
    // One copied row goes through slot 0; several go through the same placing as rows from another
    // copy of the program.
    if (copied_.rows.size() <= 1) {
        Change({text::other::kStepPaste, Count(1)},
               [&] { PasteChannel(ws_.working, clipboard_, 0, start); });
        RedrawRows({start});
        return;
    }
    PasteCopied(start, copied_);
}

void ChannelList::PasteCopied(int start, const CopiedRows& copied) {
    auto rows = tevra::PasteRows(start, copied.rows);
    // tevra::PasteRows gives no rows when the block would run past the memory channels; the
    // message names the row count and the start row.
    if (!rows)
        return Tell(
            Other(text::other::kPastePastMemory)
                .arg(Count(static_cast<int>(copied.rows.size())), ToQ(ChannelRowLabel(start))));
    PutPasted(*rows, copied.records);
}

void ChannelList::PasteLines(int start, const PastedChannels& pasted) {
    if (pasted.rows.empty()) return Tell(Other(text::other::kPasteNoChannelData));
    std::vector<int> sources;
    // Each line's source number sets its place in the block, as with copied rows.
    for (const auto& row : pasted.rows) sources.push_back(row.source);
    auto rows = tevra::PasteRows(start, sources);
    if (!rows)
        return Tell(
            Other(text::other::kPastePastMemory)
                .arg(Count(static_cast<int>(pasted.rows.size())), ToQ(ChannelRowLabel(start))));
    PutPasted(*rows, PastedRecords(pasted, *rows, ws_.working));
    QStringList adjusted, refused;
    // Only lines with notes are listed, under the destination row they went to; a refused line
    // goes to the refused group, any other to the adjusted one. With no notes at all nothing is
    // shown.
    for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
        const auto& report = pasted.rows[i].report;
        if (report.notes.empty()) continue;
        QStringList reasons;
        for (const auto& note : report.notes) reasons << CsvNoteQ(ws_, note);
        const QString line = Other(text::other::kPasteRow).arg(ToQ(ChannelRowLabel((*rows)[i]))) +
                             ": " + reasons.join("; ");
        (report.refused ? refused : adjusted) << line;
    }
    if (adjusted.isEmpty() && refused.isEmpty()) return;
    QString message = Other(text::other::kPasteRowsTaken)
                          .arg(Count(pasted.Taken()), Count(static_cast<int>(pasted.rows.size())));
    if (!adjusted.isEmpty())
        message += "\n\n" + Other(text::other::kPasteAdjustedHeading) + "\n" + adjusted.join('\n');
    if (!refused.isEmpty())
        message += "\n\n" + Other(text::other::kPasteRefusedHeading) + "\n" + refused.join('\n');
    // The message gives taken against read lines, with the information icon unless some line was
    // refused.
    Tell(message, refused.isEmpty() ? Icon::Information : Icon::Exclamation);
}

// All pasted rows change as one undo step and are left selected.
void ChannelList::PutPasted(const std::vector<int>& rows, const std::vector<RowRecord>& records) {
    Change({text::other::kStepPaste, Count(static_cast<int>(rows.size()))},
           [&] { PutRows(ws_.working, rows, records); });
    RedrawRows(rows);
    SelectRows(rows);
}

void ChannelList::InsertRowCommand() {
    const int row = Row();
    // Rows are only inserted among memory channels; PA, PB and the VFO rows are outside
    // 1..kMemoryChannels.
    if (row < 1 || row > kMemoryChannels) return;
    bool done = false;
    Change({text::other::kStepInsertRow, ToQ(ChannelRowLabel(row))},
           [&] { done = InsertRow(ws_.working, row); });
    if (!done) return Tell(Other(text::other::kInsertRowRefused));
    std::vector<int> rows;
    // The insert shifts every row below it, so all rows from the inserted one to the last memory
    // channel are redrawn.
    for (int r = row; r <= kMemoryChannels; ++r) rows.push_back(r);
    RedrawRows(rows);
}

// Every selected memory row goes, as one step; removing from the bottom up
// keeps the numbers of the rows still to remove.
void ChannelList::RemoveRowCommand() {
    std::vector<int> rows;
    for (int row : SelectedRows())
        if (row >= 1 && row <= kMemoryChannels) rows.push_back(row);
    if (rows.empty()) return;
    const StepName name =
        rows.size() == 1
            ? StepName{text::other::kStepRemoveRow, ToQ(ChannelRowLabel(rows[0]))}
            : StepName{text::other::kStepRemoveRows, Count(static_cast<int>(rows.size()))};
    Change(name, [&] {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) RemoveRow(ws_.working, *row);
    });
    std::vector<int> redrawn;
    // Rows move up from the lowest removed row, so everything from there to the end of memory is
    // redrawn. Example: removing 4 and 7 removes 7, then 4, and redraws 4 to kMemoryChannels.
    for (int r = rows.front(); r <= kMemoryChannels; ++r) redrawn.push_back(r);
    RedrawRows(redrawn);
}

// One selected row (or a single cell) sorts the whole memory table: sorting
// one row alone would do nothing without a word. PA, PB and the VFO keep
// their places.
void ChannelList::SortCommand(SortKey key) {
    auto rows = SelectedRows();
    if (rows.empty()) return;
    const bool all = rows.size() == 1;
    if (all) {
        rows.clear();
        for (int r = 1; r <= kMemoryChannels; ++r) rows.push_back(r);
    }
    const bool byFrequency = key == SortKey::Frequency;
    // The whole-table names carry no count; a partial sort names how many rows it covers.
    const StepName name = all ? StepName{byFrequency ? text::other::kStepSortAllByFrequency
                                                     : text::other::kStepSortAllByName}
                              : StepName{byFrequency ? text::other::kStepSortByFrequency
                                                     : text::other::kStepSortByName,
                                         Count(static_cast<int>(rows.size()))};
    Change(name, [&] { SortRows(ws_.working, rows, key); });
    RedrawRows(rows);
}

}  // namespace tevra
