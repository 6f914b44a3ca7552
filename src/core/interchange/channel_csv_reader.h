#pragma once
// Reading the channel table: a CSV file, or text pasted from a spreadsheet,
// each row judged by the channel editor's rules. Reading never changes a
// configuration; applying the result is a step of its own.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/process_state.h"
#include "core/data/sections/channel.h"
#include "core/interchange/csv_notes.h"

namespace tevra {

struct Configuration;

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

// "imported N, adjusted A, refused R, replaced P".
std::string CsvImportSummary(const ChannelCsvImport& import);

}  // namespace tevra
