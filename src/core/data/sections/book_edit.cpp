/*
 * Filters keystrokes for the book editor's call ID and name columns and commits typed text into an
 * entry, giving back the stored value for display.
 */
#include "data/sections/book_edit.h"

namespace tevra {
namespace {

// Passes the typed text through FixedText<N> to take its value, stores that value with a NUL when
// it is shorter than N, and returns it without the NUL.
template <std::size_t N>
std::string Commit(FixedText<N>& field, const std::string& text) {
    FixedText<N> typed(text);
    std::string v = typed.Value();
    field.Set(v.size() < N ? v + '\0' : v);
    return v;
}

}  // namespace

// Digits are accepted in any column; letters, folded to upper case, and spaces are accepted only
// in the name column.
std::optional<char> BookCellKey(int column, char16_t c) {
    if (c >= u'0' && c <= u'9') return static_cast<char>(c);
    if (column != kBookNameColumn) return std::nullopt;
    if (c >= u'a' && c <= u'z') return static_cast<char>(c - u'a' + 'A');
    if ((c >= u'A' && c <= u'Z') || c == u' ') return static_cast<char>(c);
    return std::nullopt;
}

std::string CommitBookCell(BookData& entry, int column, const std::string& text) {
    if (column == kBookCallIdColumn) return Commit(entry.CallId, text);
    if (column == kBookNameColumn) return Commit(entry.Name, text);
    return {};
}

std::string BookCellText(const BookData& entry, int column) {
    if (column == kBookCallIdColumn) return entry.CallId.Value();
    if (column == kBookNameColumn) return entry.Name.Value();
    // Any other column shows the entry's Number.
    return std::to_string(entry.Number);
}

}  // namespace tevra
