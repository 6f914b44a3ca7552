/*
 * Exercises converting channel rows to tab-separated text and back. ChannelsToText writes a header
 * and one line per row. TextToChannels splits text into lines, using the column titles from
 * ChannelListWords. ChannelsOfLines turns those lines into records for given destination rows, and
 * returns how many rows were taken plus notes for the cells it adjusted or refused. Titles the
 * fixture's words do not translate appear as their key numbers, so the expected header holds 1104,
 * 1106 and 1110.
 */
#include "editors/channel_text.h"

#include <gtest/gtest.h>

#include "core/editors/editors_fixture.h"

namespace tevra {
namespace {

using testing::EditorsFixture;
using testing::MemoryChannel;

class ChannelText : public EditorsFixture {};

TEST_F(ChannelText, WritesAHeaderAndOneLinePerRow) {
    UFreData c = MemoryChannel(1, "145.00000", "HOME");
    c.OffsetDir = 2;
    c.OffsetFre.Set("000060000");
    Add(c);
    // Rows are written under their displayed numbers, one less than the channel number. Channel 1
    // becomes line "0", the empty row 2 is "1" followed by nine tabs, and the VFO is labelled VFO.
    auto text = ChannelsToText(conf, {1, 2, kChannelVFO}, state, words, prompt);
    auto header = text.substr(0, text.find('\n'));
    EXPECT_EQ(header,
              "Location\tRX Frequency\tTX Frequency\tName\t1104\t1106\tTX Power\tCTCSS/DCS "
              "Decode\tCTCSS/DCS Encode\t1110");
    // The TX column is worked out from the offset: with direction 2 the offset is added to
    // 145.00000, giving 145.60000.
    EXPECT_NE(text.find("\n0\t145.00000\t145.60000\tHOME\t"), std::string::npos);
    EXPECT_NE(text.find("\n1\t\t\t\t\t\t\t\t\t\n"), std::string::npos);
    EXPECT_NE(text.find("\nVFO\t"), std::string::npos);
}

TEST_F(ChannelText, RoundTripGivesTheSameChannels) {
    UFreData c = MemoryChannel(1, "145.00000", "HOME");
    c.OffsetDir = 1;
    c.OffsetFre.Set("000060000");
    c.RxToneType = 2;
    c.RxDcs = 19;
    c.RxDcsInvert = 1;
    c.TxPower = 2;
    c.StepIndex = 5;
    Add(c);
    auto text = ChannelsToText(conf, {1, 2}, state, words, prompt);
    // The header line is not returned, so the two rows give two lines; the first line's source is
    // row 1.
    auto lines = TextToChannels(text, words);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].source, 1);
    // Lines are pasted by position into rows 10 and 11. An empty line still counts as taken and
    // yields an empty record, and the pasted channel takes the number 10.
    auto pasted = ChannelsOfLines(conf, *lines, {10, 11}, words, state, paths);
    EXPECT_EQ(pasted.taken, 2);
    EXPECT_TRUE(pasted.notes.empty());
    ASSERT_TRUE(pasted.records[0]);
    EXPECT_FALSE(pasted.records[1]);
    const auto& p = *pasted.records[0];
    EXPECT_EQ(p.ChNum, 10);
    EXPECT_EQ(p.RxFre.Value(), c.RxFre.Value());
    EXPECT_EQ(p.OffsetDir, 1);
    EXPECT_EQ(p.OffsetFre.Value(), "000060000");
    EXPECT_EQ(p.ChName.Value(), "HOME");
    EXPECT_EQ(p.RxToneType, 2);
    EXPECT_EQ(p.RxDcs, 19);
    EXPECT_EQ(p.RxDcsInvert, 1);
    EXPECT_EQ(p.TxPower, 2);
    EXPECT_EQ(p.StepIndex, 5);
    EXPECT_EQ(p.PttIdCode.Value(), "00000");
}

TEST_F(ChannelText, TextThatIsNoChannelDataIsRefusedWhole) {
    EXPECT_FALSE(TextToChannels("", words));
    EXPECT_FALSE(TextToChannels("hello world\nsecond line", words));
    // A header naming only Location and Name is not enough for the text to count as channel data.
    EXPECT_FALSE(TextToChannels("Location\tName\n0\tA", words));
}

TEST_F(ChannelText, ASpreadsheetTableTakesWhatItCanAndSaysWhy) {
    Add(MemoryChannel(12, "144.10000", "KEEP"));
    // Lines end in CR LF, the columns come in a different order from ChannelsToText's, and there
    // is no Location column. Each line goes to the next of rows 10 to 14.
    const char* text =
        "Name\tRX Frequency\tTX Power\r\n"
        "A\t145.5\tLow\r\n"
        "B\t999\tHigh\r\n"
        "C\tabc\tHigh\r\n"
        "D\t145.1\tTurbo\r\n"
        "E\t\tHigh\r\n";
    auto lines = TextToChannels(text, words);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5u);
    auto pasted = ChannelsOfLines(conf, *lines, {10, 11, 12, 13, 14}, words, state, paths);
    // Only A and B are taken. B's 999 is replaced by 145.99750 and reported as Adjusted for row
    // 11. C, D and E are refused for a non-number, a power name not in the list and an empty
    // receive frequency.
    EXPECT_EQ(pasted.taken, 2);
    ASSERT_EQ(pasted.notes.size(), 4u);
    EXPECT_EQ(pasted.notes[0].kind, PasteNote::Adjusted);
    EXPECT_EQ(pasted.notes[0].row, 11);
    EXPECT_EQ(pasted.notes[0].value, "145.99750 / 145.99750");
    EXPECT_EQ(pasted.notes[1].kind, PasteNote::Refused);
    EXPECT_EQ(pasted.notes[1].reason, CellRefusal::NotANumber);
    EXPECT_EQ(pasted.notes[1].value, "abc");
    EXPECT_EQ(pasted.notes[2].reason, CellRefusal::NotInList);
    EXPECT_EQ(pasted.notes[2].column, "TX Power");
    EXPECT_EQ(pasted.notes[3].reason, CellRefusal::NoReceive);
    // A refused line leaves its row as it was.
    ASSERT_TRUE(pasted.records[2]);
    EXPECT_EQ(pasted.records[2]->ChName.Value(), "KEEP");
    EXPECT_FALSE(pasted.records[3]);
    // The power name Low is stored as the value 2.
    EXPECT_EQ(pasted.records[0]->TxPower, 2);
    // No cell needed a question to the user; every decision is reported as a note instead.
    EXPECT_TRUE(prompt.asked.empty());
}

}  // namespace
}  // namespace tevra
