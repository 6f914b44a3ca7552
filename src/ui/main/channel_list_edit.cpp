// The channel list as a table to type in: cell editors, commands on the
// selected rows, the system clipboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

#include "app/text_numbers.h"
#include "editors/cell_edit.h"
#include "ui/main/channel_list.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Cell editors: a drop-down where the channel editor offers a list, a text
// box for frequencies and the name. What is typed goes to the list once the
// editor has closed, so that a message about it does not meet an open editor.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ChannelList& list) : QStyledItemDelegate(&list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int col = index.column() + 1;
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
        auto* line = new QLineEdit(parent);
        line->setObjectName("CellText");
        if (col == kCellName)
            line->setMaxLength(static_cast<int>(kNameBoxes));
        else
            line->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), line));
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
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
        const QString text = box ? box->currentText() : line ? line->text() : QString();
        if (text == index.data().toString()) return;
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        QMetaObject::invokeMethod(
            &list_, [list = &list_, row, col, text] { list->CommitCellText(row, col, text); },
            Qt::QueuedConnection);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        QRect r = option.rect;
        r.setHeight(std::max(r.height(), editor->sizeHint().height()));
        r.setWidth(std::max(r.width(), qobject_cast<QComboBox*>(editor) ? 96 : r.width()));
        editor->setGeometry(r);
    }

private:
    ChannelList& list_;
};

QString Count(int n) {
    return QString::number(n);
}

}  // namespace

void ChannelList::PrepareEditing() {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new CellDelegate(*this));
}

void ChannelList::Change(const StepName& name, const std::function<void()>& change) {
    if (change_)
        change_(name, change);
    else
        change();
}

void ChannelList::Tell(const QString& text, Icon icon) {
    prompt_.Tell(FromQ(text), icon);
}

void ChannelList::RedrawRows(const std::vector<int>& rows) {
    for (int row : rows) ReShowGrid(0, row);
}

std::vector<int> ChannelList::SelectedRows() const {
    std::set<int> rows;
    for (const auto& index : selectionModel()->selectedIndexes()) rows.insert(index.row() + 1);
    if (rows.empty() && Row() > 0) rows.insert(Row());
    return {rows.begin(), rows.end()};
}

void ChannelList::SelectRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    const int col = std::max(Col(), 1);
    SetCurrent(rows.front(), col);
    clearSelection();
    QItemSelection selection;
    for (int row : rows)
        selection.select(model()->index(row - 1, 0), model()->index(row - 1, kColumns - 2));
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
    if (IsBulkCell(col) && rows.size() > 1 && std::count(rows.begin(), rows.end(), row) == 1) {
        auto question =
            Other(text::other::kBulkSetQuestion).arg(text, Count(static_cast<int>(rows.size())));
        if (prompt_.Ask(FromQ(question), Buttons::YesNo, Icon::Question) == Answer::Yes) {
            targets.clear();
            for (int r : rows)
                if (ChannelExists(ws_.working, r)) targets.push_back(r);
        }
    }
    const StepName name =
        targets.size() > 1
            ? StepName{text::other::kStepEditChannels, Count(static_cast<int>(targets.size()))}
            : StepName{text::other::kStepEditChannel, ToQ(ChannelRowLabel(row))};
    CellRefusal refusal = CellRefusal::None;
    Change(name, [&] {
        FreCheckContext ctx{ws_.state, ws_.paths, prompt_};
        for (int target : targets) {
            auto result = CommitCell(ws_.working, target, col, FromQ(text), words_, ctx);
            if (target == row) refusal = result.refusal;
        }
    });
    RedrawRows(targets);
    if (refusal != CellRefusal::None)
        Tell(QString("\"%1\": %2").arg(text, Other(static_cast<int>(refusal))));
}

QString ChannelList::RowsText(const std::vector<int>& rows) const {
    return ToQ(ChannelsToText(ws_.working, rows, ws_.state, words_, prompt_));
}

void ChannelList::CopyRows(const std::vector<int>& rows) {
    clipValid_[0] = true;
    CopyChannel(ws_.working, clipboard_, 0, rows.front());
    copied_ = TakeRows(ws_.working, rows);
    copiedRows_ = rows;
    copiedText_ = RowsText(rows);
    QApplication::clipboard()->setText(copiedText_);
}

void ChannelList::SetCHEdit(char kind, int grid) {
    // Only grid 0, the channel list, is ever shown.
    if (grid != 0) return;
    auto rows = SelectedRows();
    if (rows.empty()) return;
    const int n = static_cast<int>(rows.size());
    switch (kind) {
        case 'C':
            CopyRows(rows);
            break;
        case 'X':
            CopyRows(rows);
            Change({text::other::kStepCut, Count(n)}, [&] {
                if (n == 1)
                    CutChannel(ws_.working, clipboard_, 0, rows.front());
                else
                    DeleteRows(ws_.working, rows);
            });
            RedrawRows(rows);
            break;
        case 'V':
            PasteRows(Row());
            break;
        case 'D':
            Change({text::other::kStepDelete, Count(n)}, [&] {
                if (n == 1)
                    DeleteChannel(ws_.working, rows.front());
                else
                    DeleteRows(ws_.working, rows);
            });
            RedrawRows(rows);
            break;
        default:
            break;
    }
}

// Text from elsewhere (a spreadsheet, another copy of the program) comes
// first; the list's own copy is pasted exactly as it was taken.
void ChannelList::PasteRows(int start) {
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty() && text != copiedText_) {
        if (auto lines = TextToChannels(FromQ(text), words_)) return PasteLines(start, *lines);
    }
    if (!clipValid_[0]) {
        if (!text.isEmpty()) Tell(Other(text::other::kPasteNoChannelData));
        return;
    }
    if (copiedRows_.size() <= 1) {
        Change({text::other::kStepPaste, Count(1)},
               [&] { PasteChannel(ws_.working, clipboard_, 0, start); });
        RedrawRows({start});
        return;
    }
    auto rows = tevra::PasteRows(start, copiedRows_);
    if (!rows)
        return Tell(
            Other(text::other::kPastePastMemory)
                .arg(Count(static_cast<int>(copiedRows_.size())), ToQ(ChannelRowLabel(start))));
    PutPasted(*rows, copied_);
}

void ChannelList::PasteLines(int start, const std::vector<PastedLine>& lines) {
    if (lines.empty()) return Tell(Other(text::other::kPasteNoChannelData));
    std::vector<int> sources;
    for (const auto& line : lines) sources.push_back(line.source);
    auto rows = tevra::PasteRows(start, sources);
    if (!rows)
        return Tell(Other(text::other::kPastePastMemory)
                        .arg(Count(static_cast<int>(lines.size())), ToQ(ChannelRowLabel(start))));
    auto pasted = ChannelsOfLines(ws_.working, lines, *rows, words_, ws_.state, ws_.paths);
    PutPasted(*rows, pasted.records);
    if (pasted.notes.empty()) return;
    QStringList adjusted, refused;
    for (const auto& note : pasted.notes) {
        const QString row = ToQ(ChannelRowLabel(note.row));
        if (note.kind == PasteNote::Adjusted)
            adjusted << Other(text::other::kPasteRow).arg(row) + ": " + ToQ(note.value);
        else
            refused << Other(text::other::kPasteRow).arg(row) + ": " +
                           (note.column.empty()
                                ? QString()
                                : ToQ(note.column) + " \"" + ToQ(note.value) + "\" ") +
                           Other(static_cast<int>(note.reason));
    }
    QString message = Other(text::other::kPasteRowsTaken)
                          .arg(Count(pasted.taken), Count(static_cast<int>(lines.size())));
    if (!adjusted.isEmpty())
        message += "\n\n" + Other(text::other::kPasteAdjustedHeading) + "\n" + adjusted.join('\n');
    if (!refused.isEmpty())
        message += "\n\n" + Other(text::other::kPasteRefusedHeading) + "\n" + refused.join('\n');
    Tell(message, refused.isEmpty() ? Icon::Information : Icon::Exclamation);
}

void ChannelList::PutPasted(const std::vector<int>& rows, const std::vector<RowRecord>& records) {
    Change({text::other::kStepPaste, Count(static_cast<int>(rows.size()))},
           [&] { PutRows(ws_.working, rows, records); });
    RedrawRows(rows);
    SelectRows(rows);
}

void ChannelList::InsertRowCommand() {
    const int row = Row();
    if (row < 1 || row > kMemoryChannels) return;
    bool done = false;
    Change({text::other::kStepInsertRow, ToQ(ChannelRowLabel(row))},
           [&] { done = InsertRow(ws_.working, row); });
    if (!done) return Tell(Other(text::other::kInsertRowRefused));
    std::vector<int> rows;
    for (int r = row; r <= kMemoryChannels; ++r) rows.push_back(r);
    RedrawRows(rows);
}

void ChannelList::RemoveRowCommand() {
    const int row = Row();
    if (row < 1 || row > kMemoryChannels) return;
    Change({text::other::kStepRemoveRow, ToQ(ChannelRowLabel(row))},
           [&] { RemoveRow(ws_.working, row); });
    std::vector<int> rows;
    for (int r = row; r <= kMemoryChannels; ++r) rows.push_back(r);
    RedrawRows(rows);
}

void ChannelList::SortCommand(SortKey key) {
    auto rows = SelectedRows();
    if (rows.size() < 2) return;
    Change({key == SortKey::Frequency ? text::other::kStepSortByFrequency
                                      : text::other::kStepSortByName,
            Count(static_cast<int>(rows.size()))},
           [&] { SortRows(ws_.working, rows, key); });
    RedrawRows(rows);
}

}  // namespace tevra
