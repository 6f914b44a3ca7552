#pragma once
// Block marks of the factory production export: while the export dialog is
// open, each encoder of a chosen section marks the 16-byte image blocks it
// wrote, and the export then lists exactly those blocks.
#include <array>
#include <cstdint>

#include "data/comm_data.h"
#include "data/workspace.h"

namespace tevra {

enum class ExportSection { Channels, Options, Dtmf, Tone2, Tone5, Alert, Book, Scan };

struct ExportMarks {
    std::array<uint8_t, kBlockCount> BlockMarks{};  // 1 = block is exported
    uint32_t chosen = 0;                            // one bit per ExportSection

    static constexpr uint32_t Bit(ExportSection s) { return 1u << static_cast<unsigned>(s); }
    bool Chosen(ExportSection s) const { return (chosen & Bit(s)) != 0; }
    void Choose(ExportSection s, bool on = true) {
        chosen = on ? (chosen | Bit(s)) : (chosen & ~Bit(s));
    }
    void ClearMarks() { BlockMarks.fill(0); }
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

}  // namespace tevra
