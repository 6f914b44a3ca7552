#pragma once
// What the channel table reader tells about a row or a file, and the words
// those notes are shown in: the report lines of an import or a paste.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/text_numbers.h"

namespace tevra {

// Why a row was adjusted or refused, or the file cannot be read. The words are language texts
// from text::other::kCsvNotes on in this order; %1 and %2 stand for the values.
enum class CsvNote {
    // refused
    BadLocation,       // %1 the field
    NotANumber,        // %1 the column, %2 the field
    CommaDecimal,      // %1 the column, %2 the field
    RxOutOfBand,       // %1 MHz, %2 the band's limits
    TxOutOfBand,       // %1 MHz, %2 the band's limits
    UnknownDuplex,     // %1
    UnsupportedTone,   // %1 the tone mode
    UnknownCrossMode,  // %1
    CtcssNotInList,    // %1 Hz
    BadDcsCode,        // %1
    BadPolarity,       // %1
    UnsupportedMode,   // %1
    BadPower,          // %1
    UnknownSkip,       // %1
    // adjusted
    NameCut,          // %1 the name set
    NameReplaced,     // %1 the name set
    RxAligned,        // %1 MHz set
    TxAligned,        // %1 MHz set
    StepNotOffered,   // %1 kHz asked, %2 the step kept
    PrioritySkip,     // P cleared
    ReplacedByLater,  // %1 the later line of the same location
    // the file cannot be read as a channel list
    FileUnreadable,  // %1 the reason
    NotText,
    FileEmpty,
    NoColumn,         // %1 Location or Frequency
    UnbalancedQuote,  // %1 the line it opened on
};
inline constexpr int kCsvNoteKinds = 26;
inline constexpr int kCsvNoteFirstText = text::other::kCsvNotes;
static_assert(kCsvNoteFirstText + kCsvNoteKinds - 1 == text::other::kCsvUnbalancedQuote);

struct CsvNoteAt {
    CsvNote note;
    std::string value1;
    std::string value2;
};

struct CsvRowReport {
    int line = 0;
    std::string location;  // as written
    std::string name;      // as written
    bool refused = false;
    bool replaced = false;  // accepted, then replaced by a later row of its location
    std::vector<CsvNoteAt> notes;
};

// The English words of each note, in the order of CsvNote.
extern const std::array<std::string_view, kCsvNoteKinds> kCsvNoteEnglish;
// A field's text as a report shows it, on one line and harmless on a
// terminal: cut to 40 characters and "...", control characters, DEL, the
// backslash and bytes that are not UTF-8 written as \xHH.
std::string CsvShownField(std::string_view field);
// The note's words (with %1 and %2) filled with its values, as shown.
std::string CsvNoteText(const CsvNoteAt& note, std::string_view words);
std::string CsvNoteEnglishText(const CsvNoteAt& note);
// "line L, location X (NAME): reason; reason" with the English words, the
// fields as shown.
std::string CsvReportLine(const CsvRowReport& report);
}  // namespace tevra
