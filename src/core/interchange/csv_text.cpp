/*
 * Splits CSV or clipboard text into records of fields, each tagged with the line it starts on, and
 * writes fields back quoted when needed. ParseCsv is a single-pass state machine that is either
 * inside or outside a quoted field. It refuses text containing a NUL and returns no records when a
 * quote is left open. InertCsvText and UnmarkedCsvText form a pair: the first marks a cell with an
 * apostrophe, and the second takes exactly one apostrophe off.
 */
#include "core/interchange/csv_text.h"

namespace tevra {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(const CsvRecord& r) {
    // Every record starts with one empty field, so a blank line is just that; a line holding only
    // a separator has two empty fields and is kept.
    return r.fields.size() == 1 && r.fields.front().empty();
}

}  // namespace

CsvTable ParseCsv(std::string_view text, char separator) {
    CsvTable table;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    if (text.find('\0') != std::string_view::npos) {
        table.error = CsvError::NotText;
        return table;
    }
    int line = 1;
    // line counts every LF, even inside quotes, so a record after a multi-line field still gets
    // its true starting line.
    CsvRecord record{line, {std::string()}};
    bool quoted = false;
    int quoteLine = 0;
    auto endRecord = [&] {
        if (!IsBlank(record)) table.records.push_back(std::move(record));
        record = CsvRecord{line, {std::string()}};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                record.fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                // Inside quotes CR, LF and the separator are kept as field text.
                record.fields.back() += c;
            }
            continue;
        }
        // A quote opens a field only at its start; in a field already holding text, as after a
        // closed quote, it is kept as an ordinary character.
        if (c == '"' && record.fields.back().empty()) {
            quoted = true;
            quoteLine = line;
        } else if (c == separator) {
            record.fields.emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else {
            record.fields.back() += c;
        }
    }
    if (quoted) {
        // Records gathered before the open quote are dropped, so the caller gets an error and
        // nothing partial.
        table.records.clear();
        table.error = CsvError::UnbalancedQuote;
        table.errorLine = quoteLine;
        return table;
    }
    // Closes the last line when the text has no final line end; after a final LF this record is
    // blank and dropped.
    endRecord();
    return table;
}

std::string CsvField(std::string_view text, char separator) {
    // The final '\0' ends the character set passed to find_first_of. Example: say "hi" is written
    // as "say ""hi""" in quotes.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {
// Spreadsheets evaluate a cell starting with one of these.
constexpr std::string_view kFormulaStarts = "=+-@'";
}  // namespace

std::string InertCsvText(std::string_view text) {
    std::string cell(text);
    for (auto& c : cell)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    // Example: "-5" becomes "'-5", and "'x" becomes "''x", which UnmarkedCsvText gives back as
    // "'x".
    if (!cell.empty() && kFormulaStarts.find(cell.front()) != std::string_view::npos)
        cell.insert(0, 1, '\'');
    return cell;
}

std::string_view UnmarkedCsvText(std::string_view cell) {
    return cell.starts_with('\'') ? cell.substr(1) : cell;
}

}  // namespace tevra
