/*
 * Tests ChannelListCells, which turns one channel into the text cells of a channel-list row. The
 * same file also tests row labels and column headers. Words come from a lookup that wraps each key
 * in angle brackets, so an expected "<1206>" shows which word key a cell fell back to. The fixture
 * sets band code 4 and starts from channel 1, in use at 145 MHz. Problems found while formatting
 * are collected in notices.
 */
#include "core/editors/channel_cells.h"

#include <gtest/gtest.h>

#include "core/data/sections/band.h"

namespace tevra {
namespace {

ChannelListWords Words() {
    // Maps key 1101 to "<1101>", so headers and list words can be checked by their key alone.
    return ChannelListWordsFrom([](int key) { return "<" + std::to_string(key) + ">"; });
}

class ChannelCells : public ::testing::Test {
protected:
    // Band code 4 is the band the fixture's 145 MHz channel is formatted under.
    // TransmitIsInTheFormOfReceive switches it per case.
    ChannelCells() { SetBandCode(state, 4); }
    std::array<std::string, kChannelListColumns> Cells(const UFreData& c) {
        return ChannelListCells(c, state, words, notices);
    }
    ProcessState state;
    ChannelListWords words = Words();
    FreNotices notices;
    // Stored frequency data "014500000" formats as the cell "145.00000".
    UFreData c = [] {
        auto ch = NewEmptyChannel(1);
        ch.InUse = 1;
        ch.RxFre.Set("014500000");
        return ch;
    }();
};

TEST(ChannelRows, Labels) {
    // Channel numbers show one lower (1 is "0", 200 is "199"). Numbers 201 to 203 are labelled PA,
    // PB and VFO.
    const std::pair<int, const char*> cases[] = {
        {1, "0"}, {200, "199"}, {201, "PA"}, {202, "PB"}, {203, "VFO"}};
    for (auto [n, label] : cases) EXPECT_EQ(ChannelRowLabel(n), label);
}

TEST(ChannelRows, Headers) {
    auto w = Words();
    EXPECT_EQ(w.headers[0], "<1101>");
    EXPECT_EQ(w.headers[1], "<1140>");
    // These two headers join two words with CRLF, so they render on two lines.
    EXPECT_EQ(w.headers[7], "<1107>\r\n<1112>");
    EXPECT_EQ(w.headers[8], "<1107>\r\n<1113>");
    EXPECT_EQ(w.headers[9], "<1110>");
}

TEST_F(ChannelCells, DefaultChannel) {
    auto cells = Cells(c);
    // With no offset, the transmit cell equals the receive cell. The tone and signalling cells
    // show word 1206.
    const std::array<std::string, kChannelListColumns> expected = {
        "145.00000", "145.00000", "",       "2.5K",   "25K",
        "<1202>",    "<1204>",    "<1206>", "<1206>", "<1206>"};
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ChannelCells, TransmitFrequency) {
    // Offset 0.6 MHz: direction 2 adds it (145.60000) and direction 1 subtracts it (144.40000).
    // Then 0.3 MHz minus 0.1 MHz gives "000.20000", keeping three integer digits. Direction 3
    // shows the receive value unchanged.
    c.OffsetFre.Set("000060000");
    c.OffsetDir = 2;
    EXPECT_EQ(Cells(c)[1], "145.60000");
    c.OffsetDir = 1;
    EXPECT_EQ(Cells(c)[1], "144.40000");
    c.RxFre.Set("000030000");
    c.OffsetFre.Set("000010000");
    EXPECT_EQ(Cells(c)[1], "000.20000");
    c.OffsetDir = 3;
    EXPECT_EQ(Cells(c)[1], "000.30000");
}

// Receive and transmit of one channel look alike in every band, below
// 100 MHz too (band 0: 026.50000 beside 026.30000, never 26.30000).
TEST_F(ChannelCells, TransmitIsInTheFormOfReceive) {
    struct FormCase {
        int band;
        const char* rx;
        int dir;
        const char* offset;
        const char* rxCell;
        const char* txCell;
    };
    // clang-format off
    const FormCase cases[] = {
        {0, "002650000", 1, "000020000", "026.50000", "026.30000"},
        {0, "002650000", 2, "000010000", "026.50000", "026.60000"},
        {0, "002650000", 0, "000020000", "026.50000", "026.50000"},
        {4, "014500000", 2, "000060000", "145.00000", "145.60000"},
        {4, "014500000", 1, "000060000", "145.00000", "144.40000"},
        {0x31, "043000000", 1, "000500000", "430.00000", "425.00000"}};
    // clang-format on
    for (const auto& t : cases) {
        // The band is set before each case, since the cell form is checked per band.
        SetBandCode(state, t.band);
        c.RxFre.Set(t.rx);
        c.OffsetDir = static_cast<int16_t>(t.dir);
        c.OffsetFre.Set(t.offset);
        const auto cells = Cells(c);
        EXPECT_EQ(cells[0], t.rxCell) << "band " << t.band;
        EXPECT_EQ(cells[1], t.txCell) << "band " << t.band << " direction " << t.dir;
    }
}

TEST_F(ChannelCells, Tones) {
    struct ToneCase {
        int type, ctcss, dcs, invert;
        const char* text;
    };
    const ToneCase cases[] = {
        {2, 0, 19, 1, "D023I"}, {2, 0, 19, 0, "D023N"}, {2, 0, 600, 0, "D000N"},
        {1, 20, 0, 0, "127.3"}, {1, 51, 0, 0, ""},      {1, 52, 0, 0, "62.5"},
        {1, -3, 0, 0, "62.5"},  {3, 0, 0, 0, "<1206>"}, {0, 5, 5, 1, "<1206>"}};
    for (const auto& t : cases) {
        c.RxToneType = static_cast<int16_t>(t.type);
        c.RxCtcss = static_cast<int16_t>(t.ctcss);
        c.RxDcs = static_cast<int16_t>(t.dcs);
        c.RxDcsInvert = static_cast<int16_t>(t.invert);
        EXPECT_EQ(Cells(c)[7], t.text);
        EXPECT_EQ(Cells(c)[8], "<1206>");
    }
}

TEST_F(ChannelCells, ListsReadOutOfRangeValuesSafely) {
    // Out-of-range values: step 200 shows an empty cell, bandwidth 3 shows 12.5K, and power 7 and
    // AuxMode -4 show the same words as the defaults. Power 1 and AuxMode 1 then select words 1203
    // and 1221.
    c.StepIndex = 200;
    c.BandWidth = 3;
    c.TxPower = 7;
    c.AuxMode = -4;
    auto cells = Cells(c);
    EXPECT_EQ(cells[3], "");
    EXPECT_EQ(cells[4], "12.5K");
    EXPECT_EQ(cells[5], "<1202>");
    EXPECT_EQ(cells[6], "<1204>");
    c.TxPower = 1;
    c.AuxMode = 1;
    EXPECT_EQ(Cells(c)[6], "<1221>");
    EXPECT_EQ(Cells(c)[5], "<1203>");
}

TEST_F(ChannelCells, Signalling) {
    const std::tuple<int, const char*> cases[] = {
        {1, "DTMF M3"}, {2, "2tone 5"}, {3, "5tone 7"}, {0, "<1206>"}, {9, "<1206>"}};
    // The codes are shown one higher only for DTMF (index 2 shows M3). The two-tone and five-tone
    // numbers appear as stored. Signalling 0 and the unknown 9 both show word 1206.
    c.DTMFCode = 2;
    c.Tone2Code = 5;
    c.Tone5Code = 7;
    for (auto [signalling, text] : cases) {
        c.Signalling = static_cast<int16_t>(signalling);
        EXPECT_EQ(Cells(c)[9], text);
    }
}

TEST_F(ChannelCells, AStoredFrequencyThatIsNotANumber) {
    // A stored frequency with a letter still gives a cell, "144", and adds exactly one NotNumeric
    // notice.
    c.RxFre.Set("0145X0000");
    auto cells = Cells(c);
    EXPECT_EQ(cells[0], "144");
    EXPECT_EQ(notices, (FreNotices{{FreNotice::Kind::NotNumeric}}));
}

}  // namespace
}  // namespace tevra
