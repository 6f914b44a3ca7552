#pragma once
// Sizes taken from the texts a window shows, measured in the font it shows
// them in, so that the words of neither language are cut off.
#include <QString>
#include <vector>

class QTableWidget;
class QWidget;

namespace tevra {

// The width a window needs for its title bar to show `title` beside the
// window manager's icon and buttons.
int TitleBarWidth(const QWidget* window, const QString& title);
// Widens `window` (never narrows it) so its title bar shows its whole title.
void FitTitle(QWidget* window);
// Grows `window` (never shrinks it) to the height its layout needs at its
// width, after a text in it got longer.
void GrowToFit(QWidget* window);
// Sizes each visible column of `table` to its header and its widest cell,
// never below `least[column]`, and widens the table to show every column
// without a horizontal scroll bar.
void FitColumnsToTexts(QTableWidget* table, const std::vector<int>& least = {});

}  // namespace tevra
