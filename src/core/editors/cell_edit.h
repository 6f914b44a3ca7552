#pragma once
// A channel list cell typed in place: the typed text becomes one control of
// the channel editor loaded with the row's channel, and the editor's OK rules
// write the channel, so a cell and the editor give the same record.
#include <string>
#include <string_view>
#include <vector>

#include "core/app/text_numbers.h"
#include "core/data/workspace.h"
#include "core/editors/channel_cells.h"
#include "core/editors/channel_edit.h"

namespace tevra {

// List columns that can be typed in (1..10; the hidden column 6 cannot).
enum CellColumn {
    kCellRx = 1,
    kCellTx = 2,
    kCellName = 3,
    kCellStep = 4,
    kCellBandWidth = 5,
    kCellPower = 7,
    kCellRxTone = 8,
    kCellTxTone = 9,
    kCellSignalling = 10,
};
bool IsEditableCell(int column);
// Columns whose value a cell editor offers to set on every selected row.
bool IsBulkCell(int column);

// Why a typed text was not taken (language texts of section OTHER).
enum class CellRefusal {
    None = 0,
    NotANumber = text::other::kCellNotAFrequency,  // a frequency that is not a number
    NotInList = text::other::kCellNotInList,       // a value none of the column's entries
    NoReceive =
        text::other::kCellNeedsRxFrequency,  // a setting typed on a row without a receive frequency
    NotEditable = text::other::kCellNotEditable,  // a column that cannot be typed in
};

// The entries a column's drop-down offers, in the list's own words; empty for
// the columns typed as text (frequencies, name).
std::vector<std::string> CellChoices(int column, const ChannelListWords& words,
                                     const ProcessState& state, const RadioData& radio);

// Puts the typed text into the control of the column, as the editor's
// selection rules would (the squelch choice follows the tones and signalling).
CellRefusal SetCellValue(ChannelEditValues& v, int column, std::string_view text,
                         const ChannelListWords& words, const ProcessState& state,
                         const RadioData& radio);

struct CellCommit {
    CellRefusal refusal = CellRefusal::None;
    ChannelEditOutcome outcome = ChannelEditOutcome::Saved;  // when not refused
};

// One committed cell of channel `number`: the editor's OK on its values with
// the typed one changed. A receive change on a simplex channel and an empty
// transmit cell leave the channel simplex. The references to channels are
// repaired as after the editor.
CellCommit CommitCell(Configuration& conf, int number, int column, std::string_view text,
                      const ChannelListWords& words, const FreCheckContext& ctx);

}  // namespace tevra
