/*
 * Tests the option section. SetCommDataByOption encodes OptionData, OptionTail and two DTMF values
 * into image bytes at 0x210, 0x220..0x238 and 0x3E0. SetOptionByCommData decodes them back.
 * Several one-bit flags are added into the shared bytes 0x230 and 0x233, so the encoder fails when
 * a sum leaves 0..255. The encoder also stops at the first unencodable value, in a fixed order.
 * The remaining tests cover the defaults, Pack/Unpack of OptionData, and the selector lists the
 * dialog shows.
 */
#include "core/data/sections/option.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "case_names.h"
#include "core/data/export_marks.h"
#include "core/data/sections/section_test_util.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;
using testing::ImageBytes;
using Bytes = std::vector<uint8_t>;

TEST(OptionCodec, DefaultsEncodeToTheKnownBytes) {
    auto ws = FreshWorkspace();
    // After the encode, any byte still 0x5A was not written. Here that is 0x224, 0x236, 0x237,
    // 0x239 and the byte after the 7-byte power-on message.
    ws->image.Fill(0x200, 0x3EF, 0x5A);  // shows which bytes are written
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    for (std::size_t a = 0x220; a <= 0x235; ++a) {
        if (a == 0x232) continue;
        EXPECT_EQ(ws->image[a], a == 0x224 ? 0x5A : 0x00) << std::hex << a;
    }
    EXPECT_EQ(ws->image[0x232], 0x01);  // the DTMF send time, whose default is 50 ms
    EXPECT_EQ(ws->image[0x238], 0x00);
    for (std::size_t a : {0x236, 0x237, 0x239}) EXPECT_EQ(ws->image[a], 0x5A);
    EXPECT_EQ(ImageBytes(ws->image, 0x3E0, 8),
              (Bytes{0x57, 0x65, 0x6C, 0x63, 0x6F, 0x6D, 0x65, 0x5A}));
    EXPECT_EQ(ImageBytes(ws->image, 0x210, 7), (Bytes{0, 0, 0, 0, 0, 0, 0x5A}));
}

TEST(OptionCodec, DefaultsHaveTheDocumentedValues) {
    RadioData r;
    // OptionTail and one selector are changed first, to show which of them the defaults reset.
    r.OptionTail = {7, 1, 1};
    r.Option.Selector10 = 4;
    SetOptionDefaults(r);
    EXPECT_EQ(r.Option, OptionData{});
    EXPECT_EQ(r.OptionTail, (std::array<uint8_t, 3>{7, 0, 0}));  // byte 0 is 5-Tone's
    EXPECT_EQ(r.Option.PowerOnMessage.Value(), "Welcome");
    EXPECT_EQ(r.Option.PowerOnPassword.Raw(), std::string("\0     ", 6));
}

TEST(OptionCodec, MessageWithALeadingSpace) {
    auto ws = FreshWorkspace();
    ws->working.radio.Option.PowerOnMessage.Set(" A     ");
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    // A leading space is kept. Trailing spaces are written as zero bytes, like the rest of the
    // 7-byte field.
    EXPECT_EQ(ImageBytes(ws->image, 0x3E0, 7), (Bytes{0x20, 0x41, 0, 0, 0, 0, 0}));
}

TEST(OptionCodec, ShortPasswordRoundTrips) {
    auto ws = FreshWorkspace();
    // Setting a text with an inner NUL pads the raw text with spaces after it. The encoder writes
    // zeros from the NUL on. The decode replaces the "999999" set in between, so it reads the
    // image rather than keeping the old value.
    ws->working.radio.Option.PowerOnPassword.Set(std::string("123\0", 4));
    EXPECT_EQ(ws->working.radio.Option.PowerOnPassword.Raw(), std::string("123\0  ", 6));
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    EXPECT_EQ(ImageBytes(ws->image, 0x210, 6), (Bytes{0x31, 0x32, 0x33, 0, 0, 0}));
    ws->working.radio.Option.PowerOnPassword.Set("999999");
    SetOptionByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Option.PowerOnPassword.Value(), "123");
    EXPECT_EQ(ws->working.radio.Option.PowerOnPassword.Raw(), std::string("123\0  ", 6));
}

struct FlagCase {
    const char* name;
    void (*set)(RadioData&);
    std::size_t addr;
    uint8_t expected;
};

class OptionFlags : public ::testing::TestWithParam<FlagCase> {};

// After encoding, the data is reset to defaults. Ani is cleared by hand, since it lives in the
// DTMF data rather than Option. Decoding must then restore the whole RadioData from the image bit
// alone.
TEST_P(OptionFlags, EachFlagHasItsBitAndReadsBack) {
    const auto& c = GetParam();
    auto ws = FreshWorkspace();
    c.set(ws->working.radio);
    const RadioData before = ws->working.radio;
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    EXPECT_EQ(ws->image[c.addr], c.expected) << c.name;
    SetOptionDefaults(ws->working.radio);
    ws->working.radio.Dtmf.Ani = 0;
    SetOptionByCommData(*ws);
    EXPECT_EQ(ws->working.radio, before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionFlags,
    ::testing::Values(
        FlagCase{"selector 14", [](RadioData& r) { r.Option.Selector14 = 1; }, 0x230, 0x01},
        FlagCase{"tail elimination", [](RadioData& r) { r.Option.TailElimination = 1; }, 0x230,
                 0x02},
        FlagCase{"DTMF ANI", [](RadioData& r) { r.Dtmf.Ani = 1; }, 0x230, 0x04},
        FlagCase{"squelch-cancel lock", [](RadioData& r) { r.OptionTail[1] = 1; }, 0x230, 0x40},
        FlagCase{"band-switch unlock", [](RadioData& r) { r.OptionTail[2] = 1; }, 0x230, 0x80},
        FlagCase{"function operation", [](RadioData& r) { r.Option.FunctionOperation = 1; }, 0x233,
                 0x01},
        FlagCase{"internal function operation",
                 [](RadioData& r) { r.Option.InternalFunctionOperation = 1; }, 0x233, 0x02},
        FlagCase{"initialisation key", [](RadioData& r) { r.Option.InitialisationKey = 1; }, 0x233,
                 0x08},
        FlagCase{"DTMF send time", [](RadioData& r) { r.Dtmf.SendTime = 5; }, 0x232, 0x05},
        FlagCase{"password flag", [](RadioData& r) { r.Option.PowerOnPasswordFlag = 1; }, 0x238,
                 0x01}),
    testing::CaseNames());

TEST(OptionCodec, FlagSumsAreNotMasked) {
    auto ws = FreshWorkspace();
    // Flags are added rather than ORed or masked, so an out-of-range 3 spills into the
    // tail-elimination bit.
    ws->working.radio.Option.Selector14 = 3;  // 3 + 2 = 5: the bits run into each other
    ws->working.radio.Option.TailElimination = 1;
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    EXPECT_EQ(ws->image[0x230], 0x05);
}

struct FailureCase {
    const char* name;
    void (*damage)(RadioData&);
};

class OptionBuildFailure : public ::testing::TestWithParam<FailureCase> {};

// Each case pushes one byte out of 0..255. OptionTail[2] = 2 gives 2 × 0x80 = 256. The tail flags
// plus 64 give 0x40 + 0x80 + 64 = 256. InitialisationKey 32 at bit 0x08 gives 256, and
// FunctionOperation -1 goes negative.
TEST_P(OptionBuildFailure, Fails) {
    auto ws = FreshWorkspace();
    GetParam().damage(ws->working.radio);
    EXPECT_NE(SetCommDataByOption(*ws), std::nullopt) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionBuildFailure,
    ::testing::Values(
        FailureCase{"0x230 above 255", [](RadioData& r) { r.OptionTail[2] = 2; }},
        FailureCase{"0x230 with both tail flags and more",
                    [](RadioData& r) {
                        r.OptionTail = {0, 1, 1};
                        r.Option.Selector14 = 64;
                    }},
        FailureCase{"0x233 above 255", [](RadioData& r) { r.Option.InitialisationKey = 32; }},
        FailureCase{"0x233 negative", [](RadioData& r) { r.Option.FunctionOperation = -1; }},
        FailureCase{"plain byte", [](RadioData& r) { r.Option.Selector10 = 256; }},
        FailureCase{"channel selector", [](RadioData& r) { r.Option.ChannelSelector = -1; }},
        FailureCase{"send time", [](RadioData& r) { r.Dtmf.SendTime = 300; }},
        FailureCase{"password flag", [](RadioData& r) { r.Option.PowerOnPasswordFlag = 999; }}),
    testing::CaseNames());

// The build writes the selector bytes by address, then the zero bytes, the
// flag bytes 0x230, 0x232 and 0x233, then the texts; it stops at the first
// value without an image form, leaving what follows unwritten.
struct PartialCase {
    const char* name;
    void (*damage)(RadioData&);
    std::vector<std::pair<std::size_t, uint8_t>> written;
    std::vector<std::size_t> untouched;
};

class OptionPartialBuild : public ::testing::TestWithParam<PartialCase> {};

TEST_P(OptionPartialBuild, LeavesWhatFollowsUnwritten) {
    const auto& c = GetParam();
    auto ws = FreshWorkspace();
    auto& r = ws->working.radio;
    // Non-default values make written bytes show as non-zero, and the 0x5A fill marks the bytes
    // never reached.
    r.Option.Selector0 = 1;
    r.Option.ToneBurst = 2;
    r.Option.BusyLock = 1;
    r.Option.PowerOnPasswordFlag = 1;
    r.Option.PowerOnPassword.Set("123456");
    c.damage(r);
    ws->image.Fill(0x200, 0x3EF, 0x5A);
    EXPECT_NE(SetCommDataByOption(*ws), std::nullopt) << c.name;
    for (const auto& [addr, value] : c.written)
        EXPECT_EQ(ws->image[addr], value) << c.name << " " << std::hex << addr;
    for (std::size_t addr : c.untouched)
        EXPECT_EQ(ws->image[addr], 0x5A) << c.name << " " << std::hex << addr;
}

// A failure on selector 0x22C comes after 0x220 and 0x22B are written. A failure on flag byte
// 0x230 comes after the plain bytes and 0x231 and 0x238, but before 0x232, 0x233 and both texts. A
// failure on 0x233 comes after 0x230 and 0x232.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionPartialBuild,
    ::testing::Values(PartialCase{"selector byte 0x22C",
                                  [](RadioData& r) { r.Option.Selector10 = 256; },
                                  {{0x220, 0x01}, {0x22B, 0x02}},
                                  {0x22C, 0x22D, 0x230, 0x231, 0x238, 0x210, 0x3E0}},
                      PartialCase{"flag byte 0x230",
                                  [](RadioData& r) { r.OptionTail[2] = 2; },
                                  {{0x231, 0x01}, {0x238, 0x01}, {0x229, 0x00}, {0x22D, 0x00}},
                                  {0x230, 0x232, 0x233, 0x210, 0x3E0}},
                      PartialCase{"flag byte 0x233",
                                  [](RadioData& r) { r.Option.InitialisationKey = 32; },
                                  {{0x230, 0x00}, {0x232, 0x01}},
                                  {0x233, 0x210, 0x3E0}}),
    testing::CaseNames());

// The five flag bits sum to 0x01 + 0x02 + 0x04 + 0x40 + 0x80 = 0xC7, which still fits in a byte.
TEST(OptionCodec, AllFlagsAtOnceStillFit) {
    auto ws = FreshWorkspace();
    auto& r = ws->working.radio;
    r.Option.Selector14 = r.Option.TailElimination = r.Dtmf.Ani = 1;
    r.OptionTail = {0, 1, 1};
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    EXPECT_EQ(ws->image[0x230], 0xC7);
}

// Selector18 read as 5 becomes 0, and the byte 201 at 0x222 decodes to kChannelSelectorPB.
// Selector4 is not read from the image here, so it keeps its 9.
TEST(OptionParse, PlainBytesAndSelector18Clamp) {
    auto ws = FreshWorkspace();
    ws->image[0x226] = 5;
    ws->image[0x22C] = 200;  // out of the list: kept, the dialog shows its first entry
    ws->image[0x222] = 201;
    ws->working.radio.Option.Selector4 = 9;
    SetOptionByCommData(*ws);
    const auto& o = ws->working.radio.Option;
    EXPECT_EQ(o.Selector18, 0);
    EXPECT_EQ(o.Selector10, 200);
    EXPECT_EQ(o.ChannelSelector, kChannelSelectorPB);
    EXPECT_EQ(o.Selector4, 9);
}

TEST(OptionParse, TextsStopAtZeroOrErasedBytes) {
    auto ws = FreshWorkspace();
    // A first byte of 0xFF makes the message empty. The password stops at its 0xFF, so "456" is
    // lost and the raw text becomes "12", NUL, then spaces.
    ws->image[0x3E0] = 0xFF;
    const char pw[] =
        "12\xFF"
        "456";
    for (std::size_t i = 0; i < 6; ++i) ws->image[0x210 + i] = static_cast<uint8_t>(pw[i]);
    SetOptionByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Option.PowerOnMessage.Value(), "");
    EXPECT_EQ(ws->working.radio.Option.PowerOnPassword.Raw(), std::string("12\0   ", 6));
    const char msg[] = "ABCDEFG";
    for (std::size_t i = 0; i < 7; ++i) ws->image[0x3E0 + i] = static_cast<uint8_t>(msg[i]);
    SetOptionByCommData(*ws);
    EXPECT_EQ(ws->working.radio.Option.PowerOnMessage.Raw(), "ABCDEFG");
}

TEST(OptionParse, AnyBytesGiveFlagsOfZeroOrOne) {
    // Whatever bytes the image holds, the decoded flags are 0 or 1, the selectors fit in a byte,
    // and the message stays within its 7 characters.
    for (const auto& image : testing::HostileImages()) {
        auto ws = FreshWorkspace();
        ws->image = image;
        SetOptionByCommData(*ws);
        const auto& r = ws->working.radio;
        for (int16_t flag :
             {r.Option.Selector14, r.Option.TailElimination, r.Dtmf.Ani, r.Option.FunctionOperation,
              r.Option.InternalFunctionOperation, r.Option.InitialisationKey, r.Option.Selector18})
            EXPECT_TRUE(flag == 0 || flag == 1);
        EXPECT_LE(r.OptionTail[1], 1);
        EXPECT_LE(r.OptionTail[2], 1);
        for (int n = 0; n < kOptionSelectors; ++n) {
            EXPECT_GE(*OptionSelector(r.Option, n), 0);
            EXPECT_LE(*OptionSelector(r.Option, n), 255);
        }
        EXPECT_LE(r.Option.PowerOnMessage.Value().size(), 7u);
    }
}

TEST(OptionParse, RoundTripOfEveryEncodedField) {
    auto ws = FreshWorkspace();
    auto& r = ws->working.radio;
    // Selectors 4, 6 and 13 keep their defaults. The rest get n % 2 + n / 3, for example 2 for n =
    // 8. SendTime is cleared by hand after the reset because it sits outside Option.
    for (int n = 0; n < kOptionSelectors; ++n)
        if (n != 4 && n != 6 && n != 13)
            *OptionSelector(r.Option, n) = static_cast<int16_t>(n % 2 + n / 3);
    r.Option.Selector14 = 1;
    r.Option.Selector18 = 1;
    r.Option.InitialisationKey = 1;
    r.Option.PowerOnMessage.Set("Hi~ 7 !");
    r.Option.PowerOnPasswordFlag = 1;
    r.Option.PowerOnPassword.Set("654321");
    r.OptionTail[2] = 1;
    r.Dtmf.SendTime = 3;
    const RadioData before = r;
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    SetOptionDefaults(r);
    r.Dtmf.SendTime = 0;
    SetOptionByCommData(*ws);
    EXPECT_EQ(r, before);
}

// The marked 16-byte blocks are 0x21, 0x22, 0x23 and 0x3E, covering the password, the selector and
// flag bytes, and the message, and no others.
TEST(OptionCodec, MarksTheOptionBlocks) {
    auto ws = FreshWorkspace();
    ExportMarks marks;
    marks.Choose(ExportSection::Options);
    ws->exportMarks = &marks;
    ASSERT_EQ(SetCommDataByOption(*ws), std::nullopt);
    std::set<std::size_t> marked;
    for (std::size_t b = 0; b < marks.BlockMarks.size(); ++b)
        if (marks.BlockMarks[b]) marked.insert(b);
    EXPECT_EQ(marked, (std::set<std::size_t>{0x21, 0x22, 0x23, 0x3E}));
}

// The 23rd integer ends at byte 46, where the default message begins. The password flag follows
// the 7 message bytes at 53. back.Selector0 is preset so the test shows Unpack overwrites it.
TEST(OptionPacked, SizeOrderAndRoundTrip) {
    OptionData d;
    d.Selector0 = 0x0102;
    d.Selector13 = 0x0304;
    d.PowerOnPasswordFlag = 1;
    ByteWriter w;
    Pack(w, d);
    ASSERT_EQ(w.Size(), 61u);
    EXPECT_EQ(w.Data()[0], 0x02);
    EXPECT_EQ(w.Data()[44], 0x04);  // the 23rd integer
    EXPECT_EQ(w.Data()[46], 'W');
    EXPECT_EQ(w.Data()[53], 0x01);
    OptionData back;
    back.Selector0 = 7;
    ByteReader r(w.Data());
    Unpack(r, back);
    EXPECT_EQ(back, d);
}

TEST(OptionLists, SelectorsHaveTheirEntries) {
    const std::pair<int, std::size_t> sizes[] = {
        {0, 3},   {1, 2},  {2, 0},  {3, 21}, {4, 26}, {5, 3},  {6, 3},  {7, 5},  {8, 32}, {9, 4},
        {10, 31}, {11, 4}, {12, 2}, {13, 2}, {14, 2}, {15, 3}, {16, 3}, {17, 2}, {18, 2}};
    for (auto [n, size] : sizes) EXPECT_EQ(OptionSelectorList(n).size(), size) << n;
    // Entries with a key are shown through the callback: entry 7 of list 10 gives "7" followed by
    // the key's text. A selector number out of range gives an empty list and a null pointer.
    auto other = [](int key) { return "<" + std::to_string(key) + ">"; };
    EXPECT_EQ(EntryText(OptionSelectorList(10)[7], other), "7<1782>");
    EXPECT_EQ(EntryText(OptionSelectorList(8)[31], other), "32");
    EXPECT_EQ(EntryText(OptionSelectorList(7)[4], other), "Always");
    EXPECT_EQ(EntryText(OptionSelectorList(16)[2], other), "<3011>");
    EXPECT_TRUE(OptionSelectorList(19).empty());
    EXPECT_EQ(OptionSelector(OptionData{}, 19), nullptr);
    for (int hidden : {4, 6, 7, 13, 15}) EXPECT_FALSE(OptionSelectorVisible(hidden));
    EXPECT_TRUE(OptionSelectorVisible(18));
}

}  // namespace
}  // namespace tevra
