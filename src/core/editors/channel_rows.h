#pragma once
// Commands on several rows of the channel list at once. A row is a channel
// number (1..203); an empty row holds no channel.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/data/workspace.h"

namespace tevra {

using RowRecord = std::optional<UFreData>;  // nothing: an empty row

std::vector<RowRecord> TakeRows(const Configuration& conf, const std::vector<int>& rows);
// The row gets the record under its number (added, replaced) or is emptied.
void SetRow(Configuration& conf, int row, const RowRecord& record);
// Record i goes to rows[i].
void PutRows(Configuration& conf, const std::vector<int>& rows,
             const std::vector<RowRecord>& records);
void DeleteRows(Configuration& conf, const std::vector<int>& rows);

// Rows start .. start+count-1 when they stay within the table, and reach PA,
// PB or the VFO only where the copied row was that same row (`sources[i]`,
// 0 when unknown). A single row may go anywhere.
std::optional<std::vector<int>> PasteRows(int start, const std::vector<int>& sources);

// Memory channels from `row` on move down by one; refused (false) when the
// last memory channel is in use or the row is not a memory channel.
bool InsertRow(Configuration& conf, int row);
// The row's channel is removed and the memory channels below move up by one.
bool RemoveRow(Configuration& conf, int row);

// Rows copied for another running copy of the program, which takes them
// whole when it works on the same band: the band, then for each row its
// number and its record in the configuration file's channel form.
struct CopiedRows {
    int bandCode = 0;
    std::vector<int> rows;
    std::vector<RowRecord> records;
};
std::vector<uint8_t> PackCopiedRows(const CopiedRows& copied);
// Nothing unless the bytes are exactly such rows (1..203, at most 203 of them).
std::optional<CopiedRows> UnpackCopiedRows(std::span<const uint8_t> bytes);

enum class SortKey { Frequency, Name };
// The channels of the rows sorted among those rows, empty rows last.
void SortRows(Configuration& conf, std::vector<int> rows, SortKey key);

}  // namespace tevra
