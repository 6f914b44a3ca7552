#include "ui/main/channel_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "core/editors/channel_cells.h"
#include "core/editors/frequency_notices.h"
#include "ui/main/accessibility.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

const QColor kHeaderInk(0, 0, 155);
const QColor kLabelInk(0, 0, 255);
const QColor kStripe(250, 250, 240);

// The list's own colours suit a light palette only; on a dark one the
// palette's link colour and alternate base keep the texts readable.
struct ListColours {
    QColor headerInk;
    QColor labelInk;
    QColor stripe;
};

ListColours ColoursFor(const QPalette& palette) {
    if (palette.color(QPalette::Base).lightness() >= 128) return {kHeaderInk, kLabelInk, kStripe};
    return {palette.color(QPalette::Link), palette.color(QPalette::Link),
            palette.color(QPalette::AlternateBase)};
}

// Grid rows 1..203 are table rows 0..202; the grid's header row and label
// column are the table headers. Grid columns 1..11 but the hidden one are
// table columns 0..9: a hidden table column is still read out by screen
// readers, so the list keeps that column's texts beside the table.
int TableCol(int col) {
    return col < ChannelList::kHiddenColumn ? col - 1 : col - 2;
}
int TableRow(int row) {
    return row - 1;
}

}  // namespace

int ChannelList::GridCol(int tableCol) {
    return tableCol + 1 < kHiddenColumn ? tableCol + 1 : tableCol + 2;
}

ChannelList::ChannelList(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QTableWidget(kRows - 1, kColumns - 2, parent), ws_(ws), prompt_(prompt) {
    setObjectName("MSFlexGrid1");
    PrepareEditing();
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(44);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The columns share the list's width instead of leaving the rest blank.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FitRowsToFont();
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (r >= 0 && c >= 0) emit EditRequested(r + 1);
    });
    // Like a flex grid, the list always has a current cell, its first one to
    // begin with: the menu commands act on its row before any click.
    InitShowListContent();
}

// Rows one text line high, the header row two, and no column narrower
// than a frequency or a line of a header: in a narrow window (a large scale)
// the columns shrink to that and scroll; the language file's font arrives
// after the list is built.
void ChannelList::FitRowsToFont() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 10);
    const QFontMetrics headerFont = horizontalHeader()->fontMetrics();
    int widest = fontMetrics().horizontalAdvance("000.00000");
    for (int c = 0; c < columnCount(); ++c)
        if (auto* h = horizontalHeaderItem(c))
            for (const auto& line : h->text().split("\r\n"))
                widest = std::max(widest, headerFont.horizontalAdvance(line));
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    horizontalHeader()->setMinimumSectionSize(widest + std::max(12, 2 * margin));
}

void ChannelList::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitRowsToFont();
    if (event->type() == QEvent::PaletteChange) Colour();
}

QString ChannelList::TextMatrix(int row, int col) const {
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return {};
    if (row == 0 && col == 0) return {};
    if (col == kHiddenColumn) return hidden_[static_cast<std::size_t>(row)];
    if (row == 0) {
        auto* h = horizontalHeaderItem(TableCol(col));
        return h ? h->text() : QString();
    }
    if (col == 0) {
        auto* h = verticalHeaderItem(TableRow(row));
        return h ? h->text() : QString();
    }
    return CellText(row, col);
}

QString ChannelList::CellText(int row, int col) const {
    auto* it = item(TableRow(row), TableCol(col));
    return it ? it->text() : QString();
}

int ChannelList::Row() const {
    return currentRow() < 0 ? 0 : currentRow() + 1;
}
int ChannelList::Col() const {
    return currentColumn() < 0 ? 0 : GridCol(currentColumn());
}

void ChannelList::SetCurrent(int row, int col) {
    if (row >= 1 && row < kRows && col >= 1 && col < kColumns && col != kHiddenColumn)
        setCurrentCell(TableRow(row), TableCol(col));
}

QString ChannelList::Other(int key) const {
    return OtherText(ws_, key);
}

// Clearing the grid keeps its current cell, as the flex grid's Clear did.
void ChannelList::InitShowListContent() {
    const int row = std::max(Row(), 1);
    const int col = std::max(Col(), 1);
    clearContents();
    hidden_.fill(QString());
    for (int r = 1; r < kRows; ++r) StyleRow(r);
    LoadShowList();
    WriteRowLabels();
    DescribeCells();
    Colour();
    SetCurrent(row, col);
}

void ChannelList::StyleRow(int row) {
    for (int c = 1; c < kColumns; ++c) {
        if (c == kHiddenColumn) continue;
        auto* it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        setItem(TableRow(row), TableCol(c), it);
    }
}

void ChannelList::LoadShowList() {
    words_ = ChannelListWordsFrom([this](int key) { return FromQ(Other(key)); });
    hidden_[0] = ToQ(words_.headers[kHiddenColumn - 1]);
    for (int c = 1; c < kColumns; ++c) {
        if (c == kHiddenColumn) continue;
        auto* h =
            new QTableWidgetItem(c <= kChannelListColumns ? ToQ(words_.headers[c - 1]) : QString());
        h->setTextAlignment(Qt::AlignCenter);
        h->setData(Qt::AccessibleTextRole, SpokenCaption(h->text()));
        setHorizontalHeaderItem(TableCol(c), h);
    }
    FitRowsToFont();
}

void ChannelList::Colour() {
    const auto colours = ColoursFor(palette());
    for (int c = 0; c < columnCount(); ++c)
        horizontalHeaderItem(c)->setForeground(colours.headerInk);
    for (int r = 1; r < kRows; ++r) {
        verticalHeaderItem(TableRow(r))->setForeground(colours.labelInk);
        if (r % 2 != 0) continue;
        for (int c = 0; c < columnCount(); ++c) item(TableRow(r), c)->setBackground(colours.stripe);
    }
}

// A screen reader names each cell by its row label and column, as a
// sighted user reads them off the edges of the list.
void ChannelList::DescribeCells() {
    for (int r = 1; r < kRows; ++r) {
        const QString label = TextMatrix(r, 0);
        for (int c = 0; c < columnCount(); ++c)
            item(TableRow(r), c)
                ->setData(Qt::AccessibleDescriptionRole,
                          label + ", " + SpokenCaption(horizontalHeaderItem(c)->text()));
    }
}

void ChannelList::WriteRowLabels() {
    for (int r = 1; r < kRows; ++r) {
        auto* h = new QTableWidgetItem(ToQ(ChannelRowLabel(r)));
        h->setTextAlignment(Qt::AlignCenter);
        setVerticalHeaderItem(TableRow(r), h);
    }
}

void ChannelList::FillRow(int row, const QStringList& cells) {
    for (int c = 1; c < kColumns && c - 1 < cells.size(); ++c) {
        if (c == kHiddenColumn)
            hidden_[static_cast<std::size_t>(row)] = cells[c - 1];
        else
            item(TableRow(row), TableCol(c))->setText(cells[c - 1]);
    }
}

void ChannelList::ClearRow(int row) {
    hidden_[static_cast<std::size_t>(row)].clear();
    for (int c = 0; c < columnCount(); ++c) item(TableRow(row), c)->setText(QString());
}

void ChannelList::ShowListByData() {
    InitShowListContent();
    const auto& conf = ws_.working;
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        const auto& ch = conf.channels[i];
        if (ch.ChNum >= 1 && ch.ChNum < kRows) FillRow(ch.ChNum, RowTexts(ch, true));
    }
}

void ChannelList::ReShowGrid(int channel) {
    if (channel < 1 || channel >= kRows) return;
    if (const auto* ch = FindChannel(ws_.working, channel))
        FillRow(channel, RowTexts(*ch, false));
    else
        ClearRow(channel);
}

// The full redraw and the single-row redraw read a bandwidth above 2
// differently (20K against 12.5K); the list has always shown it so.
QStringList ChannelList::RowTexts(const UFreData& ch, bool fullRedraw) const {
    FreNotices notices;
    auto cells = ChannelListCells(ch, ws_.state, words_, notices);
    TellFreNotices({ws_.state, ws_.paths, prompt_}, notices);
    QStringList texts;
    for (const auto& cell : cells) texts << ToQ(cell);
    texts[2] = FixedTextToQ(ch.ChName.Value());
    if (fullRedraw && ch.BandWidth > 2) texts[4] = "20K";
    return texts;
}

// The clipboard keys also work when the window's menu shortcuts are not
// active (the list has focus in a window that is not the active one).
void ChannelList::keyPressEvent(QKeyEvent* event) {
    // A cell editor passes on the Enter that stores it; that one opens nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() == EditingState) return;
    if (enter && Row() > 0) {
        emit EditRequested(Row());
        return;
    }
    // The menu key arrives as a context-menu event; Shift+F10 is its other name.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit customContextMenuRequested(visualRect(currentIndex()).center());
        return;
    }
    const std::pair<QKeySequence::StandardKey, RowEdit> keys[] = {
        {QKeySequence::Cut, RowEdit::Cut},
        {QKeySequence::Copy, RowEdit::Copy},
        {QKeySequence::Paste, RowEdit::Paste},
        {QKeySequence::Delete, RowEdit::Delete}};
    for (const auto& [key, edit] : keys) {
        if (event->matches(key)) {
            SetCHEdit(edit);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace tevra
