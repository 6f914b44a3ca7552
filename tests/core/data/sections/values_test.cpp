/*
 * Tests the value helpers behind the channel editor. These parse decimal text into fixed-point
 * fine units with ten decimals, round and format it, and convert the nine-character stored
 * frequency text to and from four BCD bytes. They also align frequencies to the band's raster, fit
 * them into the band limits with notices, and look up texts for CTCSS, DCS, steps, bandwidth, DTMF
 * digits and combo lists. Band(code) builds a ProcessState through SetBandCode, and band-dependent
 * helpers then take their limits from it.
 */
#include "core/data/sections/values.h"

#include <gtest/gtest.h>

#include "core/data/sections/band.h"

namespace tevra {
namespace {

// Builds a state whose receive and transmit limits come from the given band code.
ProcessState Band(int code) {
    ProcessState st;
    SetBandCode(st, code);
    return st;
}

struct TextCase {
    std::string in;
    std::string out;
};

TEST(NumberTexts, ParseIsExactToTenDecimals) {
    // Values are scaled by 10^10: "145.0031" becomes 1450031000000. Digits past the tenth decimal
    // are cut, not rounded, so "1.000000000019" stays 1. Surrounding spaces, one sign and a
    // leading dot are accepted.
    EXPECT_EQ(ParseFine("145.0031"), 1450031000000LL);
    EXPECT_EQ(ParseFine(" -0.5 "), -5000000000LL);
    EXPECT_EQ(ParseFine("+7"), 70000000000LL);
    EXPECT_EQ(ParseFine(".25"), 2500000000LL);
    EXPECT_EQ(ParseFine("1.000000000019"), 10000000000LL);  // past the tenth decimal
    for (const char* bad : {"", " ", ".", "-", "1e5", "1.2.3", "12a", "0x10", "1,5", "+-1"})
        EXPECT_FALSE(ParseFine(bad).has_value()) << bad;
    // Absurd magnitudes stay finite and beyond every band.
    auto huge = ParseFine("99999999999999999999999");
    ASSERT_TRUE(huge.has_value());
    EXPECT_GT(*huge, 0);
}

TEST(NumberTexts, RoundingModes) {
    const FreFine half = kFinePerUnit / 2;
    // Half-even sends 2.5 to 2 and 3.5 to 4, mirrored for negatives. Away from zero sends 2.5 to 3
    // and -2.5 to -3, and anything above half rounds up either way.
    EXPECT_EQ(RoundHalfEven(2 * kFinePerUnit + half), 2);
    EXPECT_EQ(RoundHalfEven(3 * kFinePerUnit + half), 4);
    EXPECT_EQ(RoundHalfEven(-(3 * kFinePerUnit + half)), -4);
    EXPECT_EQ(RoundHalfAwayFromZero(2 * kFinePerUnit + half), 3);
    EXPECT_EQ(RoundHalfAwayFromZero(-(2 * kFinePerUnit + half)), -3);
    EXPECT_EQ(RoundHalfEven(2 * kFinePerUnit + half + 1), 3);
}

TEST(NumberTexts, Patterns) {
    // Units are hundred-thousandths, so 14500000 is 145.00000. The receive form pads the integer
    // part to three digits (keeping a fourth) and puts a minus sign in front of the padding. The
    // offset form does not pad, and the plain form drops trailing zeros and the dot.
    EXPECT_EQ(FormatReceive(14500000), "145.00000");
    EXPECT_EQ(FormatReceive(60000), "000.60000");
    EXPECT_EQ(FormatReceive(123456789), "1234.56789");
    EXPECT_EQ(FormatOffset(60000), "0.60000");
    EXPECT_EQ(FormatReceive(2650000), "026.50000");
    EXPECT_EQ(FormatReceive(-20000), "-000.20000");
    EXPECT_EQ(FormatPlain(13600000), "136");
    EXPECT_EQ(FormatPlain(17399750), "173.9975");
    EXPECT_EQ(FormatPlain(50000), "0.5");
}

TEST(StoredFrequency, TextToData) {
    // Stored form: nine zero-padded digits in the same units. 145.000005 is 14500000.5 units and
    // comes out as 014500001. Negatives clamp to 0 and values above nine digits to 999999999,
    // while text that does not parse gives "".
    const TextCase cases[] = {{"145.00000", "014500000"},
                              {"6.25", "000625000"},
                              {"0.60000", "000060000"},
                              {"", ""},
                              {"abc", ""},
                              {"145.000005", "014500001"},
                              {"-1", "000000000"},
                              {"123456789", "999999999"}};
    for (const auto& c : cases) EXPECT_EQ(FreTextToData(c.in), c.out) << c.in;
}

TEST(StoredFrequency, DataToTextShowsBlankAndReceiveForm) {
    FreNotices notices;
    auto st = Band(4);
    // Blank stored values (all F, empty, all NUL) show as blank. A short or space-filled value is
    // padded with zeros on the right, so "0145" shows as 145.00000.
    const TextCase cases[] = {{"FFFFFFFFF", ""},          {"", ""},
                              {std::string(9, '\0'), ""}, {"014500000", "145.00000"},
                              {"000625000", "006.25000"}, {"0145", "145.00000"},
                              {"01450    ", "145.00000"}};
    for (const auto& c : cases) EXPECT_EQ(FreDataToText(c.in, st, notices), c.out) << c.in;
    EXPECT_TRUE(notices.empty());
}

TEST(StoredFrequency, NotNumericGivesTheLowerLimitAndANotice) {
    const FreNotices notNumeric = {{FreNotice::Kind::NotNumeric}};
    // Band 4 starts at 144, band 2 at 136 and band 0x10 at 245, and the lower limit is shown in
    // plain form.
    for (auto [band, expected] : {std::pair{4, "144"}, {2, "136"}, {0x10, "245"}}) {
        FreNotices notices;
        EXPECT_EQ(FreDataToText("01A500000", Band(band), notices), expected);
        EXPECT_EQ(notices, notNumeric);
    }
}

TEST(StoredFrequency, OffsetDataToText) {
    FreNotices notices;
    // A blank offset shows as zero without a notice, while a minus sign, a letter or inner spaces
    // give zero with a NotNumeric notice.
    const TextCase cases[] = {{"FFFFFFFFF", "0.00000"},
                              {"", "0.00000"},
                              {"000060000", "0.60000"},
                              {"001000000", "10.00000"}};
    for (const auto& c : cases) EXPECT_EQ(OffsetDataToText(c.in, notices), c.out) << c.in;
    EXPECT_TRUE(notices.empty());
    for (const char* bad : {"-00060000", "00006000X", "  1 2    "}) {
        notices.clear();
        EXPECT_EQ(OffsetDataToText(bad, notices), "0.00000");
        EXPECT_EQ(notices, (FreNotices{{FreNotice::Kind::NotNumeric}})) << bad;
    }
}

struct BcdCase {
    std::string stored;
    std::array<uint8_t, 4> bytes;
    std::string back;
};

TEST(StoredFrequency, BcdBothWays) {
    // The first eight digits are packed two per byte and the ninth is dropped. On the way back it
    // is rebuilt from the last byte: here 0x62 gives 625 and 0x83 gives 833, while 014500015
    // returns as 014500010. All F or blank maps to FF bytes, and a byte pair that is not decimal
    // reads back as FFFFFFFFF.
    const BcdCase cases[] = {
        {"014500625", {0x01, 0x45, 0x00, 0x62}, "014500625"},
        {"014501000", {0x01, 0x45, 0x01, 0x00}, "014501000"},
        {"014500015", {0x01, 0x45, 0x00, 0x01}, "014500010"},  // the 10 Hz digit is lost
        {"014500833", {0x01, 0x45, 0x00, 0x83}, "014500833"},
        {"014501666", {0x01, 0x45, 0x01, 0x66}, "014501666"},
        {"014500875", {0x01, 0x45, 0x00, 0x87}, "014500875"},
        {"0145", {0x01, 0x45, 0x00, 0x00}, "014500000"},  // "0" appended to 8 digits
        {"FFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF}, "FFFFFFFFF"},
        {"         ", {0xFF, 0xFF, 0xFF, 0xFF}, "FFFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreDataToBcd(c.stored), c.bytes) << c.stored;
        EXPECT_EQ(BcdToFreData(c.bytes), c.back) << c.stored;
    }
    EXPECT_FALSE(FreDataToBcd("01G500000").has_value());
    EXPECT_FALSE(FreDataToBcd("01 500000").has_value());
    const std::array<uint8_t, 4> notDecimal = {0x01, 0x4A, 0x00, 0x00};
    EXPECT_EQ(BcdToFreData(notDecimal), "FFFFFFFFF");
}

TEST(StoredFrequency, HexPairsTakeTheTextAsItStands) {
    // The first eight characters are taken as hex pairs with no padding, so spaces or fewer than
    // eight characters give no bytes.
    EXPECT_EQ(HexPairsToBytes("000060000"), (std::array<uint8_t, 4>{0x00, 0x00, 0x60, 0x00}));
    EXPECT_FALSE(HexPairsToBytes("         ").has_value());
    EXPECT_FALSE(HexPairsToBytes("0006").has_value());
}

struct AlignCase {
    int band;
    std::string in;
    FreUnits out;
};

TEST(Raster, AlignRxFre) {
    // Worked values: band 4 takes 145.0031 to 145.00250 and 145.02499 to 145.02500, and keeps
    // 145.00625 and 145.00833. Band 0x31 takes 430.0049 down to 430.00000 but keeps 430.005.
    const AlignCase cases[] = {
        {4, "145.0031", 14500250},    {4, "145.00625", 14500625},   {4, "145.00833", 14500833},
        {4, "145.01666", 14501666},   {4, "145.02499", 14502500},   {4, "145.00250", 14500250},
        {4, "145.0000049", 14500000}, {0x31, "430.0025", 43000000}, {0x31, "430.00625", 43000625},
        {0x31, "430.0049", 43000000}, {0x31, "430.005", 43000500},  {2, "136.0024", 13600000},
        {0x10, "245.0074", 24500500},
    };
    for (const auto& c : cases) {
        auto st = Band(c.band);
        EXPECT_EQ(AlignRxFre(*ParseFine(c.in), st), c.out) << c.in << " band " << c.band;
    }
}

TEST(Raster, AlignTxFreCountsFromTheTransmitLowerLimit) {
    auto st = Band(0x16);  // Rx from 216, Tx from 222 MHz
    // From the lower limit 222.00000, the input 222.0026 lands on 222.00000. Moving TxLow to
    // 222.00250 makes the same input land there instead.
    EXPECT_EQ(AlignTxFre(*ParseFine("222.0026"), st), 22200000);
    st.TxLow = 22200250;
    EXPECT_EQ(AlignTxFre(*ParseFine("222.0026"), st), 22200250);
}

class FrequencyChecks : public ::testing::Test {
protected:
    void UseBand(int code) { state = Band(code); }
    static FreNotice OutOfBand(FreUnits setTo) { return {FreNotice::Kind::OutOfBand, setTo}; }
    // Band 4 unless a test calls UseBand, and notices collect across all calls in a test.
    ProcessState state = Band(4);
    FreNotices notices;
};

TEST_F(FrequencyChecks, UpperLimitOfBandTwo) {
    UseBand(2);
    EXPECT_EQ(ShowRxFre("173.99750", state, notices), "173.99750");
    EXPECT_TRUE(notices.empty());
    // Above the top of band 2 the value clamps to 173.99750, and the notice carries the value it
    // was set to.
    EXPECT_EQ(ShowRxFre("174.0", state, notices), "173.99750");
    EXPECT_EQ(notices, FreNotices{OutOfBand(17399750)});
}

TEST_F(FrequencyChecks, BelowTheBandGivesTheLowerLimitUnaligned) {
    // 143.9999999 is below 144, so the limit 14400000 is returned as it is, with outOfBand set,
    // and is not aligned.
    EXPECT_EQ(FitRxFre(*ParseFine("143.9999999"), state).value, 14400000);
    EXPECT_TRUE(FitRxFre(*ParseFine("143.9999999"), state).outOfBand);
    UseBand(0x16);
    EXPECT_EQ(ShowTxFre("221", state, notices), "222.00000");
    EXPECT_EQ(ShowTxFre("230", state, notices), "224.99500");
    EXPECT_EQ(notices, (FreNotices{OutOfBand(22200000), OutOfBand(22499500)}));
}

TEST_F(FrequencyChecks, ShowRxFreAndShowTxFre) {
    EXPECT_EQ(ShowRxFre("145.0031", state, notices), "145.00250");
    EXPECT_TRUE(notices.empty());
    // No number at all takes the lower limit, as out of band.
    EXPECT_EQ(ShowRxFre("abc", state, notices), "144.00000");
    EXPECT_EQ(ShowRxFre("", state, notices), "144.00000");
    EXPECT_EQ(notices, (FreNotices{OutOfBand(14400000), OutOfBand(14400000)}));
    UseBand(0x16);
    EXPECT_EQ(ShowTxFre("x", state, notices), "222.00000");
    EXPECT_EQ(ShowTxFre("999999999999999999", state, notices), "224.99500");
}

TEST_F(FrequencyChecks, GetOffsetFre) {
    // The third argument picks the direction: 2 adds the offset to the receive frequency and 1
    // subtracts it. 145.5 + 0.6 passes the top limit 145.9975, so the offset shrinks to 0.4975.
    // 145 - 5 passes the lower limit 144, so it becomes 1. With 0 the offset stays 0.6. An
    // unreadable offset or an empty receive frequency gives zero.
    EXPECT_EQ(GetOffsetFre("0.60000", "145.00000", 2, state, notices), "000.60000");
    EXPECT_EQ(GetOffsetFre("0.60000", "145.00000", 1, state, notices), "000.60000");
    EXPECT_TRUE(notices.empty());
    // Pushed above the transmit band: receive + offset becomes the upper limit.
    EXPECT_EQ(GetOffsetFre("0.60000", "145.50000", 2, state, notices), "000.49750");
    EXPECT_EQ(GetOffsetFre("5", "145.00000", 1, state, notices), "001.00000");
    EXPECT_EQ(notices, (FreNotices{OutOfBand(14599750), OutOfBand(14400000)}));
    EXPECT_EQ(GetOffsetFre("0.6", "145.00000", 0, state, notices), "000.60000");
    EXPECT_EQ(GetOffsetFre("abc", "145.00000", 2, state, notices), "000.00000");
    EXPECT_EQ(GetOffsetFre("0.6", "", 2, state, notices), "000.00000");
}

TEST(ValueLists, Ctcss) {
    // There are 51 tones, indexed from 0; any index outside 0 to 50 gives an empty text.
    EXPECT_EQ(kCtcssTexts.size(), 51u);
    EXPECT_EQ(CtcssText(0), "62.5");
    EXPECT_EQ(CtcssText(20), "127.3");
    EXPECT_EQ(CtcssText(50), "254.1");
    for (int bad : {-1, 51, 255, 32767}) EXPECT_EQ(CtcssText(bad), "") << bad;
}

// The whole table, index by index.
TEST(ValueLists, EveryCtcssTone) {
    const std::string_view expected =
        "62.5 67.0 69.3 71.9 74.4 77.0 79.7 82.5 85.4 88.5 91.5 94.8 97.4 100.0 103.5 107.2 "
        "110.9 114.8 118.8 123.0 127.3 131.8 136.5 141.3 146.2 151.4 156.7 159.8 162.2 165.5 "
        "167.9 171.3 173.8 177.3 179.9 183.5 186.2 189.9 192.8 196.6 199.5 203.5 206.5 210.7 "
        "218.1 225.7 229.1 233.6 241.8 250.3 254.1";
    std::string joined;
    for (int i = 0; i < kCtcssCount; ++i) joined += std::string(CtcssText(i)) + " ";
    joined.pop_back();
    EXPECT_EQ(joined, expected);
}

TEST(ValueLists, DcsCodeNumbersAreOctal) {
    // The number is shown as three octal digits: 19 is 023 and 511 is 777. Anything outside 0 to
    // 511 shows 000.
    const std::pair<int, const char*> cases[] = {{0, "000"},   {19, "023"},  {492, "754"},
                                                 {511, "777"}, {512, "000"}, {-1, "000"}};
    for (auto [code, text] : cases) EXPECT_EQ(DcsText(code), text) << code;
}

TEST(ValueLists, StepsByBand) {
    // Bands 2 to 7 have ten steps starting at 2.5K. Every other code, unknown ones included, has
    // nine from 5K to 50K, and an index past the end gives "".
    for (int band = 2; band <= 7; ++band) {
        EXPECT_EQ(StepList(band).size(), 10u);
        EXPECT_EQ(StepText(band, 0), "2.5K");
    }
    for (int band : {0, 1, 8, 0x10, 0x31, 0x37, -1}) {
        EXPECT_EQ(StepList(band).size(), 9u) << band;
        EXPECT_EQ(StepText(band, 0), "5K");
        EXPECT_EQ(StepText(band, 8), "50K");
        EXPECT_EQ(StepText(band, 9), "");
    }
    EXPECT_EQ(StepText(4, 9), "50K");
    EXPECT_EQ(StepText(4, -1), "");
    EXPECT_EQ(StepText(4, 255), "");
}

TEST(ValueLists, BandWidthTexts) {
    EXPECT_EQ(kBandWidthEditorTexts[2], "12.5KHz");
    // The list text for 2 and 3 is the same "12.5K", and an unknown value also gives it.
    const std::pair<int, const char*> cases[] = {
        {0, "25K"}, {1, "20K"}, {2, "12.5K"}, {3, "12.5K"}, {-1, "12.5K"}};
    for (auto [bw, text] : cases) EXPECT_EQ(BandWidthListText(bw), text);
}

TEST(DtmfDigits, StarAndHash) {
    // The stored digits E and F show as * and #, and the mapping works both ways.
    EXPECT_EQ(DTMFCodeToShow("1A2E"), "1A2*");
    EXPECT_EQ(DTMFShowToCode("1A2*"), "1A2E");
    EXPECT_EQ(DTMFCodeToShow("F0"), "#0");
    EXPECT_EQ(DTMFShowToCode("#0"), "F0");
}

TEST(SmallHelpers, GetFileName) {
    // The name is what follows the last / or \, so a path ending in a separator gives "".
    const TextCase cases[] = {{"C:\\radio\\bench1.dat", "bench1.dat"},
                              {"bench1.dat", "bench1.dat"},
                              {"/tmp/x/new.dat", "new.dat"},
                              {"C:\\dir\\", ""},
                              {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(GetFileName(c.in), c.out) << c.in;
}

TEST(SmallHelpers, ComboLists) {
    std::vector<std::string> list;
    // On an empty list the default index comes back. Adding a text already present changes
    // nothing, a text not found gives 0, and an empty text gives the default.
    EXPECT_EQ(GetComboIndex(list, "a", 7), 7);
    AddComboItem(list, "a");
    AddComboItem(list, "b");
    AddComboItem(list, "a");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetComboIndex(list, "b", 7), 1);
    EXPECT_EQ(GetComboIndex(list, "z", 7), 0);
    EXPECT_EQ(GetComboIndex(list, "", 7), 7);
    // An index outside the list falls back to the default index: 2 on two items gives "a" (default
    // 0) and -1 gives "b" (default 1). When the default is also outside the list the result is "".
    EXPECT_EQ(GetComboText(list, 1, 0), "b");
    EXPECT_EQ(GetComboText(list, 2, 0), "a");
    EXPECT_EQ(GetComboText(list, -1, 1), "b");
    EXPECT_EQ(GetComboText(list, 5, 9), "");
}

TEST(SmallHelpers, GetNumOrDefault) {
    // Decimals round half to even (12.5 to 12, 13.5 to 14). Values outside the 32-bit range give
    // the default, while both ends of the range are kept.
    const std::pair<const char*, int32_t> cases[] = {{"12", 12},
                                                     {"", -9},
                                                     {"x", -9},
                                                     {"12.5", 12},
                                                     {"13.5", 14},
                                                     {"-3", -3},
                                                     {"2147483647", 2147483647},
                                                     {"2147483648", -9},
                                                     {"-2147483648", -2147483647 - 1},
                                                     {"99999999999999", -9}};
    for (auto [text, value] : cases) EXPECT_EQ(GetNumOrDefault(text, -9), value) << text;
}

}  // namespace
}  // namespace tevra
