/*
 * Tests the two-tone section. SetCommDataBy2Tone computes tone divisors, then writes the settings
 * at 0x300, a use bitmap at 0x380 and 16-byte code records from 0xB00. Set2ToneByCommData reads
 * them back and clamps values the editor cannot show. Pack and Unpack give the same data a file
 * form with its own field order and byte orders. The divisor helpers turn a tone in tenths of a
 * hertz into a 16-bit divisor or nothing. A missing divisor makes the encode fail before any image
 * write.
 */
#include "core/data/sections/tone2.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "case_names.h"
#include "core/data/comm_data.h"
#include "core/data/export_marks.h"
#include "core/data/passes.h"
#include "core/data/radio_data.h"
#include "core/data/sections/code_names.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ImageBytes(const Workspace& ws, std::size_t from, std::size_t n) {
    return Bytes(ws.image.bytes.begin() + static_cast<long>(from),
                 ws.image.bytes.begin() + static_cast<long>(from + n));
}

struct Tone2Fixture : ::testing::Test {
    // The fill comes first and the defaults second, so each test starts from a known image and
    // default section data.
    Tone2Fixture() {
        FillCommData(ws.image);
        Set2ToneDefaults(ws.working.radio);
    }
    Tone2Data& tone() { return ws.working.radio.Tone2; }
    Workspace ws;
};

TEST_F(Tone2Fixture, DefaultsEncodeAsTheRadioExpects) {
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws, 0x300, 24),
              (Bytes{0x91, 0x0C, 0x41, 0x24, 0x91, 0xDA, 0xC2, 0x4B, 0x00, 0x05, 0x05, 0x0A,
                     0x00, 0x00, 0x00, 0x00, 0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6}));
    EXPECT_EQ(ImageBytes(ws, 0x380, 4), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ImageBytes(ws, 0xB00, 16),
              (Bytes{0x52, 0x1B, 0x78, 0x09, 0x91, 0x0C, 0x41, 0x24, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Empty codes still get their records, from whatever the entry holds.
    tone().Codes[3].Tone1 = 0x1234;
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    // Record 3 starts at 0xB30, and its Tone1 sits at offset 4 low byte first, so 0x1234 appears
    // as 0x34 then 0x12. The code is still marked empty in the bitmap.
    EXPECT_EQ(ImageBytes(ws, 0xB30 + 4, 2), (Bytes{0x34, 0x12}));
    EXPECT_EQ(ws.image[0x380], 0xFE);
}

// Many settings are 0 by default, so a swap of two addresses would go
// unnoticed: here every setting holds a value of its own.
void DistinctSettings(Tone2Data& t) {
    t.OwnTone1 = 5000;   // 500.0 Hz: divisor 36000
    t.OwnTone2 = 12000;  // 1200.0 Hz: divisor 15000
    t.CallFormat = 0x0B;
    t.DecodeResponse = 0x21;
    t.Duration1 = 0x22;
    t.Duration2 = 0x23;
    t.Duration3 = 0x24;
    t.IntervalIndex = 0x25;
    t.Duration4 = 0x26;
    t.SideTone = 0x27;
    t.ToneA = 0x3132;
    t.ToneB = 0x3334;
    t.ToneC = 0x3536;
    t.ToneD = 0x3738;
}

TEST_F(Tone2Fixture, EverySettingGoesToItsOwnAddress) {
    DistinctSettings(tone());
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    // Own tones and their divisors are stored low byte first, so 5000, which is 0x1388, appears as
    // 0x88 then 0x13. The byte settings follow with CallFormat last at 0x30F, and ToneA to ToneD
    // come after them high byte first.
    EXPECT_EQ(ImageBytes(ws, 0x300, 24),
              (Bytes{0x88, 0x13, 0xE0, 0x2E, 0xA0, 0x8C, 0x98, 0x3A, 0x21, 0x22, 0x23, 0x24,
                     0x25, 0x26, 0x27, 0x0B, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
}

// Pairs an image address with the byte member read from it, so one loop checks them all.
struct Tone2ByteField {
    std::size_t address;
    uint8_t Tone2Data::*field;
};

TEST_F(Tone2Fixture, EverySettingIsReadFromItsOwnAddress) {
    // Each of the 24 bytes gets a distinct value, so a read from the wrong address shows.
    for (std::size_t i = 0; i < 24; ++i) ws.image[0x300 + i] = static_cast<uint8_t>(0x40 + i);
    ws.image[0x30F] = 9;  // a call format in the list
    Set2ToneByCommData(ws);
    const Tone2Data& t = tone();
    // ToneA to ToneD read high byte first: bytes 0x50 and 0x51 at 0x310 give 0x5051. The own tones
    // and divisors read low byte first.
    const std::pair<uint16_t, uint16_t> pairs[] = {{t.OwnTone1, 0x4140},    {t.OwnTone2, 0x4342},
                                                   {t.OwnTone1Div, 0x4544}, {t.OwnTone2Div, 0x4746},
                                                   {t.ToneA, 0x5051},       {t.ToneB, 0x5253},
                                                   {t.ToneC, 0x5455},       {t.ToneD, 0x5657}};
    for (auto [got, expected] : pairs) EXPECT_EQ(got, expected);
    const Tone2ByteField bytes[] = {
        {0x308, &Tone2Data::DecodeResponse}, {0x309, &Tone2Data::Duration1},
        {0x30A, &Tone2Data::Duration2},      {0x30B, &Tone2Data::Duration3},
        {0x30C, &Tone2Data::IntervalIndex},  {0x30D, &Tone2Data::Duration4},
        {0x30E, &Tone2Data::SideTone},       {0x30F, &Tone2Data::CallFormat}};
    for (const auto& b : bytes) EXPECT_EQ(t.*b.field, ws.image[b.address]) << b.address;
}

TEST(Tone2Packed, EverySettingHasItsOwnFilePlace) {
    Workspace ws;
    FillCommData(ws.image);
    Set2ToneDefaults(ws.working.radio);
    DistinctSettings(ws.working.radio.Tone2);
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);  // fills in the divisors
    ByteWriter w;
    // The file form orders and byte-orders these fields unlike the image, so the same settings
    // give a different byte sequence here.
    Pack(w, ws.working.radio.Tone2);
    const Bytes& b = w.Data();
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 24),
              (Bytes{0x13, 0x88, 0x2E, 0xE0, 0x0B, 0x8C, 0xA0, 0x3A, 0x98, 0x26, 0x21, 0x27,
                     0x32, 0x31, 0x34, 0x33, 0x36, 0x35, 0x38, 0x37, 0x22, 0x23, 0x24, 0x25}));
}

TEST_F(Tone2Fixture, DefaultsLeaveNamesAndSetTheFirstCodeOnly) {
    RadioData radio;
    // Defaults must not clear names, so a name set beforehand has to survive.
    radio.Tone2.Codes[4].Name.Set("KEEP");
    Set2ToneDefaults(radio);
    EXPECT_EQ(radio.Tone2.Codes[4].Name.Value(), "KEEP");
    // The first code gets an all-NUL name and is the only one marked in use; the rest are empty.
    EXPECT_EQ(radio.Tone2.Codes[0].Name.Raw(), std::string(7, '\0'));
    EXPECT_EQ(radio.Tone2.Codes[0].Empty, 0);
    for (std::size_t n = 1; n < 32; ++n) EXPECT_EQ(radio.Tone2.Codes[n].Empty, 1);
}

// One tone in tenths of a hertz, with the divisor expected for own tones and for codes; an empty
// value means no 16-bit divisor exists.
struct DivisorCase {
    uint16_t tenths;
    std::optional<uint16_t> own;
    std::optional<uint16_t> code;
};

// Names each case by its frequency, so 3217 prints as 321.7 Hz.
void PrintTo(const DivisorCase& c, std::ostream* os) {
    *os << c.tenths / 10 << '.' << c.tenths % 10 << " Hz";
}

class Tone2Divisors : public ::testing::TestWithParam<DivisorCase> {};

// Every case equals 180000000 divided by the tenths for own tones and 22500000 divided by the
// tenths for codes, rounded half to even, with nothing above 65535. For example, 3217 gives
// 55952.75, so 55953, and 6994.09, so 6994.
TEST_P(Tone2Divisors, RoundHalfToEvenAndFitSixteenBits) {
    EXPECT_EQ(OwnToneDivisor(GetParam().tenths), GetParam().own);
    EXPECT_EQ(CodeToneDivisor(GetParam().tenths), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, Tone2Divisors,
    ::testing::Values(DivisorCase{3217, 55953, 6994}, DivisorCase{9281, 19394, 2424},
                      DivisorCase{6265, 28731, 3591}, DivisorCase{20438, 8807, 1101},
                      // Exact halves: 7812.5 and 39062.5 go down, 23437.5 and 4687.5 up.
                      DivisorCase{23040, 7812, 977}, DivisorCase{7680, 23438, 2930},
                      DivisorCase{576, std::nullopt, 39062}, DivisorCase{4800, 37500, 4688},
                      // The limits of 16 bits, and no tone at all.
                      DivisorCase{2746, std::nullopt, 8194}, DivisorCase{2747, 65526, 8191},
                      DivisorCase{343, std::nullopt, std::nullopt},
                      DivisorCase{344, std::nullopt, 65407},
                      DivisorCase{0, std::nullopt, std::nullopt}),
    testing::CaseNames());

TEST_F(Tone2Fixture, LongFormatHasNoSecondTone) {
    tone().CallFormat = 13;  // "Long B"
    tone().OwnTone1 = tone().ToneB;
    tone().OwnTone2 = 0;
    tone().OwnTone2Div = 1234;
    // The format has no second tone, so the encoder zeroes OwnTone2Div despite the 1234 and writes
    // zero for the second tone and its divisor.
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    EXPECT_EQ(tone().OwnTone2Div, 0);
    EXPECT_EQ(ImageBytes(ws, 0x302, 2), (Bytes{0, 0}));
    EXPECT_EQ(ImageBytes(ws, 0x306, 2), (Bytes{0, 0}));
    EXPECT_EQ(ws.image[0x30F], 13);
}

TEST_F(Tone2Fixture, DivisorsAreRecomputedForCodesInUseOnly) {
    // Entries read Empty, Tone1Div, Tone2Div, Tone1, Tone2, Name. Code 1 is in use, so 22500000 /
    // 10000 gives 2250, and its missing second tone gives 0. Code 2 is empty and keeps 77 and 88.
    tone().Codes[1] = {0, 0, 0, 10000, 0, CodeName("")};
    tone().Codes[2] = {1, 77, 88, 10000, 5000, CodeName("")};
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    EXPECT_EQ(tone().Codes[1].Tone1Div, 2250);
    EXPECT_EQ(tone().Codes[1].Tone2Div, 0);
    EXPECT_EQ(tone().Codes[2].Tone1Div, 77);
    EXPECT_EQ(tone().Codes[2].Tone2Div, 88);
}

TEST_F(Tone2Fixture, BitmapBitOfEachCode) {
    for (auto& c : tone().Codes) c.Empty = 1;
    tone().Codes[9].Empty = 0;
    tone().Codes[31].Empty = 0;
    tone().Codes[9].Tone1 = tone().Codes[31].Tone1 = 10000;
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    // Bit n is clear when code n is in use. Code 9 clears bit 1 of byte 1, giving 0xFD, and code
    // 31 clears bit 7 of byte 3, giving 0x7F.
    EXPECT_EQ(ImageBytes(ws, 0x380, 4), (Bytes{0xFF, 0xFD, 0xFF, 0x7F}));
}

TEST_F(Tone2Fixture, NamesPadWithSpacesAndReadBackToTheirMark) {
    tone().Codes[0].Name.Set("AB");
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    // Record 0's seven-byte name starts at 0xB08 and is padded with spaces.
    EXPECT_EQ(ImageBytes(ws, 0xB08, 7), (Bytes{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20}));
    // Records 1 to 3 get a name ended by NUL, a name starting with 0xFF, and a name filling all
    // seven bytes.
    ws.image[0xB18] = 0x41;
    ws.image[0xB19] = 0x42;
    ws.image[0xB1A] = 0x00;
    ws.image[0xB28] = 0xFF;
    for (int i = 0; i < 7; ++i) ws.image[0xB38 + static_cast<std::size_t>(i)] = 'A' + i;
    Set2ToneByCommData(ws);
    EXPECT_EQ(tone().Codes[0].Name.Raw(), "AB     ");
    // Bytes after the end mark read as spaces whatever the image holds, and Value stops at the
    // NUL.
    EXPECT_EQ(tone().Codes[1].Name.Raw(), std::string("AB\0    ", 7));
    EXPECT_EQ(tone().Codes[1].Name.Value(), "AB");
    // A leading 0xFF is read as an end mark too.
    EXPECT_EQ(tone().Codes[2].Name.Raw(), std::string("\0      ", 7));
    EXPECT_EQ(tone().Codes[3].Name.Raw(), "ABCDEFG");
}

TEST_F(Tone2Fixture, CallFormatOutOfTheListReadsAsTheFirst) {
    // 14 is the last format in the list and stays; any larger byte reads as format 0.
    for (uint8_t stored : {14, 15, 200, 255}) {
        ws.image[0x30F] = stored;
        Set2ToneByCommData(ws);
        EXPECT_EQ(tone().CallFormat, stored == 14 ? 14 : 0) << int{stored};
    }
}

// A tone of 0 has no divisor, so the encode must fail before the first image write.
TEST_F(Tone2Fixture, ZeroOwnToneFailsBeforeWritingAnything) {
    tone().OwnTone1 = 0;
    const CommData before = ws.image;
    EXPECT_NE(SetCommDataBy2Tone(ws), std::nullopt);
    EXPECT_EQ(ws.image.bytes, before.bytes);
}

TEST_F(Tone2Fixture, DivisorTooLargeStopsWithEarlierDivisorsKept) {
    tone().OwnTone1Div = 1;
    tone().Codes[0].Tone1Div = 1;
    // 10 Hz is 100 tenths, and 22500000 / 100 = 225000 does not fit in 16 bits.
    tone().Codes[5] = {0, 9, 9, 100, 0, CodeName("")};  // 10 Hz: divisor beyond 16 bits
    const CommData before = ws.image;
    EXPECT_NE(SetCommDataBy2Tone(ws), std::nullopt);
    // Divisors computed before the failure stay: 55953 and 6994 are the worked values for 3217
    // tenths. Code 5 keeps its 9, and the image is untouched because no write comes before the
    // divisor work finishes.
    EXPECT_EQ(tone().OwnTone1Div, 55953);
    EXPECT_EQ(tone().Codes[0].Tone1Div, 6994);
    EXPECT_EQ(tone().Codes[5].Tone1Div, 9);
    EXPECT_EQ(ws.image.bytes, before.bytes);
}

TEST_F(Tone2Fixture, BuildStopsAtTheFailureWithItsText) {
    tone().OwnTone1 = 0;
    // The second step fails the test if it runs, which proves BuildCommData stops at the first
    // error. It returns the step's failure text, a colon and the encoder's message.
    const EncodeStep steps[] = {{kSetCommDataBy2ToneError, SetCommDataBy2Tone},
                                {"never", [](Workspace&) {
                                     ADD_FAILURE() << "ran after a failure";
                                     return EncodeResult{};
                                 }}};
    EXPECT_EQ(BuildCommData(ws, steps),
              std::optional<std::string>("SetCommDataBy2ToneError: OwnTone1 0 has no divisor"));
}

// Fills every field with values that vary: every third code is empty, every fourth has no second
// tone, and every fifth has an empty name.
Tone2Data Populated() {
    Tone2Data t;
    t.OwnTone1 = 20438;
    t.OwnTone2 = 6265;
    t.CallFormat = 11;
    t.Duration4 = 250;
    t.DecodeResponse = 2;
    t.SideTone = 1;
    t.ToneA = 2880;
    t.ToneB = 31160;
    t.ToneC = 6265;
    t.ToneD = 20438;
    t.Duration1 = 100;
    t.Duration2 = 7;
    t.Duration3 = 55;
    t.IntervalIndex = 20;
    for (std::size_t n = 0; n < t.Codes.size(); ++n) {
        auto& c = t.Codes[n];
        c.Empty = n % 3 == 0 ? 1 : 0;
        c.Tone1 = static_cast<uint16_t>(2880 + 900 * n);
        c.Tone2 = n % 4 == 0 ? 0 : static_cast<uint16_t>(31160 - 800 * n);
        c.Name.Set(n % 5 == 0 ? "" : std::string("C") + std::to_string(n) + "-NAME");
    }
    return t;
}

void ExpectSameCarriedFields(const Tone2Data& a, const Tone2Data& b) {
    // Names are compared by Value, since padding can differ between NUL and spaces, then copied
    // over so every other field must match exactly.
    Tone2Data x = a, y = b;
    for (std::size_t n = 0; n < x.Codes.size(); ++n) {
        EXPECT_EQ(x.Codes[n].Name.Value(), y.Codes[n].Name.Value()) << "code " << n;
        x.Codes[n].Name = y.Codes[n].Name;
    }
    EXPECT_EQ(x, y);
}

TEST_F(Tone2Fixture, EveryFieldRoundTripsThroughTheImage) {
    tone() = Populated();
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    const Tone2Data sent = tone();
    // Clearing the section first means each compared field must come from the image.
    ws.working.radio.Tone2 = Tone2Data{};
    Set2ToneByCommData(ws);
    ExpectSameCarriedFields(tone(), sent);
}

TEST(Tone2Packed, FileFormKeepsItsByteOrders) {
    RadioData radio;
    Set2ToneDefaults(radio);
    ByteWriter w;
    Pack(w, radio.Tone2);
    // 568 bytes are a 24-byte settings part plus 32 entries of 17 bytes each: 2 for Empty, 8 for
    // tones and divisors, and 7 for the name.
    ASSERT_EQ(w.Size(), 568u);
    const Bytes& b = w.Data();
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 24),
              (Bytes{0x0C, 0x91, 0x24, 0x41, 0x00, 0xDA, 0x91, 0x4B, 0xC2, 0x00, 0x00, 0x00,
                     0x91, 0x0C, 0x41, 0x24, 0x79, 0x18, 0xD6, 0x4F, 0x05, 0x05, 0x0A, 0x00}));
    // Entry 1: Empty little-endian, then values high byte first, then the name.
    EXPECT_EQ(
        Bytes(b.begin() + 24, b.begin() + 41),
        (Bytes{0x00, 0x00, 0x1B, 0x52, 0x09, 0x78, 0x0C, 0x91, 0x24, 0x41, 0, 0, 0, 0, 0, 0, 0}));
    // Entry 2's Empty is 1, stored low byte first, because defaults leave every code after the
    // first empty.
    EXPECT_EQ(Bytes(b.begin() + 41, b.begin() + 43), (Bytes{0x01, 0x00}));

    Tone2Data back;
    ByteReader r(b);
    Unpack(r, back);
    EXPECT_EQ(back, radio.Tone2);
    // Unpack must read the whole record without running past the written bytes.
    EXPECT_FALSE(r.Overrun());
}

TEST(Tone2Packed, PopulatedRecordRoundTrips) {
    Tone2Data t = Populated();
    // A name holding bytes above 0x7F and a NUL in the middle must survive the file form
    // unchanged.
    t.Codes[7].Name = CodeName(std::string("\xB0\xA1\0x", 4));
    ByteWriter w;
    Pack(w, t);
    Tone2Data back;
    ByteReader r(w.Data());
    Unpack(r, back);
    EXPECT_EQ(back, t);
}

// Whatever the radio sends: no crash, values the editor can show, and a
// rebuild that writes nowhere outside the section.
TEST(Tone2Decode, RandomAndErasedImages) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        Workspace ws;
        // Round 0 sets every byte to 0xFF and round 1 sets every byte to 0x00; later rounds use
        // random bytes from a fixed seed.
        const uint8_t erased = round == 0 ? 0xFF : round == 1 ? 0x00 : 0;
        for (auto& b : ws.image.bytes) b = round < 2 ? erased : static_cast<uint8_t>(rng());
        Set2ToneByCommData(ws);
        const Tone2Data& t = ws.working.radio.Tone2;
        // Decoded values must stay where the editor can show them: a call format in the list, and
        // Empty as 0 or 1.
        EXPECT_LT(t.CallFormat, kTone2CallFormats);
        for (const auto& c : t.Codes) EXPECT_TRUE(c.Empty == 0 || c.Empty == 1);

        FillCommData(ws.image);
        const CommData filled = ws.image;
        // The result is not checked, since random tones may have no divisor; only writes outside
        // the section matter here.
        SetCommDataBy2Tone(ws);
        for (std::size_t a = 0; a < kImageSize; ++a) {
            // The section covers the 24 settings bytes, the 4 bitmap bytes and the records from
            // 0xB00 to 0xCFF, except the last byte of each record.
            const bool ours = (a >= 0x300 && a <= 0x317) || (a >= 0x380 && a <= 0x383) ||
                              (a >= 0xB00 && a <= 0xCFF && a % 16 != 15);
            if (!ours) {
                ASSERT_EQ(ws.image[a], filled[a]) << "address " << a;
            }
        }
    }
}

TEST_F(Tone2Fixture, ExportMarksTheSettingsAndCodesInUse) {
    ExportMarks marks;
    marks.Choose(ExportSection::Tone2);
    ws.exportMarks = &marks;
    tone().Codes[17].Empty = 0;
    tone().Codes[17].Tone1 = 10000;
    ASSERT_EQ(SetCommDataBy2Tone(ws), std::nullopt);
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        // Blocks are 16 bytes. Blocks 0x30 and 0x31 hold the settings, 0x38 the bitmap, 0xB0 code
        // 0's record, and 0xC1 code 17's record at 0xB00 + 17 × 16 = 0xC10. Empty codes mark no
        // block.
        const bool expected = b == 0x30 || b == 0x31 || b == 0x38 || b == 0xB0 || b == 0xC1;
        EXPECT_EQ(marks.BlockMarks[b] != 0, expected) << "block " << b;
    }
}

TEST(Tone2Codes, CallFormatsNameTheirTones) {
    const auto& formats = Tone2CallFormats();
    // Each format gives its first and optional second tone as an index, 0 to 3, into tones A to D;
    // Long C has only a first tone.
    EXPECT_STREQ(formats[0].text, "A-B");
    EXPECT_STREQ(formats[11].text, "D-C");
    EXPECT_EQ(formats[11].first, 3);
    EXPECT_EQ(formats[11].second, 2);
    EXPECT_STREQ(formats[14].text, "Long C");
    EXPECT_EQ(formats[14].first, 2);
    EXPECT_FALSE(formats[14].second.has_value());
}

}  // namespace
}  // namespace tevra
