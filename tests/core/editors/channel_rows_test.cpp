/*
 * Exercises the channel list's row commands against a fixture that already holds a VFO channel.
 * PasteRows works out destination rows without touching the configuration. TakeRows and PutRows
 * copy rows, empty ones included. DeleteRows, InsertRow and RemoveRow edit rows and carry the scan
 * and alert references along, and SortRows reorders channels inside a chosen set of rows.
 * PackCopiedRows and UnpackCopiedRows turn copied rows into bytes and back. Every check reads
 * channels back through Name, so a row with no channel compares as "-".
 */
#include "core/editors/channel_rows.h"

#include <gtest/gtest.h>

#include "core/editors/editors_fixture.h"

namespace tevra {
namespace {

using testing::EditorsFixture;
using testing::MemoryChannel;

class RowCommands : public EditorsFixture {
protected:
    // Returns "-" when FindChannel finds no channel with that number, so empty rows can be
    // compared as strings.
    std::string Name(int number) {
        const auto* c = FindChannel(conf, number);
        return c ? c->ChName.Value() : "-";
    }
};

TEST_F(RowCommands, PasteRangeStopsAtTheLastMemoryChannel) {
    // Memory rows end at 200. Three rows from 198 fit exactly, but from 199 the third would land
    // on 201, so the whole paste is refused. Rows 201 to 203 take rows 201 to 203, and a single
    // row may go to 203. Two memory rows may not start at 201, nor two rows at 203, and row 0 or
    // an empty selection gives no destinations.
    EXPECT_EQ(PasteRows(198, {5, 6, 7}), (std::vector<int>{198, 199, 200}));
    EXPECT_EQ(PasteRows(199, {5, 6, 7}), std::nullopt);
    EXPECT_EQ(PasteRows(201, {201, 202, 203}), (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(PasteRows(201, {5, 6}), std::nullopt);
    EXPECT_EQ(PasteRows(203, {5}), (std::vector<int>{203}));
    EXPECT_EQ(PasteRows(203, {202, 203}), std::nullopt);
    EXPECT_EQ(PasteRows(0, {5}), std::nullopt);
    EXPECT_EQ(PasteRows(5, {}), std::nullopt);
}

TEST_F(RowCommands, CopiedRowsGoWhereTheyArePutEmptyRowsIncluded) {
    Add(MemoryChannel(1, "145.00000", "A"));
    Add(MemoryChannel(3, "145.10000", "C"));
    Add(MemoryChannel(199, "145.20000", "X"));
    // Row 2 has no channel, so the copy carries an empty entry that later clears the channel X at
    // 199.
    auto rows = TakeRows(conf, {1, 2, 3});
    PutRows(conf, {198, 199, 200}, rows);
    EXPECT_EQ(Name(198), "A");
    EXPECT_EQ(Name(199), "-");
    EXPECT_EQ(Name(200), "C");
    // The placed channel takes the number of the row it lands on.
    EXPECT_EQ(FindChannel(conf, 200)->ChNum, 200);
    DeleteRows(conf, {1, 3, 198});
    EXPECT_EQ(Name(1), "-");
    EXPECT_EQ(Name(200), "C");
    // After the paste there were five channels: the VFO, C at 3, C at 200 and A at 1 and 198.
    // Deleting rows 1, 3 and 198 leaves the VFO and C at 200, hence 2.
    EXPECT_EQ(conf.radio.ChannelCount, 2);
}

TEST_F(RowCommands, InsertAndRemoveMoveTheChannelsBelowAndTheirReferences) {
    Add(MemoryChannel(1, "145.00000", "A"));
    Add(MemoryChannel(2, "145.10000", "B"));
    Add(MemoryChannel(199, "145.20000", "Y"));
    conf.radio.Scan.PriorityChannel1 = 2;
    // Inserting at 2 pushes every channel from row 2 on down one row: B goes to 3, Y from 199 to
    // 200, and the priority reference follows from 2 to 3.
    ASSERT_TRUE(InsertRow(conf, 2));
    EXPECT_EQ(Name(2), "-");
    EXPECT_EQ(Name(3), "B");
    EXPECT_EQ(Name(200), "Y");
    EXPECT_EQ(conf.radio.Scan.PriorityChannel1, 3);
    EXPECT_TRUE(ChannelExists(conf, kChannelVFO));
    // Channel 199 in use: nothing can move down.
    const auto full = conf;
    // With Y now in the last memory row, no row can move down, so both inserts fail and must leave
    // the configuration equal to its saved copy.
    EXPECT_FALSE(InsertRow(conf, 1));
    EXPECT_FALSE(InsertRow(conf, kChannelPA));
    EXPECT_TRUE(conf == full);
    // Removing row 1 pulls every later row up one. The empty row 2 becomes row 1, B moves to 2, Y
    // goes back to 199, row 200 empties and the priority reference drops from 3 to 2.
    ASSERT_TRUE(RemoveRow(conf, 1));
    EXPECT_EQ(Name(1), "-");
    EXPECT_EQ(Name(2), "B");
    EXPECT_EQ(Name(199), "Y");
    EXPECT_EQ(Name(200), "-");
    EXPECT_EQ(conf.radio.Scan.PriorityChannel1, 2);
    ASSERT_TRUE(RemoveRow(conf, 200));
    // The VFO row cannot be removed.
    EXPECT_FALSE(RemoveRow(conf, kChannelVFO));
}

TEST_F(RowCommands, SortByFrequencyOrNameWithinTheRows) {
    Add(MemoryChannel(1, "146.00000", "CHARLIE"));
    Add(MemoryChannel(3, "144.50000", "ALPHA"));
    Add(MemoryChannel(4, "145.00000", "BRAVO"));
    Add(MemoryChannel(9, "140.00000", "OUTSIDE"));
    conf.radio.Alert.EmergencyChannel = 1;
    // The rows are given out of order, and the sorted channels fill the lowest of them first. The
    // three channels take rows 1 to 3 and row 4 is left empty, while row 9 lies outside the set
    // and is untouched. The emergency reference follows CHARLIE from row 1 to row 3.
    SortRows(conf, {4, 1, 2, 3}, SortKey::Frequency);
    EXPECT_EQ(Name(1), "ALPHA");
    EXPECT_EQ(Name(2), "BRAVO");
    EXPECT_EQ(Name(3), "CHARLIE");
    EXPECT_EQ(Name(4), "-");
    EXPECT_EQ(Name(9), "OUTSIDE");
    EXPECT_EQ(conf.radio.Alert.EmergencyChannel, 3);
    SortRows(conf, {1, 2, 3}, SortKey::Name);
    EXPECT_EQ(Name(1), "ALPHA");
    EXPECT_EQ(Name(3), "CHARLIE");
}

TEST_F(RowCommands, CopiedRowsPackAndUnpackWhole) {
    UFreData a = MemoryChannel(1, "145.00000", "A");
    a.Signalling = 1;
    a.DTMFCode = 4;
    // Three copied rows for band code 4: row 1 and the VFO carry the same record, and row 2 has
    // none.
    const CopiedRows copied{4, {1, 2, kChannelVFO}, {a, std::nullopt, a}};
    // The expected size adds up to 241 bytes, and the first row's number sits at byte 16, which
    // badRow overwrites below.
    auto bytes = PackCopiedRows(copied);
    // The mark, band, count, then per row its number, a flag and 108 bytes.
    EXPECT_EQ(bytes.size(), 12u + 4u + 3u + 108u + 3u + 3u + 108u);
    auto back = UnpackCopiedRows(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bandCode, 4);
    // The VFO constant travels as row 203.
    EXPECT_EQ(back->rows, (std::vector<int>{1, 2, 203}));
    ASSERT_EQ(back->records.size(), 3u);
    EXPECT_TRUE(*back->records[0] == a);
    // The empty row comes back as an empty optional, not as a blank record.
    EXPECT_FALSE(back->records[1]);
    // Anything else is no rows at all.
    for (std::size_t cut : {0u, 5u, 20u, 130u}) {
        // Each cut, from nothing to part way through the first record, must give no rows.
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(UnpackCopiedRows(shorter)) << cut;
    }
    auto longer = bytes;
    longer.push_back(0);
    // A single trailing byte is enough to refuse the buffer, so its length must match exactly.
    EXPECT_FALSE(UnpackCopiedRows(longer));
    auto badRow = bytes;
    badRow[16] = 0;  // row 0
    EXPECT_FALSE(UnpackCopiedRows(badRow));
    auto badMark = bytes;
    badMark[0] = 'X';
    EXPECT_FALSE(UnpackCopiedRows(badMark));
}

}  // namespace
}  // namespace tevra
