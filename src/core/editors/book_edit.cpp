#include "core/editors/book_edit.h"

namespace tevra {
namespace {

// An empty cell becomes a single NUL, which is then short like any other
// text and gets the end mark as well.
template <std::size_t N>
std::string Commit(FixedText<N>& field, const std::string& text) {
    const std::string v = FixedText<N>(text).Value();
    const std::string stored = v.empty() ? std::string(1, '\0') : v;
    field.Set(stored.size() < N ? stored + '\0' : stored);
    return v;
}

}  // namespace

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
    return std::to_string(entry.Number);
}

}  // namespace tevra
