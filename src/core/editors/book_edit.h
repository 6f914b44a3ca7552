#pragma once
// The book dialog's rules that need no window: the key rules of its editing
// box and how an edited cell is stored.
#include <optional>
#include <string>

#include "core/data/sections/book.h"

namespace tevra {

inline constexpr int kBookNumberColumn = 0;
inline constexpr int kBookCallIdColumn = 1;
inline constexpr int kBookNameColumn = 2;
inline constexpr int kBookCallIdLength = 5;
inline constexpr int kBookNameLength = 7;

// The character a typed printable character becomes in a cell of `column`,
// nullopt when it is dropped: call IDs take digits, names upper-case
// letters, digits and spaces (lower case typed as upper case).
std::optional<char> BookCellKey(int column, char16_t c);

// Stores the text value of `text` into the call ID or name of `entry` (a
// NUL marks the end of a shorter text) and returns the text the cell shows.
// Other columns store nothing.
std::string CommitBookCell(BookData& entry, int column, const std::string& text);

// The texts a row shows: the entry number, the call ID and the name.
std::string BookCellText(const BookData& entry, int column);

}  // namespace tevra
