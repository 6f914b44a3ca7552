/*
 * Tests the 5-Tone section: the repeat-tone rule for codes, recognising ANI codes, writing
 * settings and code records into the comm image, reading them back, the packed file form and what
 * happens on bad input. Each fixture test starts from an image prepared by FillCommData and a
 * working record reset by Set5ToneDefaults. SetCommDataBy5Tone writes ws.working.radio.Tone5 into
 * ws.image and returns std::nullopt on success or an error text, stopping where it failed;
 * Set5ToneByCommData reads the image back into the working record. Expectations pin exact
 * addresses: settings from 0x320, PTT IDs at 0x360 and 0x370, the in-use bitmap at 0x390,
 * information codes from 0x500 and 32-byte call code records from 0xD00.
 */
#include "core/data/sections/tone5.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "case_names.h"
#include "core/data/comm_data.h"
#include "core/data/export_marks.h"
#include "core/data/passes.h"
#include "core/data/radio_data.h"
#include "core/data/sections/tone2.h"
#include "core/data/workspace.h"
#include "core/editors/tone5_standards.h"

namespace tevra {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies n bytes starting at from; the caller must keep from + n within the image, as nothing here
// checks it.
Bytes ImageBytes(const CommData& image, std::size_t from, std::size_t n) {
    return Bytes(image.bytes.begin() + static_cast<long>(from),
                 image.bytes.begin() + static_cast<long>(from + n));
}
Bytes ImageBytes(const Workspace& ws, std::size_t from, std::size_t n) {
    return ImageBytes(ws.image, from, n);
}

struct Tone5Fixture : ::testing::Test {
    Tone5Fixture() {
        FillCommData(ws.image);
        Set5ToneDefaults(ws.working.radio);
    }
    Tone5Data& tone() { return ws.working.radio.Tone5; }
    // Sets text and length together so they agree; tests that want them to disagree set the two
    // fields separately.
    void SetCode(Tone5CodeRecord& c, const std::string& code) {
        c.Code.Set(code);
        c.CodeLength = static_cast<uint8_t>(code.size());
    }
    Workspace ws;
};

// ---- The repeat rule and the code forms ----

struct RepeatCase {
    // code is the input, previous the digit sent just before it (it decides whether the first
    // digit counts as a repeat), encoded the expected result.
    const char* code;
    const char* previous;
    const char* encoded;
};

// Lets gtest name a failing case by its input instead of printing raw bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << '"' << c.code << "\" after " << c.previous;
}

class RepeatEncodeCases : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatEncodeCases, Encodes) {
    EXPECT_EQ(RepeatEncode(GetParam().code, GetParam().previous), GetParam().encoded);
}

// A digit equal to the one before it goes out as E, and a digit after an E is compared with the E,
// not the digit: "111" gives 1, E, then 1 again, so "1E1". Trailing spaces are dropped, so "11   "
// gives "1E".
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatEncodeCases,
    ::testing::Values(RepeatCase{"111", "X", "1E1"}, RepeatCase{"1121", "X", "1E21"},
                      RepeatCase{"12345", "X", "12345"}, RepeatCase{"", "X", ""},
                      RepeatCase{"11   ", "X", "1E"},
                      // A preceding digit counts for the first digit only.
                      RepeatCase{"11", "1", "E1"}, RepeatCase{"23", "1", "23"},
                      // The message of a data call (from position 9) is sent as it is.
                      RepeatCase{"E112345E4142", "X", "E1E2345E4142"},
                      RepeatCase{"E112345E4444", "X", "E1E2345E4444"},
                      RepeatCase{"E611234", "X", "E61E234"},
                      // Not a data call: repeats are encoded all along.
                      RepeatCase{"E212345E4444", "X", "E212345E4E4E"}),
    testing::CaseNames());

// The view holds five bytes with a NUL at index 2; the result "1E" shows that nothing after the
// NUL is encoded.
TEST(RepeatEncode, StopsAtTheFirstNul) {
    EXPECT_EQ(RepeatEncode(std::string_view("11\0 1", 5), "X"), "1E");
}

// In the 11-character form the sixth character ("A" after "1234A") and the first own digit pass
// unchanged, then the rule resumes, so "11234" becomes "1E234". Plain RepeatEncode turns that
// second A into E. The 10-character cases show the rule running straight through, so "555555"
// after "1234" becomes "5E5E5E".
TEST(RepeatEncodeAni, SeparatorAndFirstOwnDigitGoUnchanged) {
    EXPECT_EQ(RepeatEncodeAni("1234AA11234"), "1234AA1E234");
    EXPECT_EQ(RepeatEncode("1234AA11234", "X"), "1234AE1E234");
    EXPECT_EQ(RepeatEncodeAni("9876512345"), "9876512345");
    EXPECT_EQ(RepeatEncodeAni("1234555555"), "12345E5E5E");
    // No data-call exception here.
    EXPECT_EQ(RepeatEncodeAni("E1123455555"), "E1E2345E5E5");
}

struct AniCase {
    // code is the candidate, selfId the radio's own ID to match against, ani whether IsAniCode
    // should accept the pair.
    const char* code;
    const char* selfId;
    bool ani;
};

void PrintTo(const AniCase& c, std::ostream* os) {
    *os << '"' << c.code << "\" self ID \"" << c.selfId << '"';
}

class IsAniCodeCases : public ::testing::TestWithParam<AniCase> {};

TEST_P(IsAniCodeCases, TruthTable) {
    EXPECT_EQ(IsAniCode(GetParam().code, GetParam().selfId), GetParam().ani)
        << GetParam().code << " / " << GetParam().selfId;
}

// The rows accept five leading digits followed by the self ID, with an optional uppercase D or F
// between them. With an empty self ID the text "SelfID" takes its place. A lowercase d, another
// digit, four leading digits, an E1 prefix or a wrong self ID all fail. "987651E234" matches
// "11234" in its repeat-encoded form, and trailing spaces on either side are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, IsAniCodeCases,
    ::testing::Values(AniCase{"123456789", "12345", false}, AniCase{"123412345", "12345", false},
                      AniCase{"98765SelfID", "", true}, AniCase{"98765DSelfID", "", true},
                      AniCase{"987651SelfID", "", false}, AniCase{"9876SelfID", "", false},
                      AniCase{"9876512345", "12345", true}, AniCase{"98765D12345", "12345", true},
                      AniCase{"98765F12345", "12345", true}, AniCase{"98765112345", "12345", false},
                      AniCase{"98765d12345", "12345", false}, AniCase{"987651E234", "11234", true},
                      AniCase{"9876511234", "11234", true}, AniCase{"9876512345", "1234", false},
                      AniCase{"9876554321", "12345", false},
                      AniCase{"E198765D12345", "12345", false},
                      AniCase{"98765D12345   ", "12345  ", true}),
    testing::CaseNames());

// With self ID "11234" the code counts as ANI and keeps its separator. With "99999" it is not, so
// the plain repeat rule also turns the second A into E.
TEST(EncodeCode, AniCodesKeepTheirSeparator) {
    EXPECT_EQ(EncodeCode("1234AA11234", "11234"), "1234AA1E234");
    EXPECT_EQ(EncodeCode("1234AA11234", "99999"), "1234AE1E234");
    EXPECT_EQ(EncodeCode("9876512345", "12345"), "9876512345");
    EXPECT_EQ(EncodeCode("111", "12345"), "1E1");
}

// Arguments are a 1-based start and a count. Each E takes the character before it, including one
// just before the window: from position 3 of "E1E2345E4142" the E becomes 1, giving "12345". A
// leading E with nothing before it stays E. A start of 0 or past the end, or a negative count,
// gives an empty result.
TEST(Mid5ToneNoE, UndoesTheRepeatTone) {
    EXPECT_EQ(Mid5ToneNoE("1E2E3A54321", 1, 5), "11223");
    EXPECT_EQ(Mid5ToneNoE("E1E2345E4142", 3, 5), "12345");
    EXPECT_EQ(Mid5ToneNoE("123", 2, 5), "23");
    EXPECT_EQ(Mid5ToneNoE("E12", 1, 2), "E1");
    EXPECT_EQ(Mid5ToneNoE("123", 4, 2), "");
    EXPECT_EQ(Mid5ToneNoE("123", 0, 2), "");
    EXPECT_EQ(Mid5ToneNoE("123", 1, -1), "");
}

// ---- Defaults and the image ----

TEST_F(Tone5Fixture, DefaultsEncodeAsTheRadioExpects) {
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    // The 13 bitmap bytes at 0x390 stay 0xFF because every default code is unused. Each of the 100
    // records gets length 0 at +2 and tone period 7 at +3.
    EXPECT_EQ(ImageBytes(ws, 0x320, 20),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00,
                     0x14, 0x14, 0x0A, 0x00, 0x14, 0x00, 0x0D, 0x00, 0x14, 0x02}));
    EXPECT_EQ(ImageBytes(ws, 0x390, 13), Bytes(13, 0xFF));
    for (std::size_t n = 0; n < 100; ++n) {
        EXPECT_EQ(ws.image[0xD00 + 32 * n + 2], 0) << n;
        EXPECT_EQ(ws.image[0xD00 + 32 * n + 3], 7) << n;
    }
}

// Many settings are 0 by default, so a swap of two addresses would go
// unnoticed: here every setting holds a value of its own.
void DistinctSettings(RadioData& radio) {
    // Image order from 0x320: Spare0, DecodeResponse, Standard, SelfIdLength, TonePeriod, five
    // self-ID digit values, Time1 to Time3, Duration4, FirstDigitDelay, SideTone, AniSeparator,
    // PauseDigit, PauseTime, and DecodeTime at 0x333.
    Tone5Data& t = radio.Tone5;
    t.Spare0 = 0x11;
    t.DecodeResponse = 0x12;
    t.Standard = 0x0D;
    t.SelfIdLength = 5;
    t.TonePeriod = 0x0A;
    // Goes to the image as the digit values 01 03 05 07 09 at 0x325 to 0x329.
    t.SelfId.Set("13579");
    t.Time1 = 0x21;
    t.Time2 = 0x22;
    t.Time3 = 0x23;
    t.Duration4 = 0x24;
    t.FirstDigitDelay = 0x25;
    t.SideTone = 0x01;
    t.AniSeparator = 0x0F;
    t.PauseDigit = 0x0B;
    t.PauseTime = 0x29;
    radio.OptionTail[0] = 0x2A;  // DecodeTime
}

TEST_F(Tone5Fixture, EverySettingGoesToItsOwnAddress) {
    DistinctSettings(ws.working.radio);
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x320, 20),
              (Bytes{0x11, 0x12, 0x0D, 0x05, 0x0A, 0x01, 0x03, 0x05, 0x07, 0x09,
                     0x21, 0x22, 0x23, 0x24, 0x25, 0x01, 0x0F, 0x0B, 0x29, 0x2A}));
}

TEST_F(Tone5Fixture, EverySettingIsReadFromItsOwnAddress) {
    // Each of the 20 setting bytes gets its own value 0x40 + offset, so a field read from the
    // wrong address shows up as a wrong value.
    for (std::size_t i = 0; i < 20; ++i) ws.image[0x320 + i] = static_cast<uint8_t>(0x40 + i);
    // Overrides 0x43 so that only three digit values, 7, 8 and 9, are taken as the self ID.
    ws.image[0x323] = 3;  // SelfIdLength
    for (std::size_t i = 0; i < 3; ++i) ws.image[0x325 + i] = static_cast<uint8_t>(7 + i);
    Set5ToneByCommData(ws);
    const Tone5Data& t = tone();
    const std::pair<int, int> fields[] = {{t.Spare0, 0x40},
                                          {t.DecodeResponse, 0x41},
                                          {t.Standard, 0x42},
                                          {t.SelfIdLength, 3},
                                          {t.TonePeriod, 0x44},
                                          {t.Time1, 0x4A},
                                          {t.Time2, 0x4B},
                                          {t.Time3, 0x4C},
                                          {t.Duration4, 0x4D},
                                          {t.FirstDigitDelay, 0x4E},
                                          {t.SideTone, 0x4F},
                                          {t.AniSeparator, 0x50},
                                          {t.PauseDigit, 0x51},
                                          {t.PauseTime, 0x52},
                                          {ws.working.radio.OptionTail[0], 0x53}};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(fields[i].first, fields[i].second) << "field " << i;
    // Three digits are read, then a NUL ends the text, and spaces pad it to its six places.
    EXPECT_EQ(t.SelfId.Raw(), std::string("789\0  ", 6));
}

// The file order differs from the image. It has the self ID as six characters of text at bytes 5
// to 10, Duration4 before Time1, and FirstDigitDelay, PauseTime, PauseDigit, SideTone and
// AniSeparator as 16-bit little-endian pairs from byte 15.
TEST(Tone5Packed, EverySettingHasItsOwnFilePlace) {
    RadioData radio;
    Set5ToneDefaults(radio);
    DistinctSettings(radio);
    ByteWriter w;
    Pack(w, radio.Tone5);
    const Bytes& b = w.Data();
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 25),
              (Bytes{0x11, 0x12, 0x0D, 0x05, 0x0A, '1',  '3',  '5',  '7',  '9',  ' ',  0x24, 0x21,
                     0x22, 0x23, 0x25, 0x00, 0x29, 0x00, 0x0B, 0x00, 0x01, 0x00, 0x0F, 0x00}));
}

// Defaults set DecodeTime (OptionTail[0]) to 2 and AniSeparator to 13, and blank the codes. Names
// and the PTT-ID length stay as they were.
TEST(Tone5Defaults, SetDecodeTimeAndLeaveNamesAndPttIds) {
    RadioData radio;
    radio.Tone5.Codes[3].Name.Set("KEEP");
    radio.Tone5.InfoCodes[2].Name.Set("INFO");
    radio.Tone5.PttIdBegin.CodeLength = 9;
    Set5ToneDefaults(radio);
    EXPECT_EQ(radio.OptionTail[0], 2);
    EXPECT_EQ(radio.Tone5.Codes[3].Name.Value(), "KEEP");
    EXPECT_EQ(radio.Tone5.InfoCodes[2].Name.Value(), "INFO");
    EXPECT_EQ(radio.Tone5.PttIdBegin.CodeLength, 9);
    EXPECT_EQ(radio.Tone5.SelfId.Raw(), std::string("\0     ", 6));
    EXPECT_EQ(radio.Tone5.InfoCodes[0].Code.Raw(), std::string("\0           ", 12));
    EXPECT_EQ(radio.Tone5.Codes[99].Code.Raw(), std::string(40, ' '));
    EXPECT_EQ(radio.Tone5.Codes[99].Empty, 1);
    EXPECT_EQ(radio.Tone5.AniSeparator, 13);
}

// A call record holds a 0 at +0, Standard at +1, the length at +2 and the tone period at +3. From
// +4 come the digits two per byte, so "12345" becomes 0x12 0x34 0x5E, with E filling the odd half.
// The name sits at +24 and is padded with spaces, with 0x00 at +31. Bit 4 of 0x390 is cleared for
// code 4, giving 0xEF.
TEST_F(Tone5Fixture, CallCodeDigitsGoTwoPerByte) {
    SetCode(tone().Codes[4], "12345");
    tone().Codes[4].Empty = 0;
    tone().Codes[4].Standard = 6;
    tone().Codes[4].Name.Set("AB");
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    const std::size_t at = 0xD00 + 32 * 4;
    EXPECT_EQ(ImageBytes(ws, at, 7), (Bytes{0x00, 0x06, 0x05, 0x07, 0x12, 0x34, 0x5E}));
    EXPECT_EQ(ImageBytes(ws, at + 24, 8), (Bytes{'A', 'B', ' ', ' ', ' ', ' ', ' ', 0x00}));
    EXPECT_EQ(ws.image[0x390], 0xEF);
}

TEST_F(Tone5Fixture, CodeShorterThanItsLengthIsFilledWithRepeatTones) {
    // With length 5 but only "12" given, the three missing digits go out as E: 0x12 0xEE 0xEE.
    tone().Codes[0].Code.Set("12");
    tone().Codes[0].CodeLength = 5;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0xD04, 3), (Bytes{0x12, 0xEE, 0xEE}));
}

TEST_F(Tone5Fixture, PttIdBeginOfTwentyFourDigitsFillsItsShortRecord) {
    // 0xAA marks every byte the encoder must leave alone.
    ws.image.Fill(0x360, 0x37F, 0xAA);
    SetCode(tone().PttIdBegin, "0123456789ABCDEF01234567");
    // A tone period of 0 goes out as 7 at 0x363.
    tone().PttIdBegin.TonePeriod = 0;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x361, 3), (Bytes{0x00, 24, 7}));
    EXPECT_EQ(ImageBytes(ws, 0x364, 12),
              (Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}));
    EXPECT_EQ(ws.image[0x360], 0xAA);  // +0 is not written
    EXPECT_EQ(ws.image[0x370], 0xAA);
    EXPECT_EQ(ImageBytes(ws, 0x374, 12), Bytes(12, 0xAA));  // the end code is empty
}

TEST_F(Tone5Fixture, DamagedLengthsStayInsideTheirRecords) {
    // A length larger than the record's room (read from a damaged image, say)
    // must not spill into the next record or the 2-Tone bitmap.
    tone().PttIdEnd.Code.Set(std::string(40, '1'));
    tone().PttIdEnd.CodeLength = 40;
    tone().InfoCodes[7].Code.Set("123456789ABC");
    tone().InfoCodes[7].CodeLength = 200;
    tone().Codes[99].CodeLength = 255;
    tone().Codes[99].Empty = 0;
    // The copy of the image lets the test check that the neighbouring bytes keep their old values.
    const CommData before = ws.image;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x380, 16), ImageBytes(before, 0x380, 16));
    EXPECT_EQ(ws.image[0x372], 24);
    // Information code 7 sits at 0x500 + 32 * 7 = 0x5E0, so 0x5E2 holds its length, cut from 200
    // to 13.
    EXPECT_EQ(ws.image[0x5E2], 13);
    EXPECT_EQ(ws.image[0x5F0], 0x00);  // the name (never set) starts at +16
    // Code 99 sits at 0xD00 + 32 * 99 = 0x1960, so its length at 0x1962 is cut from 255 to 40.
    EXPECT_EQ(ws.image[0x1962], 40);
    for (std::size_t a = 0x600; a < 0x610; ++a) EXPECT_EQ(ws.image[a], before[a]);
    for (std::size_t a = 0x1980; a < 0x1990; ++a) EXPECT_EQ(ws.image[a], before[a]);
}

TEST_F(Tone5Fixture, InformationCodeDigitsOnePerByte) {
    auto& info = tone().InfoCodes[2];
    info.Function = 3;
    info.Response = 2;
    info.Code.Set("A1");
    info.CodeLength = 4;
    info.Name.Set("KILL");
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    // An information record holds Function, Response and the length, then one digit value per
    // byte. "A1" with length 4 becomes 0A 01 and is padded with 0E 0E.
    EXPECT_EQ(ImageBytes(ws, 0x540, 7), (Bytes{0x03, 0x02, 0x04, 0x0A, 0x01, 0x0E, 0x0E}));
    EXPECT_EQ(ImageBytes(ws, 0x550, 7), (Bytes{'K', 'I', 'L', 'L', ' ', ' ', ' '}));
}

TEST_F(Tone5Fixture, SelfIdGoesAsDigitValuesAndReadsBack) {
    tone().SelfId.Set("12345");
    tone().SelfIdLength = 5;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x323, 7), (Bytes{0x05, 0x07, 0x01, 0x02, 0x03, 0x04, 0x05}));
    // Clears the text so that the value checked below can only come from the image.
    tone().SelfId.Set("");
    Set5ToneByCommData(ws);
    EXPECT_EQ(tone().SelfId.Value(), "12345");
    EXPECT_EQ(tone().SelfId.Raw(), std::string("12345\0", 6));
}

TEST_F(Tone5Fixture, SelfIdShorterThanFiveSendsZeros) {
    // Only the first SelfIdLength characters are converted; the three places after them go out as
    // 0.
    tone().SelfId.Set("98x45");  // beyond the length nothing is checked
    tone().SelfIdLength = 2;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x325, 5), (Bytes{9, 8, 0, 0, 0}));
}

TEST_F(Tone5Fixture, ReadingCodeRecords) {
    const std::size_t at = 0xD00 + 32 * 7;
    // Bit 7 is clear, so code 7 is in use; every bit still set, bit 6 among them, reads as Empty
    // 1.
    ws.image[0x390] = 0x7F;  // code 7 in use
    ws.image[at + 1] = 9;
    ws.image[at + 2] = 3;
    // A tone period of 12 is out of the range 3 to 10 seen in the random test, and reads back as
    // 7, as does the 0 given to the end PTT ID below.
    ws.image[at + 3] = 12;
    ws.image[at + 4] = 0x12;
    ws.image[at + 5] = 0x3F;
    ws.image[at + 24] = 'N';
    // 0xFF ends the name, which is read as "N" then NUL and padded with spaces to seven places.
    ws.image[at + 25] = 0xFF;
    ws.image[0x370 + 3] = 0;
    Set5ToneByCommData(ws);
    const auto& c = tone().Codes[7];
    EXPECT_EQ(c.Code.Value(), "123");
    EXPECT_EQ(c.CodeLength, 3);
    EXPECT_EQ(c.Standard, 9);
    EXPECT_EQ(c.TonePeriod, 7);
    EXPECT_EQ(c.Empty, 0);
    EXPECT_EQ(c.Name.Raw(), std::string("N\0     ", 7));
    EXPECT_EQ(tone().Codes[6].Empty, 1);
    EXPECT_EQ(tone().PttIdEnd.TonePeriod, 7);
}

TEST_F(Tone5Fixture, ReadingInformationCodes) {
    const std::size_t at = 0x500 + 32 * 5;
    // An erased record (all 0xFF) reads as zero settings, an empty code and a blank name.
    ws.image.Fill(at, at + 31, 0xFF);
    Set5ToneByCommData(ws);
    const auto& erased = tone().InfoCodes[5];
    EXPECT_EQ(erased.Function, 0);
    EXPECT_EQ(erased.Response, 0);
    EXPECT_EQ(erased.CodeLength, 0);
    EXPECT_EQ(erased.Code.Value(), "");
    EXPECT_EQ(erased.Name.Raw(), std::string(7, ' '));

    ws.image[at] = 4;
    ws.image[at + 2] = 4;
    for (uint8_t i = 0; i < 4; ++i)
        ws.image[at + 3 + i] = static_cast<uint8_t>(i == 2 ? 0x1A : 0x0C);
    ws.image[at + 16] = 'S';
    ws.image[at + 17] = 0x00;
    Set5ToneByCommData(ws);
    EXPECT_EQ(tone().InfoCodes[5].Function, 4);
    EXPECT_EQ(tone().InfoCodes[5].Code.Value(), "CC1A");
    EXPECT_EQ(tone().InfoCodes[5].Name.Raw(), "S      ");
}

// ---- Failures leave the image as far as the encoder got ----

TEST_F(Tone5Fixture, SelfIdThatIsNotDecimalFails) {
    // Conversion stops at "a": 7 (the tone period) and the digits 1 and 2 are already written at
    // 0x324, while Time1 at 0x32A and DecodeTime at 0x333 keep the values FillCommData left.
    tone().SelfId.Set("12a45");
    tone().SelfIdLength = 5;
    EXPECT_NE(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x324, 3), (Bytes{7, 1, 2}));
    EXPECT_EQ(ws.image[0x32A], 0x00);  // not reached
    EXPECT_EQ(ws.image[0x333], 0x00);
}

TEST_F(Tone5Fixture, SettingAboveOneByteFails) {
    // Both one above 255 and below 0 are rejected. FirstDigitDelay at 0x32E is already written by
    // then, while SideTone and everything after it keep the value FillCommData left.
    for (int16_t bad : {int16_t{256}, int16_t{-1}}) {
        FillCommData(ws.image);
        tone().SideTone = bad;
        EXPECT_NE(SetCommDataBy5Tone(ws), std::nullopt) << bad;
        EXPECT_EQ(ws.image[0x32E], 0x14);
        EXPECT_EQ(ws.image[0x32F], 0x00);
        EXPECT_EQ(ws.image[0x330], 0x00);
    }
}

TEST_F(Tone5Fixture, CodeCharacterThatIsNotHexFailsAndLaterCodesStayUnwritten) {
    for (int n : {2, 3, 4}) {
        SetCode(tone().Codes[static_cast<std::size_t>(n)], "1234");
        tone().Codes[static_cast<std::size_t>(n)].Empty = 0;
    }
    // Codes are written in order: code 2 completes, code 3 stops at the pair "G4" after 0x12, and
    // code 4 is never reached. So its header stays 0, and only bits 2 and 3 of the bitmap are
    // cleared (0xF3).
    SetCode(tone().Codes[3], "12G4");
    EXPECT_NE(SetCommDataBy5Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0xD44, 2), (Bytes{0x12, 0x34}));  // code 2 written
    EXPECT_EQ(ImageBytes(ws, 0xD61, 3), (Bytes{0, 4, 7}));     // code 3 up to the bad pair
    EXPECT_EQ(ImageBytes(ws, 0xD64, 2), (Bytes{0x12, 0x00}));
    EXPECT_EQ(ImageBytes(ws, 0xD81, 3), (Bytes{0, 0, 0}));  // code 4 not reached
    EXPECT_EQ(ws.image[0x390], 0xF3);
}

TEST_F(Tone5Fixture, UnreplacedSelfIdPlaceholderFailsTheBuild) {
    // "SelfID" stands in for the own ID in an ANI code and is not hex, so the write fails after 98
    // 76 5D.
    SetCode(tone().Codes[0], "98765DSelfID");
    tone().Codes[0].Empty = 0;
    // BuildCommData runs the steps in order, stops at the first error and puts the step's error
    // name in front of its message.
    const EncodeStep steps[] = {{kSetCommDataBy5ToneError, SetCommDataBy5Tone},
                                {kSetCommDataBy2ToneError, SetCommDataBy2Tone}};
    Set2ToneDefaults(ws.working.radio);
    EXPECT_EQ(BuildCommData(ws, steps),
              std::optional<std::string>("SetCommDataBy5ToneError: code 0: Code '98765DSelfID' "
                                         "has no place in the image"));
    EXPECT_EQ(ws.image[0x300], 0x00);  // 2-Tone never ran
    EXPECT_EQ(ws.image[0x380], 0xFF);
    EXPECT_EQ(ImageBytes(ws, 0xD04, 3), (Bytes{0x98, 0x76, 0x5D}));
}

// ---- Round trips ----

Tone5Data Populated() {
    // The values include byte limits (255, 1, 0) and every information and call code differs, so
    // swapped fields or records cannot cancel out.
    Tone5Data t;
    t.Spare0 = 0x5A;
    t.DecodeResponse = 2;
    t.Standard = 13;
    t.SelfIdLength = 5;
    t.TonePeriod = 10;
    t.SelfId.Set("90817");
    t.Duration4 = 250;
    t.Time1 = 255;
    t.Time2 = 1;
    t.Time3 = 75;
    t.FirstDigitDelay = 255;
    t.PauseTime = 0;
    t.PauseDigit = 15;
    t.SideTone = 1;
    t.AniSeparator = 10;
    for (std::size_t i = 0; i < t.InfoCodes.size(); ++i) {
        auto& c = t.InfoCodes[i];
        c.Function = static_cast<uint8_t>(i % 7);
        c.Response = static_cast<uint8_t>(i % 3);
        // Slices of the hex digits, from offset i with up to 5 + i characters: i = 0 gives
        // "01234", and i = 7 runs into the end of the string and gives "789ABCDEF".
        const std::string code = std::string("0123456789ABCDEF").substr(i, 5 + i);
        c.Code.Set(code);
        c.CodeLength = static_cast<uint8_t>(code.size());
        c.Name.Set(i % 2 ? "INFO" + std::to_string(i) : "");
    }
    // Length is 1 + (n * 7) % maxLength, and digit k is hex (n + 3k) % 16. For PttIdBegin (n = 5)
    // that is 12 digits starting "58BE1", with tone period 3 + 5 % 8 = 8 and Empty 0 since 5 % 3
    // is not 0.
    auto record = [](Tone5CodeRecord& c, std::size_t n, std::size_t maxLength) {
        std::string code;
        for (std::size_t k = 0; k < 1 + (n * 7) % maxLength; ++k)
            code += "0123456789ABCDEF"[(n + 3 * k) % 16];
        c.Code.Set(code);
        c.CodeLength = static_cast<uint8_t>(code.size());
        c.Standard = static_cast<uint8_t>(n % 14);
        c.TonePeriod = static_cast<uint8_t>(3 + n % 8);
        c.Empty = n % 3 == 0 ? 1 : 0;
        c.Name.Set(n % 4 == 0 ? "" : "CALL" + std::to_string(n));
    };
    record(t.PttIdBegin, 5, 24);
    record(t.PttIdEnd, 23, 24);
    for (std::size_t n = 0; n < t.Codes.size(); ++n) record(t.Codes[n], n, 40);
    return t;
}

// Texts compare by what they say; Spare2 and the PTT-ID codes' Empty and
// Name do not travel, so they come from the record being decoded into.
void ExpectSameCarriedFields(Tone5Data got, Tone5Data sent) {
    // After comparing the texts by value, copies the sent text over so that padding bytes cannot
    // fail the whole-record comparison at the end.
    auto sameText = [](auto& a, const auto& b, const std::string& what) {
        EXPECT_EQ(a.Value(), b.Value()) << what;
        a = b;
    };
    sameText(got.SelfId, sent.SelfId, "self ID");
    for (std::size_t i = 0; i < got.InfoCodes.size(); ++i) {
        sameText(got.InfoCodes[i].Code, sent.InfoCodes[i].Code, "info code " + std::to_string(i));
        sameText(got.InfoCodes[i].Name, sent.InfoCodes[i].Name, "info name " + std::to_string(i));
    }
    for (auto* pair : {&got.PttIdBegin, &got.PttIdEnd}) {
        const auto& from = pair == &got.PttIdBegin ? sent.PttIdBegin : sent.PttIdEnd;
        sameText(pair->Code, from.Code, "PTT ID");
    }
    for (std::size_t n = 0; n < got.Codes.size(); ++n) {
        sameText(got.Codes[n].Code, sent.Codes[n].Code, "code " + std::to_string(n));
        sameText(got.Codes[n].Name, sent.Codes[n].Name, "name " + std::to_string(n));
    }
    EXPECT_EQ(got, sent);
}

TEST_F(Tone5Fixture, EveryFieldRoundTripsThroughTheImage) {
    tone() = Populated();
    ws.working.radio.OptionTail[0] = 200;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    const Tone5Data sent = tone();
    // These fields are not in the image, so after the read they must still hold what the working
    // record held before.
    Tone5Data before;  // what the working record held before the read
    for (auto* c : {&before.PttIdBegin, &before.PttIdEnd}) {
        c->Empty = 1;
        c->Name.Set("PTT");
    }
    for (auto& c : before.Codes) c.Spare2 = 0x33;
    tone() = before;
    // Cleared so that the 200 checked below must come from the image.
    ws.working.radio.OptionTail[0] = 0;
    Set5ToneByCommData(ws);
    EXPECT_EQ(ws.working.radio.OptionTail[0], 200);

    Tone5Data expected = sent;
    for (auto* c : {&expected.PttIdBegin, &expected.PttIdEnd}) {
        c->Empty = 1;
        c->Name.Set("PTT");
    }
    for (auto& c : expected.Codes) c.Spare2 = 0x33;
    ExpectSameCarriedFields(tone(), expected);
}

// Layout: 25 setting bytes, 8 information codes of 22 bytes (up to 201), then two PTT-ID records
// and 100 call records of 53 bytes each. The call records start at 307, and 307 + 53 * 100 = 5607.
// Multi-byte fields are little-endian.
TEST(Tone5Packed, SizeOffsetsAndRoundTrip) {
    Tone5Data t = Populated();
    t.FirstDigitDelay = 0x0102;
    t.AniSeparator = 0x0A0B;
    t.PttIdBegin.Empty = 0x0304;
    ByteWriter w;
    Pack(w, t);
    ASSERT_EQ(w.Size(), 5607u);
    const Bytes& b = w.Data();
    EXPECT_EQ(Bytes(b.begin() + 5, b.begin() + 11), (Bytes{'9', '0', '8', '1', '7', ' '}));
    EXPECT_EQ(Bytes(b.begin() + 15, b.begin() + 17), (Bytes{0x02, 0x01}));
    EXPECT_EQ(Bytes(b.begin() + 23, b.begin() + 25), (Bytes{0x0B, 0x0A}));
    EXPECT_EQ(Bytes(b.begin() + 201, b.begin() + 203), (Bytes{0x04, 0x03}));  // after 8 x 22
    // Spare2 is the byte at +2 of a 53-byte call record.
    EXPECT_EQ(b[307 + 53 * 99 + 2], t.Codes[99].Spare2);

    Tone5Data back;
    ByteReader r(b);
    Unpack(r, back);
    EXPECT_FALSE(r.Overrun());
    EXPECT_EQ(back, t);
    ByteWriter never;
    Pack(never, Tone5Data{});
    EXPECT_EQ(never.Data(), Bytes(5607, 0));
}

// Whatever the radio sends: no crash, values the editor can show, and a
// rebuild that succeeds and writes nowhere outside the section.
TEST(Tone5Decode, RandomAndErasedImages) {
    // A fixed seed keeps the rounds repeatable. Round 0 is an erased image (all 0xFF), round 1 all
    // zero, and the rest random.
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        Workspace ws;
        for (auto& b : ws.image.bytes)
            b = round == 0 ? 0xFF : round == 1 ? 0x00 : static_cast<uint8_t>(rng());
        Set5ToneByCommData(ws);
        const Tone5Data& t = ws.working.radio.Tone5;
        for (const auto& c : t.InfoCodes) {
            EXPECT_NE(c.Function, 0xFF);
            EXPECT_LE(c.Code.Value().size(), 12u);
        }
        for (const auto* c : {&t.PttIdBegin, &t.PttIdEnd}) {
            EXPECT_GE(c->TonePeriod, 3);
            EXPECT_LE(c->TonePeriod, 10);
        }
        for (const auto& c : t.Codes) {
            EXPECT_TRUE(c.Empty == 0 || c.Empty == 1);
            EXPECT_GE(c.TonePeriod, 3);
            EXPECT_LE(c.TonePeriod, 10);
            EXPECT_EQ(c.Code.Value().find_first_not_of("0123456789ABCDEF"), std::string::npos);
        }

        // Refills the image so that any byte changed outside the section can be told from the
        // decoded input.
        FillCommData(ws.image);
        const CommData filled = ws.image;
        ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt) << "round " << round;
        for (std::size_t a = 0; a < kImageSize; ++a) {
            // The section's own ranges: settings (20 bytes), both PTT IDs, the 13 bitmap bytes, 8
            // information records of 32 bytes, and 100 call records of 32 bytes ending at 0x197F.
            const bool ours = (a >= 0x320 && a <= 0x333) || (a >= 0x360 && a <= 0x37F) ||
                              (a >= 0x390 && a <= 0x39C) || (a >= 0x500 && a <= 0x5FF) ||
                              (a >= 0xD00 && a <= 0x197F);
            if (!ours) {
                ASSERT_EQ(ws.image[a], filled[a]) << "address " << a;
            }
        }
    }
}

TEST_F(Tone5Fixture, ExportMarksTheSettingsCodesAndCodesInUse) {
    ExportMarks marks;
    marks.Choose(ExportSection::Tone5);
    ws.exportMarks = &marks;
    tone().Codes[42].Empty = 0;
    ASSERT_EQ(SetCommDataBy5Tone(ws), std::nullopt);
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        // Blocks are addresses divided by 16. Code 42 lies at 0xD00 + 32 * 42 = 0x1240, hence
        // blocks 0x124 and 0x125. No other call code is marked, since every other code is left at
        // its Empty default.
        const bool expected = b == 0x32 || b == 0x33 || b == 0x36 || b == 0x37 || b == 0x39 ||
                              (b >= 0x50 && b <= 0x5F) || b == 0x124 || b == 0x125;
        EXPECT_EQ(marks.BlockMarks[b] != 0, expected) << "block " << b;
    }
}

}  // namespace
}  // namespace tevra
