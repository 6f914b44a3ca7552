#pragma once
// Channels as tab-separated text for the system clipboard: a header line,
// then one line per row ("Location" and the list's visible columns with the
// list's cell texts). Reading takes the same text from a spreadsheet or
// another running copy of the program.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/cell_edit.h"
#include "editors/channel_cells.h"
#include "editors/channel_rows.h"

namespace tevra {

inline constexpr std::string_view kLocationHeader = "Location";

std::string ChannelsToText(const Configuration& conf, const std::vector<int>& rows,
                           const ProcessState& state, const ChannelListWords& words,
                           Prompt& prompt);

// One line of pasted text: its row label (0 when there is none) and the
// texts of the columns it has (index = list column 1..10).
struct PastedLine {
    int source = 0;
    std::array<std::optional<std::string>, kChannelListColumns + 1> cells;
};
// Nothing when the text has no header line naming the receive column.
std::optional<std::vector<PastedLine>> TextToChannels(std::string_view text,
                                                      const ChannelListWords& words);

// What became of one pasted line.
struct PasteNote {
    enum Kind { Adjusted, Refused } kind;
    int row = 0;         // the target row
    std::string column;  // the column's header, for a refusal
    std::string value;   // the text refused, or the frequencies set
    CellRefusal reason = CellRefusal::None;
};

struct PastedChannels {
    std::vector<RowRecord> records;  // one per line; refused lines keep the row's record
    std::vector<PasteNote> notes;
    int taken = 0;
};

// The lines as channels of rows `rows` through the cell rules (a new channel
// per line, frequency warnings collected as adjustments rather than shown).
PastedChannels ChannelsOfLines(const Configuration& conf, const std::vector<PastedLine>& lines,
                               const std::vector<int>& rows, const ChannelListWords& words,
                               const ProcessState& state, const ProgramPaths& paths);

}  // namespace tevra
