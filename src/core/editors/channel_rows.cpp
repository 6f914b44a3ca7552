/*
 * Edits the channel table by row, where a row is a channel number from 1 to kChannelVFO. It can
 * read rows into optional records, write or empty them, insert or remove memory rows, sort a set
 * of rows, and pack copied rows into bytes for another running copy. Channels are found by their
 * ChNum through FindChannel, and a new channel is appended after the ChannelCountOf(conf) entries
 * already in conf.channels. Each command that changes rows ends with FixChannelRefs, either
 * directly or through MoveChannelRefs, which first carries the scan priority and emergency
 * references along with their channels.
 */
#include "core/editors/channel_rows.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/data/sections/values.h"
#include "core/io/byte_io.h"

namespace tevra {
namespace {

// The scan priority channels and the emergency channel follow their
// channels when rows move; references to channels gone are then repaired.
void MoveChannelRefs(Configuration& conf, const std::function<int(int)>& moved) {
    // A reference of 0 is left as it is; any other reference is mapped through `moved`.
    for (uint8_t* ref : {&conf.radio.Scan.PriorityChannel1, &conf.radio.Scan.PriorityChannel2,
                         &conf.radio.Alert.EmergencyChannel})
        if (*ref != 0) *ref = static_cast<uint8_t>(moved(*ref));
    FixChannelRefs(conf);
}

// Memory channels with a number in [from, to] renumbered by `step`.
void Shift(Configuration& conf, int from, int to, int step) {
    // Only the first ChannelCountOf entries are in use; channels are renumbered where they stand,
    // so the table's order does not change.
    for (int i = 0; i < ChannelCountOf(conf); ++i) {
        auto& c = conf.channels[static_cast<std::size_t>(i)];
        if (c.ChNum >= from && c.ChNum <= to) c.ChNum = static_cast<int16_t>(c.ChNum + step);
    }
    // References follow the same rule, e.g. Shift(conf, 5, 8, 1) makes channel 5 into 6, moves a
    // reference to 7 onto 8 and leaves a reference to 9 alone.
    MoveChannelRefs(conf, [&](int n) { return n >= from && n <= to ? n + step : n; });
}

bool IsRow(int row) {
    return row >= 1 && row <= kChannelVFO;
}

// PackCopiedRows writes this mark byte by byte, and UnpackCopiedRows refuses any buffer that does
// not begin with it.
constexpr std::string_view kCopiedRowsMark = "TEVRA-ROWS-1";

// Emptied rows first, so that a full table always has room for the rest.
void PlaceRows(Configuration& conf, const std::vector<int>& rows,
               const std::vector<RowRecord>& records) {
    // The loops stop at the shorter of the two vectors; deleting first frees table slots before
    // SetRow appends new channels.
    for (std::size_t i = 0; i < rows.size() && i < records.size(); ++i)
        if (!records[i]) DeleteChannel(conf, rows[i]);
    for (std::size_t i = 0; i < rows.size() && i < records.size(); ++i)
        if (records[i]) SetRow(conf, rows[i], records[i]);
}

}  // namespace

// Gives one record per requested row, in the same order, with nullopt where the row holds no
// channel; a repeated row gives a repeated record.
std::vector<RowRecord> TakeRows(const Configuration& conf, const std::vector<int>& rows) {
    std::vector<RowRecord> records;
    records.reserve(rows.size());
    for (int row : rows) {
        const auto* c = FindChannel(conf, row);
        records.push_back(c ? RowRecord(*c) : std::nullopt);
    }
    return records;
}

void SetRow(Configuration& conf, int row, const RowRecord& record) {
    // A row outside 1..kChannelVFO is ignored without notice.
    if (!IsRow(row)) return;
    if (!record) return DeleteChannel(conf, row);
    UFreData c = *record;
    // The record takes the target row's number, so a record taken from row 4 and set into row 9
    // becomes channel 9.
    c.ChNum = static_cast<int16_t>(row);
    if (auto* entry = FindChannel(conf, row)) {
        *entry = c;
        return;
    }
    const int count = ChannelCountOf(conf);
    // In a full table an existing row is still replaced (above), but a new channel is dropped
    // without notice.
    if (count >= static_cast<int>(kChannelSlots)) return;
    conf.channels[static_cast<std::size_t>(count)] = c;
    conf.radio.ChannelCount = static_cast<int16_t>(count + 1);
}

void PutRows(Configuration& conf, const std::vector<int>& rows,
             const std::vector<RowRecord>& records) {
    PlaceRows(conf, rows, records);
    // References are repaired once, after every record has been placed.
    FixChannelRefs(conf);
}

void DeleteRows(Configuration& conf, const std::vector<int>& rows) {
    // Each row is emptied first, and the references are repaired once at the end.
    for (int row : rows) DeleteChannel(conf, row);
    FixChannelRefs(conf);
}

std::vector<uint8_t> PackCopiedRows(const CopiedRows& copied) {
    ByteWriter w;
    // The layout is the mark, the band code (I16), the count (I16), and then for each row its
    // number (I16), a present flag (U8) and, when the flag is 1, the packed record.
    for (char c : kCopiedRowsMark) w.U8(static_cast<uint8_t>(c));
    w.I16(static_cast<int16_t>(copied.bandCode));
    w.I16(static_cast<int16_t>(copied.rows.size()));
    for (std::size_t i = 0; i < copied.rows.size() && i < copied.records.size(); ++i) {
        w.I16(static_cast<int16_t>(copied.rows[i]));
        w.U8(copied.records[i] ? 1 : 0);
        if (copied.records[i]) Pack(w, *copied.records[i]);
    }
    return w.Data();
}

std::optional<CopiedRows> UnpackCopiedRows(std::span<const uint8_t> bytes) {
    ByteReader r(bytes);
    for (char c : kCopiedRowsMark)
        if (r.U8() != static_cast<uint8_t>(c)) return std::nullopt;
    CopiedRows copied;
    copied.bandCode = r.I16();
    const int count = r.I16();
    // A count of zero or more than kChannelVFO rejects the whole buffer.
    if (count < 1 || count > kChannelVFO) return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const int row = r.I16();
        const uint8_t present = r.U8();
        // The row must be valid and the flag must be 0 or 1; anything else rejects the whole
        // buffer.
        if (!IsRow(row) || present > 1) return std::nullopt;
        RowRecord record;
        if (present) {
            UFreData c;
            Unpack(r, c);
            record = c;
        }
        copied.rows.push_back(row);
        copied.records.push_back(record);
    }
    // A truncated buffer (overrun) or trailing bytes after the last row reject everything, so a
    // result is only returned for an exact match.
    if (r.Overrun() || r.Position() != bytes.size()) return std::nullopt;
    return copied;
}

std::optional<std::vector<int>> PasteRows(int start, const std::vector<int>& sources) {
    if (!IsRow(start) || sources.empty()) return std::nullopt;
    std::vector<int> rows;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        int row = start + static_cast<int>(i);
        if (!IsRow(row)) return std::nullopt;
        // With several rows, a target above kMemoryChannels must be the same row it was copied
        // from, e.g. start = kMemoryChannels with two sources needs sources[1] == kMemoryChannels
        // + 1; a single row skips this check.
        if (sources.size() > 1 && row > kMemoryChannels && sources[i] != row) return std::nullopt;
        rows.push_back(row);
    }
    return rows;
}

bool InsertRow(Configuration& conf, int row) {
    // Refused when the last memory channel is in use, because the shift would push it past
    // kMemoryChannels.
    if (row < 1 || row > kMemoryChannels || ChannelExists(conf, kMemoryChannels)) return false;
    // InsertRow(conf, 10) moves channels 10..kMemoryChannels-1 down one, which leaves row 10
    // empty.
    Shift(conf, row, kMemoryChannels - 1, 1);
    return true;
}

bool RemoveRow(Configuration& conf, int row) {
    if (row < 1 || row > kMemoryChannels) return false;
    // The row's channel is deleted before the shift, so channel row+1 can take its number without
    // a duplicate.
    DeleteChannel(conf, row);
    Shift(conf, row + 1, kMemoryChannels, -1);
    return true;
}

void SortRows(Configuration& conf, std::vector<int> rows, SortKey key) {
    // Rows are sorted and de-duplicated so that the records and their target rows pair in
    // ascending order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    auto records = TakeRows(conf, rows);
    auto less = [key](const RowRecord& a, const RowRecord& b) {
        // Empty rows sort after every channel, and two empty rows compare equal.
        if (!a || !b) return a.has_value() && !b.has_value();
        if (key == SortKey::Name) return a->ChName.Value() < b->ChName.Value();
        auto fa = StoredFrequencyUnits(a->RxFre.Raw());
        auto fb = StoredFrequencyUnits(b->RxFre.Raw());
        // Channels whose stored frequency yields no value sort after those that yield one.
        if (!fa || !fb) return fa.has_value() && !fb.has_value();
        return *fa < *fb;
    };
    // A stable sort keeps channels with equal keys in their original row order.
    std::stable_sort(records.begin(), records.end(), less);
    // from[n] is the new row of the channel that was number n; the records still carry their old
    // ChNum here. E.g. with rows {3, 5} where channel 5 sorts first, from[5] = 3 and from[3] = 5.
    std::vector<int> from(static_cast<std::size_t>(kChannelVFO) + 1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (records[i]) from[static_cast<std::size_t>(records[i]->ChNum)] = rows[i];
    PlaceRows(conf, rows, records);
    // A reference to a channel outside the sorted rows has from[n] == 0 and stays as it is.
    MoveChannelRefs(conf, [&](int n) {
        return n >= 0 && n <= kChannelVFO && from[static_cast<std::size_t>(n)] != 0
                   ? from[static_cast<std::size_t>(n)]
                   : n;
    });
}

}  // namespace tevra
