#pragma once
// The channel table in the CSV layout radio users share: one reader and one
// writer, both deciding validity by the channel editor's rules. Reading never
// changes a configuration; applying the result is a step of its own.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/process_state.h"
#include "core/app/text_numbers.h"
#include "core/data/files/safe_write.h"
#include "core/data/sections/channel.h"

namespace tevra {

struct Configuration;

inline constexpr std::string_view kChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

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

struct ChannelCsvImport {
    std::optional<CsvNoteAt> error;  // the file cannot be read as a channel list
    bool replace = false;
    std::vector<UFreData> channels;     // one per location, ascending
    std::vector<CsvRowReport> reports;  // adjusted, refused and replaced rows, in file order

    // Every data row is counted once: taken as written, taken with an
    // adjustment, refused, or replaced by a later row of its location. The
    // channels taken are Imported() + Adjusted().
    int Imported() const;
    int Adjusted() const;
    int Refused() const;
    int Replaced() const;
};

// The rows of `text` as channels of `conf`: a row replacing an existing
// channel keeps the settings the layout does not carry; with `replace` every
// row makes a new channel, as the memory channels will be cleared first.
ChannelCsvImport ReadChannelCsv(std::string_view text, const Configuration& conf,
                                const ProcessState& state, bool replace);
// A 200-channel table is about 20 KB; a file this large is refused unread.
inline constexpr std::size_t kChannelCsvMaxBytes = 10 * 1024 * 1024;
// The same from a file; an unreadable file (a FIFO, a device, one larger than
// kChannelCsvMaxBytes) is an error naming the reason.
ChannelCsvImport ReadChannelCsvFile(const std::filesystem::path& file, const Configuration& conf,
                                    const ProcessState& state, bool replace);
// Puts every channel of a readable import at its location (clearing the
// memory channels first when it was read with `replace`) and repairs the
// references to channels; an import with an error changes nothing.
void ApplyChannelCsv(const ChannelCsvImport& import, Configuration& conf);

// The memory channels in location order, CR LF line ends.
std::string WriteChannelCsv(const Configuration& conf, const ProcessState& state);
// Written whole or not at all (safe_write.h); nullopt when written.
std::optional<WriteFailure> WriteChannelCsvFile(const std::filesystem::path& file,
                                                const Configuration& conf,
                                                const ProcessState& state);

// The clipboard's form: the same columns and words, separated by tabs, one
// line per list row in `rows`. PA, PB and the VFO are named by their row
// label in Location; a row without a channel has its Location only.
std::string WriteChannelRowsText(const Configuration& conf, const std::vector<int>& rows,
                                 const ProcessState& state);

// One line of channel text pasted from a spreadsheet or another copy of the
// program.
struct PastedRow {
    int source = 0;                   // the list row its Location names, 0 when none
    std::optional<UFreData> channel;  // nothing: an empty line, or refused
    CsvRowReport report;              // adjustments, or why it is refused
};

struct PastedChannels {
    std::optional<CsvNoteAt> error;  // the text is not channel data
    std::vector<PastedRow> rows;     // in the order of the text

    int Taken() const;
};

// Tab-separated text (comma-separated when the first line has no tab) with
// the layout's header; only Frequency is needed. Rows are read by the same
// rules as a file and made new channels; where they go is the caller's.
PastedChannels ReadPastedChannels(std::string_view text, const ProcessState& state);
// What the lines give list rows `rows` (one per line): a refused line keeps
// the row as it is, as does an empty one meant for the VFO, which is never
// empty.
std::vector<std::optional<UFreData>> PastedRecords(const PastedChannels& pasted,
                                                   const std::vector<int>& rows,
                                                   const Configuration& conf);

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
// "imported N, adjusted A, refused R, replaced P".
std::string CsvImportSummary(const ChannelCsvImport& import);

}  // namespace tevra
