#pragma once
// The channel list (MSFlexGrid1): one row per channel number, one column per
// channel setting. Cells are typed in place through the channel editor's
// rules; the commands act on all selected rows.
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/editors/channel_cells.h"
#include "core/editors/channel_rows.h"
#include "core/interchange/channel_csv_reader.h"
#include "ui/main/undo_step_name.h"

namespace tevra {

class ChannelList : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 204;    // header row + 203 channel numbers
    static constexpr int kColumns = 12;  // row labels, 10 settings, one empty
    static constexpr int kHiddenColumn = kChannelListHiddenColumn;
    // The grid column a table column shows: the table leaves the hidden one out.
    static int GridCol(int tableCol);

    ChannelList(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    // The grid's text at (row, col) with row 0 the header row and column 0
    // the row labels, as the flex grid addressed its cells.
    QString TextMatrix(int row, int col) const;
    // The row (channel number) and column of the current cell; 0 when none.
    int Row() const;
    int Col() const;
    void SetCurrent(int row, int col);

    // Full redraw of every row from the channel table.
    void ShowListByData();
    // Redraws the row of one channel number.
    void ReShowGrid(int channel);
    // Clipboard and delete commands on the selected rows. Copy also puts the
    // rows on the system clipboard as text; paste takes such text from
    // another program when it is not the list's own.
    enum class RowEdit { Copy, Cut, Paste, Delete };
    void SetCHEdit(RowEdit edit);
    // The new-data reset of the clipboard-valid flags.
    void ClearClipboardFlags() { clipValid_.fill(false); }

    // Every change of the working data runs through the hook as one undo step.
    using ChangeHook =
        std::function<void(const StepName& name, const std::function<void()>& change)>;
    void SetChangeHook(ChangeHook hook) { change_ = std::move(hook); }

    // The selected rows (channel numbers) ascending; the current row when
    // nothing is selected.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    // A typed cell: the channel editor's rules on that one value. With several
    // rows selected a list value may be set on all of them.
    void CommitCellText(int row, int col, const QString& text);
    // The entries a column's drop-down offers; empty for typed columns.
    QStringList CellChoices(int col) const;
    void InsertRowCommand();
    // The selected memory rows go as one step; the channels below move up.
    void RemoveRowCommand();
    // The selected rows, or with one row selected the whole memory table.
    void SortCommand(SortKey key);

signals:
    // Double-click or Enter on a channel row: open the editor on it.
    void EditRequested(int channel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PrepareEditing();
    void Change(const StepName& name, const std::function<void()>& change);
    void RedrawRows(const std::vector<int>& rows);
    void CopyRows(const std::vector<int>& rows);
    void PasteRows(int start);
    void PasteCopied(int start, const CopiedRows& copied);
    void PasteLines(int start, const PastedChannels& pasted);
    void PutPasted(const std::vector<int>& rows, const std::vector<RowRecord>& records);
    void Tell(const QString& text, Icon icon = Icon::Exclamation);
    void FitRowsToFont();
    void InitShowListContent();
    void LoadShowList();
    void WriteRowLabels();
    void DescribeCells();
    // Header, row label and stripe colours for the current palette.
    void Colour();
    void StyleRow(int row);
    void FillRow(int row, const QStringList& cells);
    void ClearRow(int row);
    QString CellText(int row, int col) const;
    QStringList RowTexts(const UFreData& ch, bool fullRedraw) const;
    QString Other(int key) const;

    Workspace& ws_;
    Prompt& prompt_;
    ChannelClipboard clipboard_;
    ChannelListWords words_;
    std::array<bool, 3> clipValid_{};
    // The hidden column's texts by grid row, its header at 0.
    std::array<QString, kRows> hidden_;
    ChangeHook change_;
    // Rows copied inside the program: pasted exactly while the system
    // clipboard still holds the text they were copied as.
    CopiedRows copied_;
    QString copiedText_;
};

}  // namespace tevra
