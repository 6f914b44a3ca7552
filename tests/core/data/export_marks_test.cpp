#include "core/data/export_marks.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

TEST(ExportMarks, NothingHappensWithoutAnExport) {
    Workspace ws;
    MarkBlocks(ws, ExportSection::Dtmf, 0x2E0, 32);  // must not crash
    EXPECT_EQ(ws.exportMarks, nullptr);
}

TEST(ExportMarks, MarksOnlyChosenSectionsAndWholeBlocks) {
    Workspace ws;
    ExportMarks marks;
    marks.Choose(ExportSection::Options);
    ws.exportMarks = &marks;

    MarkBlocks(ws, ExportSection::Scan, 0x3B0, 16);
    EXPECT_EQ(marks.BlockMarks[0x3B], 0);

    MarkBlocks(ws, ExportSection::Options, 0x210, 0x30);  // 0x210-0x23F
    MarkBlocks(ws, ExportSection::Options, 0x3E5, 2);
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
    MarkBlocks(ws, ExportSection::Book, 0x3FF8, 64);
    MarkBlocks(ws, ExportSection::Book, -5, 10);
    EXPECT_EQ(marks.BlockMarks[1023], 1);
}

}  // namespace
}  // namespace tevra
