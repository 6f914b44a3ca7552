#pragma once
// The channel list (MSFlexGrid1): one read-only row per channel number,
// one column per channel setting.
#include <QStringList>
#include <QTableWidget>
#include <array>

#include "app/prompt.h"
#include "data/sections/channel_cells.h"
#include "data/workspace.h"

namespace tevra {

class ChannelList : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 204;     // header row + 203 channel numbers
    static constexpr int kColumns = 12;   // row labels, 10 settings, one empty
    static constexpr int kHiddenColumn = kChannelListHiddenColumn;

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
    // Redraws the row of one channel number (grid 0 only).
    void ReShowGrid(int grid, int channel);
    // Clipboard and delete commands: 'C', 'X', 'V', 'D'.
    void SetCHEdit(char kind, int grid);
    // The new-data reset of the clipboard-valid flags.
    void ClearClipboardFlags() { clipValid_.fill(false); }

signals:
    // Double-click or Enter on a channel row: open the editor on it.
    void EditRequested(int channel);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitRowsToFont();
    void InitShowListContent();
    void LoadShowList();
    void WriteRowLabels();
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
};

}  // namespace tevra
