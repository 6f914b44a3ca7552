/*
 * Checks the export marks, which record which 16-byte blocks of the 1024-block image an export
 * touches. A mark is set only when the workspace points at an ExportMarks whose chosen mask holds
 * the section. Whole areas, bits and records of the kExportAreas table turn into block marks in
 * different ways. The table is also pinned row by row, so any edit to it must be mirrored in the
 * expected rows here.
 */
#include "core/data/export_marks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace tevra {
namespace {

TEST(ExportMarks, NothingHappensWithoutAnExport) {
    Workspace ws;
    MarkBlocks(ws, ExportSection::Dtmf, 0x2E0, 32);  // must not crash
    // A default Workspace has no ExportMarks, so the call has nowhere to write and must leave the
    // pointer null rather than create marks.
    EXPECT_EQ(ws.exportMarks, nullptr);
}

TEST(ExportMarks, MarksOnlyChosenSectionsAndWholeBlocks) {
    Workspace ws;
    ExportMarks marks;
    marks.Choose(ExportSection::Options);
    ws.exportMarks = &marks;

    // Scan is not in the chosen mask, so its block 0x3B stays clear.
    MarkBlocks(ws, ExportSection::Scan, 0x3B0, 16);
    EXPECT_EQ(marks.BlockMarks[0x3B], 0);

    // A block index is the address divided by 16: 0x210 to 0x23F spans blocks 0x21, 0x22 and 0x23,
    // and 0x3E5 to 0x3E6 falls wholly in block 0x3E.
    MarkBlocks(ws, ExportSection::Options, 0x210, 0x30);  // 0x210-0x23F
    MarkBlocks(ws, ExportSection::Options, 0x3E5, 2);
    // Every one of the 1024 blocks is checked, so a stray mark anywhere fails the test.
    for (int b = 0; b < 1024; ++b) {
        const bool expected = b == 0x21 || b == 0x22 || b == 0x23 || b == 0x3E;
        EXPECT_EQ(marks.BlockMarks[b] != 0, expected) << "block " << b;
    }
}

TEST(ExportMarks, StaysInsideTheImage) {
    Workspace ws;
    ExportMarks marks;
    marks.Choose(ExportSection::Book);
    ws.exportMarks = &marks;
    // 0x3FF8 plus 64 runs past the last block, 1023, and a negative start lies before block 0;
    // both calls must stay within the marks, and the touched last block holds the value 1.
    MarkBlocks(ws, ExportSection::Book, 0x3FF8, 64);
    MarkBlocks(ws, ExportSection::Book, -5, 10);
    EXPECT_EQ(marks.BlockMarks[1023], 1);
}

// The table with literal addresses: each area once, none overlapping, record
// areas made of whole records.
TEST(ExportMarks, TheAreaTableHoldsEachSectionsAreasOnce) {
    using S = ExportSection;
    struct Row {
        S section;
        std::size_t from, to;
        Listed listed;
        std::size_t recordSize;
    };
    const Row rows[] = {
        {S::Channels, 0x0100, 0x0119, Listed::Whole, 0},
        {S::Channels, 0x0120, 0x0139, Listed::Whole, 0},
        {S::Channels, 0x2000, 0x38FF, Listed::Records, 32},
        {S::Options, 0x0210, 0x0215, Listed::Whole, 0},
        {S::Options, 0x0220, 0x0238, Listed::Whole, 0},
        {S::Options, 0x03E0, 0x03E6, Listed::Whole, 0},
        {S::Dtmf, 0x02E0, 0x02FF, Listed::Whole, 0},
        {S::Dtmf, 0x0340, 0x035C, Listed::Whole, 0},
        {S::Dtmf, 0x0400, 0x04FF, Listed::Whole, 0},
        {S::Tone2, 0x0300, 0x0317, Listed::Whole, 0},
        {S::Tone2, 0x0380, 0x0383, Listed::Bits, 0},
        {S::Tone2, 0x0B00, 0x0CFF, Listed::Records, 16},
        {S::Tone5, 0x0320, 0x0333, Listed::Whole, 0},
        {S::Tone5, 0x0360, 0x037F, Listed::Whole, 0},
        {S::Tone5, 0x0500, 0x05FF, Listed::Whole, 0},
        {S::Tone5, 0x0390, 0x039C, Listed::Bits, 0},
        {S::Tone5, 0x0D00, 0x197F, Listed::Records, 32},
        {S::Alert, 0x03A0, 0x03AC, Listed::Whole, 0},
        {S::Book, 0x1980, 0x1BFF, Listed::Whole, 0},
        {S::Book, 0x1C00, 0x1FFF, Listed::Whole, 0},
        {S::Scan, 0x03B0, 0x03BD, Listed::Whole, 0},
    };
    // Rows are compared by position, so the table's order is pinned too.
    ASSERT_EQ(std::size(kExportAreas), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ExportArea& e = kExportAreas[i];
        EXPECT_EQ(e.section, rows[i].section) << "row " << i;
        EXPECT_EQ(e.area.from, rows[i].from) << "row " << i;
        EXPECT_EQ(e.area.to, rows[i].to) << "row " << i;
        EXPECT_EQ(e.listed, rows[i].listed) << "row " << i;
        EXPECT_EQ(e.recordSize, rows[i].recordSize) << "row " << i;
        // For example the channel records span 0x2000 to 0x38FF inclusive, 0x1900 bytes, which is
        // 200 records of 32.
        if (e.listed == Listed::Records) {
            EXPECT_EQ(e.area.Size() % e.recordSize, 0u) << i;
        }
        // Ends are inclusive, so two areas are apart only when one ends strictly before the other
        // begins.
        for (std::size_t j = i + 1; j < std::size(kExportAreas); ++j)
            EXPECT_TRUE(e.area.to < kExportAreas[j].area.from ||
                        kExportAreas[j].area.to < e.area.from)
                << "rows " << i << " and " << j << " overlap";
    }
}

// Collects the indexes of the nonzero blocks, so results compare as sets whatever value a mark
// holds.
std::set<std::size_t> Marked(const ExportMarks& marks) {
    std::set<std::size_t> marked;
    for (std::size_t b = 0; b < marks.BlockMarks.size(); ++b)
        if (marks.BlockMarks[b]) marked.insert(b);
    return marked;
}

TEST(ExportMarks, SectionsAreasAndRecordsMarkTheBlocksOfTheTable) {
    Workspace ws;
    ExportMarks marks;
    // All bits set puts every section in the chosen mask.
    marks.chosen = ~0u;
    ws.exportMarks = &marks;
    // Options has only whole areas: 0x210-0x215 gives 0x21, 0x220-0x238 gives 0x22 and 0x23, and
    // 0x3E0-0x3E6 gives 0x3E.
    MarkSection(ws, ExportSection::Options);
    EXPECT_EQ(Marked(marks), (std::set<std::size_t>{0x21, 0x22, 0x23, 0x3E}));
    marks.ClearMarks();
    MarkSection(ws, ExportSection::Tone5);  // the call codes go record by record
    // Only the three whole areas appear, 0x32-0x33, 0x36-0x37 and 0x50-0x5F; the bits at 0x390 and
    // the records at 0xD00 are left out of a section mark.
    EXPECT_EQ(Marked(marks),
              (std::set<std::size_t>{0x32, 0x33, 0x36, 0x37, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55,
                                     0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F}));
    marks.ClearMarks();
    MarkRecord(ws, ExportSection::Tone5, 9);  // bit 9 at 0x391, the code at 0xE20
    // Bit 9 lies in byte 0x390 + 9/8 = 0x391, block 0x39; record 9 of 32 bytes starts at 0xD00 +
    // 288 = 0xE20 and ends at 0xE3F, blocks 0xE2 and 0xE3.
    EXPECT_EQ(Marked(marks), (std::set<std::size_t>{0x39, 0xE2, 0xE3}));
    marks.ClearMarks();
    MarkRecord(ws, ExportSection::Channels, 199);  // the last memory channel
    // Record 199 starts at 0x2000 + 199 * 32 = 0x38E0 and fills blocks 0x38E and 0x38F; Channels
    // has no bits area, so nothing else is marked.
    EXPECT_EQ(Marked(marks), (std::set<std::size_t>{0x38E, 0x38F}));
    marks.ClearMarks();
    MarkArea(ws, memory_map::kTone5PttIds);
    EXPECT_EQ(Marked(marks), (std::set<std::size_t>{0x36, 0x37}));
    marks.ClearMarks();
    MarkArea(ws, memory_map::kChannelVFO);    // not listed by the export
    MarkRecord(ws, ExportSection::Alert, 3);  // no records
    EXPECT_TRUE(Marked(marks).empty());
    // With only Dtmf chosen, the calls for Options and for a Tone5 area mark nothing.
    marks.chosen = ExportMarks::Bit(ExportSection::Dtmf);
    MarkSection(ws, ExportSection::Options);
    MarkArea(ws, memory_map::kTone5Settings);
    EXPECT_TRUE(Marked(marks).empty());
}

}  // namespace
}  // namespace tevra
