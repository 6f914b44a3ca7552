/*
 * Checks the band table. BandStringOfCode maps each listed code to its receive and transmit range
 * text and every other code to one fallback text. BandCodeOfListIndex and BandListIndexOfCode
 * convert between list positions and codes. SetBandCode stores a code with its text and parses the
 * limits into ProcessState. ParseBandLimits is also called directly on edited text, to show that
 * it updates only the ranges it can read.
 */
#include "core/data/sections/band.h"

#include <gtest/gtest.h>

#include "core/data/sections/values.h"

namespace tevra {
namespace {

// The text every code outside the table falls back to; code 0x30 carries the same text, so it
// appears in both tests.
constexpr std::string_view kRest = "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)";

// Every code of the band table.
TEST(BandStrings, ListedCodes) {
    // Codes run in four groups of eight, 0x00 to 0x07, 0x10 to 0x17, 0x20 to 0x27 and 0x30 to
    // 0x37, and each must give exactly this text.
    const std::pair<int, std::string_view> cases[] = {
        {0x00, "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)"},
        {0x01, "Rx(66 - 87.9950 MHz) Tx(66 - 87.9950 MHz)"},
        {0x02, "Rx(136 - 173.99750 MHz) Tx(144 - 145.99750 MHz)"},
        {0x03, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
        {0x04, "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)"},
        {0x05, "Rx(136 - 173.99750 MHz) Tx(144 - 147.99750 MHz)"},
        {0x06, "Rx(144 - 147.99750 MHz) Tx(144 - 147.99750 MHz)"},
        {0x07, "Rx(136 - 173.99750 MHz) Tx(136 - 173.99750 MHz)"},
        {0x10, "Rx(245 - 245.9875 MHz) Tx(245 - 245.9875 MHz)"},
        {0x11, "Rx(220 - 259.9950 MHz) Tx(220 - 259.9950 MHz)"},
        {0x12, "Rx(200 - 229.9950 MHz) Tx(200 - 229.9950 MHz)"},
        {0x13, "Rx(230 - 249.9950 MHz) Tx(230 - 249.9950 MHz)"},
        {0x14, "Rx(200 - 299.9950 MHz) Tx(200 - 299.9950 MHz)"},
        {0x15, "Rx(220 - 279.9950 MHz) Tx(220 - 279.9950 MHz)"},
        {0x16, "Rx(216 - 279.9950 MHz) Tx(222 - 224.9950 MHz)"},
        {0x17, "Rx(216 - 279.9950 MHz) Tx(220 - 259.9950 MHz)"},
        {0x20, "Rx(340 - 399.9950 MHz) Tx(340 - 399.9950 MHz)"},
        {0x21, "Rx(300 - 349.9950 MHz) Tx(300 - 349.9950 MHz)"},
        {0x22, "Rx(350 - 389.9950 MHz) Tx(350 - 389.9950 MHz)"},
        {0x23, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
        {0x24, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
        {0x25, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
        {0x26, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
        {0x27, "Rx(300 - 399.9950 MHz) Tx(300 - 399.9950 MHz)"},
        {0x31, "Rx(400 - 489.9950 MHz) Tx(400 - 489.9950 MHz)"},
        {0x32, "Rx(430 - 439.9950 MHz) Tx(430 - 439.9950 MHz)"},
        {0x33, "Rx(420 - 449.9950 MHz) Tx(420 - 449.9950 MHz)"},
        {0x34, "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)"},
        {0x35, "Rx(440 - 511.9950 MHz) Tx(440 - 511.9950 MHz)"},
        {0x36, "Rx(410 - 429.9950 MHz) Tx(410 - 429.9950 MHz)"},
        {0x37, "Rx(400 - 429.9950 MHz) Tx(400 - 429.9950 MHz)"},
        {0x30, "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)"},
    };
    for (auto [code, text] : cases) EXPECT_EQ(BandStringOfCode(code), text) << code;
}

TEST(BandStrings, UnlistedCodesGiveTheFourHundredBand) {
    // Gaps inside the groups (0x08, 0x18), codes past the table (0x40, 0xFF) and values outside a
    // byte (-1, 32767) all fall back to the same text.
    for (int code : {0x30, 0x08, 0x18, 0x28, 0x38, 0x0F, 0x40, 0xFF, -1, 32767})
        EXPECT_EQ(BandStringOfCode(code), kRest) << code;
}

TEST(BandList, IndexAndCode) {
    // List positions step through the groups eight at a time, so index 14 is the seventh code of
    // the second group, 0x16; positions -1 and 32 give code 0x00.
    const std::pair<int, int> indexToCode[] = {{0, 0x00},  {7, 0x07},  {8, 0x10},
                                               {14, 0x16}, {23, 0x27}, {24, 0x30},
                                               {31, 0x37}, {-1, 0x00}, {32, 0x00}};
    for (auto [index, code] : indexToCode) EXPECT_EQ(BandCodeOfListIndex(index), code) << index;
    // 0x0A is not in the table yet is expected to give 10; codes beyond the last group and
    // negative codes give 0.
    const std::pair<int, int> codeToIndex[] = {{0x16, 14}, {0x30, 24}, {0x0A, 10}, {0x37, 31},
                                               {0x40, 0},  {0x3F, 0},  {-5, 0}};
    for (auto [code, index] : codeToIndex) EXPECT_EQ(BandListIndexOfCode(code), index) << code;
    // Every list position must survive the trip to a code and back unchanged.
    for (int l = 0; l < kBandListSize; ++l)
        EXPECT_EQ(BandListIndexOfCode(BandCodeOfListIndex(l)), l);
}

TEST(BandLimits, ParsedFromTheBandString) {
    ProcessState st;
    SetBandCode(st, 0x16);
    EXPECT_EQ(st.BandCode, 0x16);
    EXPECT_EQ(st.BandText, BandStringOfCode(0x16));
    // Limits are stored in units of 10 Hz: 216 MHz becomes 21600000 and 279.9950 MHz becomes
    // 27999500.
    EXPECT_EQ(st.RxLow, 21600000);
    EXPECT_EQ(st.RxHigh, 27999500);
    EXPECT_EQ(st.TxLow, 22200000);
    EXPECT_EQ(st.TxHigh, 22499500);
    // Code 2 checks a five-decimal figure, 173.99750 MHz giving 17399750, and a transmit range
    // narrower than its receive range.
    SetBandCode(st, 2);
    EXPECT_EQ(st.RxHigh, 17399750);
    EXPECT_EQ(st.TxHigh, 14599750);
}

TEST(BandLimits, EveryBandStringParses) {
    for (int l = 0; l < kBandListSize; ++l) {
        ProcessState st;
        // Starting from -1 shows that each band string sets all four limits itself rather than
        // leaving earlier values.
        st.RxLow = st.RxHigh = st.TxLow = st.TxHigh = -1;
        SetBandCode(st, BandCodeOfListIndex(l));
        EXPECT_GT(st.RxLow, 0) << l;
        EXPECT_LT(st.RxLow, st.RxHigh) << l;
        EXPECT_GT(st.TxLow, 0) << l;
        EXPECT_LT(st.TxLow, st.TxHigh) << l;
        // The first two digits of the formatted transmit high limit must match the text after the
        // last " - ", which is that same figure: "22" from "224.9950" for code 0x16.
        EXPECT_EQ(FormatPlain(st.TxHigh).substr(0, 2),
                  std::string(st.BandText.substr(st.BandText.rfind(" - ") + 3, 2)));
    }
}

TEST(BandLimits, AStringThatCannotBeReadKeepsThoseLimits) {
    ProcessState st;
    // Code 4 sets every limit to the 144 to 145.99750 MHz range, which the unreadable strings must
    // leave alone.
    SetBandCode(st, 4);
    // The cases cover empty text, cut-off text, letters, an eleven-digit number and a negative
    // number.
    for (const char* text : {"", "Rx(", "Rx(144) Tx(", "Rx(abc - def MHz) Tx(1 - 2)",
                             "Rx(99999999999 - 1 MHz)", "Rx(-5 - 1 MHz)", "garbage"}) {
        st.BandText = text;
        ParseBandLimits(st);
        EXPECT_EQ(st.RxLow, 14400000) << text;
        EXPECT_EQ(st.RxHigh, 14599750) << text;
        EXPECT_EQ(st.TxLow, 14400000) << text;
    }
    // Text with only a receive range updates the receive limits, 200.5 MHz giving 20050000, and
    // keeps the transmit limits from code 4.
    st.BandText = "Rx(100 - 200.5 MHz)";
    ParseBandLimits(st);
    EXPECT_EQ(st.RxLow, 10000000);
    EXPECT_EQ(st.RxHigh, 20050000);
    EXPECT_EQ(st.TxHigh, 14599750);
}

}  // namespace
}  // namespace tevra
