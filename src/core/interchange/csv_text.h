#pragma once
// A small CSV tokenizer and field quoting: fields separated by commas (or
// tabs, as spreadsheets put tables on the clipboard), optionally quoted with
// doubled quotes inside, records ended by CR LF or LF, an optional UTF-8
// byte-order mark in front.
#include <string>
#include <string_view>
#include <vector>

namespace tevra {

struct CsvRecord {
    int line = 0;  // 1-based line the record starts on
    std::vector<std::string> fields;
};

enum class CsvError { None, NotText, UnbalancedQuote };

struct CsvTable {
    std::vector<CsvRecord> records;
    CsvError error = CsvError::None;  // no records then
    int errorLine = 0;                // where the unbalanced quote opened
};

// Blank lines are skipped. A quote left open at the end is an error that
// names the line it opened on; a NUL byte marks a file that is not text.
CsvTable ParseCsv(std::string_view text, char separator = ',');

// The field as written: quoted when it holds the separator, a quote or a line end.
std::string CsvField(std::string_view text, char separator = ',');

// A cell a spreadsheet shows as it is: control characters become "?", and a
// cell starting with = + - @ or ' gets an apostrophe in front, so it never
// runs as a formula and taking one apostrophe off on reading gives it back.
std::string InertCsvText(std::string_view text);
// Such a cell's text as it was written, its apostrophe taken off.
std::string_view UnmarkedCsvText(std::string_view cell);

}  // namespace tevra
