/*
 * Measures texts in a widget's font and enlarges windows, minimum widths and table columns to fit
 * them. Each function only grows a size and never shrinks it.
 */
#include "ui/main/text_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

namespace tevra {

int TitleBarWidth(const QWidget* window, const QString& title) {
    // Title bars use a bold face, and the icon and three buttons take about
    // two line heights each.
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // For example, a 16-pixel line height and a 100-pixel title ask for 100 + 8 × 16 = 228 pixels.
    return fm.horizontalAdvance(title) + 8 * fm.height();
}

void FitTitle(QWidget* window) {
    const int needed = TitleBarWidth(window, window->windowTitle());
    // The minimum width is only raised, never lowered.
    if (window->minimumWidth() < needed) window->setMinimumWidth(needed);
}

void GrowToFit(QWidget* window) {
    auto* layout = window->layout();
    if (!layout) return;
    // activate brings the layout up to date, so the sizes read next reflect the texts it now
    // holds.
    layout->activate();
    // A layout whose height depends on its width, such as one with wrapped text, is asked at the
    // window's current width. Any other layout gives its hint height.
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                   : layout->totalSizeHint().height();
    if (window->height() < needed) window->resize(window->width(), needed);
}

void FitColumnsToTexts(QTableWidget* table, const std::vector<int>& least) {
    const QFontMetrics fm = table->fontMetrics();
    // The padding is the focus frame margin plus one on each side, plus two space widths.
    const int padding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                        fm.horizontalAdvance(' ') * 2;
    auto* header = table->horizontalHeader();
    int total = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->isColumnHidden(c)) continue;
        int width = header->sectionSizeHint(c);
        // least may be shorter than the column count, and columns past its end have no floor.
        if (c < static_cast<int>(least.size())) width = std::max(width, least[c]);
        for (int r = 0; r < table->rowCount(); ++r)
            if (const auto* cell = table->item(r, c))
                width = std::max(width, fm.horizontalAdvance(cell->text()) + padding);
        table->setColumnWidth(c, width);
        total += width;
    }
    // The minimum width adds the row header when shown, a vertical scroll bar and both frame edges
    // to the columns, so they fit without horizontal scrolling.
    if (table->verticalHeader()->isVisible()) total += table->verticalHeader()->width();
    total += table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    if (table->minimumWidth() < total) table->setMinimumWidth(total);
}

}  // namespace tevra
