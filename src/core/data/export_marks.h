#pragma once
// Block marks of the factory production export: while the export dialog is
// open, each encoder of a chosen section marks the 16-byte image blocks it
// wrote, and the export then lists exactly those blocks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/comm_data.h"
#include "core/data/memory_map.h"
#include "core/data/workspace.h"

namespace tevra {

enum class ExportSection { Channels, Options, Dtmf, Tone2, Tone5, Alert, Book, Scan };

// How the export lists an area: whole once its section is written, or only
// the records in use, or of a use bitmap only the bytes holding their bits.
enum class Listed { Whole, Records, Bits };

struct ExportArea {
    ExportSection section;
    ImageArea area;
    Listed listed = Listed::Whole;
    std::size_t recordSize = 0;  // Listed::Records
};

// Every image area the export lists, under its section.
inline constexpr ExportArea kExportAreas[] = {
    {ExportSection::Channels, memory_map::kEmptyChannelBitmap},
    {ExportSection::Channels, memory_map::kScanSkipBitmap},
    {ExportSection::Channels, memory_map::kMemoryChannels, Listed::Records, kChannelBlockSize},
    {ExportSection::Options, memory_map::kOptions1},
    {ExportSection::Options, memory_map::kOptions2},
    {ExportSection::Options, memory_map::kOptions3},
    {ExportSection::Dtmf, memory_map::kDtmfSettings},
    {ExportSection::Dtmf, memory_map::kDtmfPttIds},
    {ExportSection::Dtmf, memory_map::kDtmfMemory},
    {ExportSection::Tone2, memory_map::kTone2Settings},
    {ExportSection::Tone2, memory_map::kTone2UseBitmap, Listed::Bits},
    {ExportSection::Tone2, memory_map::kTone2Codes, Listed::Records, kTone2CodeRecordSize},
    {ExportSection::Tone5, memory_map::kTone5Settings},
    {ExportSection::Tone5, memory_map::kTone5PttIds},
    {ExportSection::Tone5, memory_map::kTone5InfoCodes},
    {ExportSection::Tone5, memory_map::kTone5UseBitmap, Listed::Bits},
    {ExportSection::Tone5, memory_map::kTone5Codes, Listed::Records, kTone5CodeRecordSize},
    {ExportSection::Alert, memory_map::kAlert},
    {ExportSection::Book, memory_map::kBookCallIds},
    {ExportSection::Book, memory_map::kBookNames},
    {ExportSection::Scan, memory_map::kScan},
};

// One memory channel's summary in the export: nine "label|value" texts.
inline constexpr std::size_t kChannelRowCells = 9;
inline constexpr std::size_t kMaxChannelRows = 455;  // the export's table holds no more
using ChannelRow = std::array<std::string, kChannelRowCells>;

struct ExportMarks {
    std::array<uint8_t, kBlockCount> BlockMarks{};  // 1 = block is exported
    uint32_t chosen = 0;                            // one bit per ExportSection
    std::vector<ChannelRow> ChannelRows;            // in the order the encoder met them
    // Makes a memory channel's row; without it the channel encoder adds none.
    std::function<ChannelRow(const UFreData&)> channelRow;

    static constexpr uint32_t Bit(ExportSection s) { return 1u << static_cast<unsigned>(s); }
    bool Chosen(ExportSection s) const { return (chosen & Bit(s)) != 0; }
    void Choose(ExportSection s, bool on = true) {
        chosen = on ? (chosen | Bit(s)) : (chosen & ~Bit(s));
    }
    void ClearMarks() {
        BlockMarks.fill(0);
        ChannelRows.clear();
    }
};

// Marks every block touching the `n` bytes from `addr`; does nothing unless an
// export is running and `section` is one of its chosen sections.
inline void MarkBlocks(Workspace& ws, ExportSection section, int addr, int n) {
    ExportMarks* marks = ws.exportMarks;
    if (marks == nullptr || !marks->Chosen(section) || n <= 0 || addr < 0) return;
    const auto first = static_cast<std::size_t>(addr) / kBlockSize;
    const auto last =
        (static_cast<std::size_t>(addr) + static_cast<std::size_t>(n) - 1) / kBlockSize;
    for (std::size_t b = first; b <= last && b < kBlockCount; ++b) marks->BlockMarks[b] = 1;
}

// Marks one whole area of kExportAreas under its section, for a section
// written in steps.
inline void MarkArea(Workspace& ws, const ImageArea& area) {
    for (const auto& e : kExportAreas)
        if (e.listed == Listed::Whole && e.area.from == area.from)
            MarkBlocks(ws, e.section, static_cast<int>(e.area.from),
                       static_cast<int>(e.area.Size()));
}

// Marks the whole areas of `section`.
inline void MarkSection(Workspace& ws, ExportSection section) {
    for (const auto& e : kExportAreas)
        if (e.section == section && e.listed == Listed::Whole)
            MarkBlocks(ws, section, static_cast<int>(e.area.from), static_cast<int>(e.area.Size()));
}

// Marks record `n` (from 0) in each record area and use bitmap of `section`.
inline void MarkRecord(Workspace& ws, ExportSection section, std::size_t n) {
    for (const auto& e : kExportAreas) {
        if (e.section != section || e.listed == Listed::Whole) continue;
        const bool bits = e.listed == Listed::Bits;
        MarkBlocks(ws, section, static_cast<int>(e.area.from + (bits ? n / 8 : n * e.recordSize)),
                   static_cast<int>(bits ? 1 : e.recordSize));
    }
}

// Adds the row of a memory channel the channel encoder has just written; does
// nothing unless an export with channels chosen is running.
inline void AddChannelRow(Workspace& ws, const UFreData& channel) {
    ExportMarks* marks = ws.exportMarks;
    if (marks == nullptr || !marks->Chosen(ExportSection::Channels) || !marks->channelRow ||
        marks->ChannelRows.size() >= kMaxChannelRows)
        return;
    marks->ChannelRows.push_back(marks->channelRow(channel));
}

}  // namespace tevra
