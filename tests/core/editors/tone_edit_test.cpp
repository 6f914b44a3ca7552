// The editor rules of the 2-Tone and 5-Tone dialogs that need no window.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/radio_data.h"
#include "core/editors/tone2_edit.h"
#include "core/editors/tone5_edit.h"

namespace tevra {
namespace {

// ---- 2-Tone ----

struct ToneBoxCase {
    const char* typed;
    const char* shown;
};
void PrintTo(const ToneBoxCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}
class ToneBox : public ::testing::TestWithParam<ToneBoxCase> {};
TEST_P(ToneBox, IsHeldToTheEditingRange) {
    EXPECT_EQ(ToneBoxOnLeave(GetParam().typed), GetParam().shown);
}
// On leaving the box, the typed text is held between 288 and 3116. Empty, malformed or low input
// gives 288, high input gives 3116, and leading zeros, trailing zeros and a bare trailing point
// are dropped. A run of nines just below 3116 rounds up to it, while 2999.99999 keeps its digits.
INSTANTIATE_TEST_SUITE_P(Cases, ToneBox,
                         ::testing::Values(ToneBoxCase{"5000", "3116"}, ToneBoxCase{"", "288"},
                                           ToneBoxCase{"250", "288"}, ToneBoxCase{"321.7", "321.7"},
                                           ToneBoxCase{"1.2.3", "288"},
                                           ToneBoxCase{"1000.", "1000"},
                                           ToneBoxCase{"0321.70", "321.7"},
                                           ToneBoxCase{"1000.0001", "1000.0001"},
                                           ToneBoxCase{"2999.99999", "2999.99999"},
                                           ToneBoxCase{"12345678901234567890", "3116"},
                                           ToneBoxCase{"3115.99999999999999999", "3116"}),
                         testing::CaseNames());

TEST(Tone2Grid, AFirstToneOf1000HzStoresTenthsAndTheTruncatedDivisor) {
    Tone2Code c;
    c.Empty = 1;
    // The tone is stored in tenths of a hertz, so 1000 becomes 10000. The shown text gets one
    // decimal, and storing a tone clears Empty.
    EXPECT_EQ(SaveTone2Frequency(c, 1, "1000"), "1000.0");
    EXPECT_EQ(c.Empty, 0);
    EXPECT_EQ(c.Tone1, 10000);
    EXPECT_EQ(c.Tone1Div, 2250);
}

TEST(Tone2Grid, FrequenciesBelowTheRangeStore288) {
    Tone2Code c;
    // 250 is below the range, so 288.0 is stored, as 2880.
    EXPECT_EQ(SaveTone2Frequency(c, 2, "250"), "288.0");
    EXPECT_EQ(c.Tone2, 2880);
    EXPECT_EQ(c.Tone2Div, 7812);
}

TEST(Tone2Grid, EmptyingTheFirstToneEmptiesTheCode) {
    Tone2Code c{0, 6994, 2424, 3217, 9281, FixedText<7>("AB")};
    // Clearing the first tone clears the whole code: Empty goes to 1, all four tone values to 0
    // and the name to seven spaces.
    EXPECT_EQ(SaveTone2Frequency(c, 1, ""), "");
    EXPECT_EQ(c.Empty, 1);
    EXPECT_EQ(c.Tone1 + c.Tone2 + c.Tone1Div + c.Tone2Div, 0);
    EXPECT_EQ(c.Name.Raw(), "       ");
}

TEST(Tone2Grid, EmptyingTheSecondToneKeepsTheFirst) {
    Tone2Code c{0, 6994, 2424, 3217, 9281, FixedText<7>("AB")};
    // A lone point counts as empty for the second tone, which clears only that tone and its
    // divisor.
    SaveTone2Frequency(c, 2, ".");
    EXPECT_EQ(c.Tone2 + c.Tone2Div, 0);
    EXPECT_EQ(c.Tone1, 3217);
    EXPECT_EQ(c.Empty, 0);
}

TEST(Tone2Grid, RowsShowCodesInUseOnly) {
    Tone2Code c{0, 6994, 0, 3217, 9281, FixedText<7>("AB")};
    // The tenths 3217 show as 321.7, and once Empty is set the row shows nothing.
    auto row = Tone2RowOf(c);
    EXPECT_EQ(row.tone1, "321.7");
    EXPECT_EQ(row.tone2, "");
    EXPECT_EQ(row.name, "AB");
    c.Empty = 1;
    EXPECT_EQ(Tone2RowOf(c).tone1, "");
}

TEST(Tone2Lists, StoredValuesWithoutAnItemShowTheFallbacks) {
    Tone2Data t;
    t.Duration1 = 2;
    t.Duration3 = 200;
    t.IntervalIndex = 30;
    t.Duration4 = 251;
    t.DecodeResponse = 3;
    // Stored values with no list item give entry 0, apart from Duration3 200 and IntervalIndex 30,
    // whose entries read 1.0 and 1000.
    auto l = Tone2ListsOf(t);
    EXPECT_EQ(l.duration1, 0);
    EXPECT_EQ(Tone2DurationTexts()[static_cast<std::size_t>(l.duration3)], "1.0");
    EXPECT_EQ(Tone2IntervalTexts()[static_cast<std::size_t>(l.interval)], "1000");
    EXPECT_EQ(l.duration4, 0);
    EXPECT_EQ(l.decodeResponse, 0);
    Tone2Settings s{l, false, {"321.7", "928.1", "626.5", "2043.8"}};
    // Storing turns the 1.0 entry back into the tenths value 10, replacing the unlisted Duration3.
    StoreTone2Settings(t, s);
    EXPECT_EQ(t.Duration3, 10);
}

TEST(Tone2Lists, TextsRunInTenths) {
    // The 96 durations end at 10.0, and the tenths list holds 251 entries starting at 0.0.
    EXPECT_EQ(Tone2DurationTexts().size(), 96u);
    EXPECT_EQ(Tone2DurationTexts().back(), "10.0");
    EXPECT_EQ(Tone2IntervalTexts().back(), "2000");
    EXPECT_EQ(TenthSecondTexts().size(), 251u);
    EXPECT_EQ(TenthSecondTexts()[0], "0.0");
}

TEST(Tone2Repair, TonesWithAnEmptyHighByteTakeTheirDefaults) {
    Tone2Data t;
    t.ToneA = 0x00FF;
    t.ToneB = 0xFF01;
    t.ToneC = 0x1234;
    t.SideTone = 2;
    // Tones whose high byte is 0x00 or 0xFF take their defaults, and ToneD also ends at 20438.
    // ToneC keeps 0x1234, and SideTone 2 goes to 0.
    RepairTone2ForEditing(t);
    EXPECT_EQ(t.ToneA, 3217);
    EXPECT_EQ(t.ToneB, 9281);
    EXPECT_EQ(t.ToneC, 0x1234);
    EXPECT_EQ(t.ToneD, 20438);
    EXPECT_EQ(t.SideTone, 0);
}

TEST(Tone2Ok, LongBTakesToneBAloneAndTheOkLimits) {
    Tone2Data t;
    Tone2Settings s;
    s.lists.callFormat = 13;  // "Long B"
    s.tones = {"abc", "1000", "5000", "100"};
    // On OK the boxes are held to limits of their own: "abc" gives 2000, 5000 gives 3116 and 100
    // gives 280. Long B takes tone B alone as the own tone, so OwnTone2 and its divisor are 0, and
    // Duration1 is set to 5.
    auto boxes = StoreTone2Settings(t, s);
    EXPECT_EQ(boxes[0], "2000");
    EXPECT_EQ(boxes[1], "1000");
    EXPECT_EQ(boxes[2], "3116");
    EXPECT_EQ(boxes[3], "280");
    EXPECT_EQ(t.OwnTone1, 10000);
    EXPECT_EQ(t.OwnTone1Div, 18000);
    EXPECT_EQ(t.OwnTone2, 0);
    EXPECT_EQ(t.OwnTone2Div, 0);
    EXPECT_EQ(t.ToneA, 20000);
    EXPECT_EQ(t.ToneC, 31160);
    EXPECT_EQ(t.ToneD, 2800);
    EXPECT_EQ(t.Duration1, 5);
}

TEST(Tone2Ok, TwoToneFormatsTakeBothTones) {
    Tone2Data t;
    Tone2Settings s;
    s.lists.callFormat = 7;  // "C-B"
    s.tones = {"321.7", "928.1", "626.5", "2043.8"};
    // C-B takes tone C as the first own tone and tone B as the second, so 626.5 and 928.1 are
    // stored as 6265 and 9281 tenths.
    StoreTone2Settings(t, s);
    EXPECT_EQ(t.OwnTone1, 6265);
    EXPECT_EQ(t.OwnTone1Div, 28731);
    EXPECT_EQ(t.OwnTone2, 9281);
    EXPECT_EQ(t.OwnTone2Div, 19394);
}

// ---- 5-Tone ----

Tone5CodeRecord CallCode(const char* code) {
    // The length follows the text, and the period is 7, which is how a 70 ms cell is stored.
    Tone5CodeRecord c;
    c.Code.Set(code);
    c.CodeLength = static_cast<uint8_t>(std::string(code).size());
    c.TonePeriod = 7;
    return c;
}

TEST(Tone5SelfId, ANewIdRewritesAniAndE2E6Codes) {
    Tone5Data t;
    t.Codes[0] = CallCode("98765A12345");
    t.Codes[1] = CallCode("E212345");
    t.Codes[2] = CallCode("98765DSelfID");
    t.Codes[3] = CallCode("12345");
    t.Codes[4] = CallCode("1E234A12345");
    t.PttIdBegin = CallCode("E612345");
    // Codes tied to the old ID are rewritten: a head followed by A or D and the ID, an E2 or E6
    // prefix followed by the ID, and the SelfID placeholder. The placeholder takes the new ID and
    // sets the length to 11. A code that is only the ID stays, and the head 1E234 comes back as
    // 11234.
    RewriteSelfId(t, "12345", "54321");
    EXPECT_EQ(t.Codes[0].Code.Value(), "98765A54321");
    EXPECT_EQ(t.Codes[1].Code.Value(), "E254321");
    EXPECT_EQ(t.Codes[2].Code.Value(), "98765D54321");
    EXPECT_EQ(t.Codes[2].CodeLength, 11);
    EXPECT_EQ(t.Codes[3].Code.Value(), "12345");
    EXPECT_EQ(t.Codes[4].Code.Value(), "11234A54321");
    EXPECT_EQ(t.PttIdBegin.Code.Value(), "E654321");
}

struct OkCodeCase {
    const char* stored;
    const char* selfId;
    const char* result;
};
void PrintTo(const OkCodeCase& c, std::ostream* os) {
    *os << '"' << c.stored << "\" self ID \"" << c.selfId << '"';
}
class CallCodeOk : public ::testing::TestWithParam<OkCodeCase> {};
TEST_P(CallCodeOk, GetsTheSelfIdAndTheRepeatRule) {
    EXPECT_EQ(CallCodeOnOk(GetParam().stored, GetParam().selfId), GetParam().result);
}
// On OK the SelfID placeholder takes the self ID, and a digit equal to the one before it is
// written as E, so 11234 becomes 1E234 and 111 becomes 1E1. An E2 code takes the self ID in place
// of its old one, while 11 and the data code are kept as they are.
INSTANTIATE_TEST_SUITE_P(Cases, CallCodeOk,
                         ::testing::Values(OkCodeCase{"98765DSelfID", "12345", "98765D12345"},
                                           OkCodeCase{"98765SelfID", "11234", "987651E234"},
                                           OkCodeCase{"E6SelfID", "11234", "E61E234"},
                                           OkCodeCase{"E299999", "12345", "E212345"},
                                           OkCodeCase{"111", "12345", "1E1"},
                                           OkCodeCase{"11", "12345", "11"},
                                           OkCodeCase{"E1E2345E4142", "12345", "E1E2345E4142"}),
                         testing::CaseNames());

struct RowCase {
    const char* code;
    SpecialKind kind;
    const char* column2;
    const char* message;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << '"' << c.code << '"';
}
class Tone5Rows : public ::testing::TestWithParam<RowCase> {};
TEST_P(Tone5Rows, ShowTheKindAndTheCode) {
    // The kind decides what the row shows. A data code shows the ID and the message AB taken from
    // E4142, and an E6 code shows nothing. An ANI code shows its head with the repeats written
    // out, or the whole code when it ends with the self ID. Any other code shows as stored.
    auto row = Tone5RowOf(CallCode(GetParam().code), "12345");
    EXPECT_EQ(row.kind, GetParam().kind);
    EXPECT_EQ(row.code, GetParam().column2);
    EXPECT_EQ(row.message, GetParam().message);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Tone5Rows,
    ::testing::Values(RowCase{"E1E2345E4142", SpecialKind::Data, "12345", "AB"},
                      RowCase{"E612345", SpecialKind::PttId, "", ""},
                      RowCase{"1E2E3A12345", SpecialKind::Ani, "11223A", ""},
                      RowCase{"9876512345", SpecialKind::Ani, "9876512345", ""},
                      RowCase{"1E1", SpecialKind::None, "1E1", ""}),
    testing::CaseNames());

TEST(Tone5Rows, EmptyCodesShowTheFirstStandardAnd70) {
    Tone5CodeRecord c = CallCode("123");
    c.Empty = 1;
    // An empty code shows no code, standard 0 and 70 ms, whatever it holds.
    auto row = Tone5RowOf(c, "12345");
    EXPECT_EQ(row.code, "");
    EXPECT_EQ(row.standard, 0);
    EXPECT_EQ(row.periodMs, 70);
}

TEST(Tone5Rows, AnOutOfRangePeriodIsRepairedTo7) {
    Tone5Data t;
    t.Codes[0].TonePeriod = 12;
    t.Codes[1].CodeLength = 41;
    t.PttIdBegin.Standard = 16;
    // The out-of-range period, length and standard are repaired to 7, 0 and 0.
    RepairTone5ForEditing(t);
    EXPECT_EQ(t.Codes[0].TonePeriod, 7);
    EXPECT_EQ(t.Codes[1].CodeLength, 0);
    EXPECT_EQ(t.PttIdBegin.Standard, 0);
    // Cells are in milliseconds and stored in tens of milliseconds; a cell such as 120, or an
    // empty one, gives 7.
    EXPECT_EQ(PeriodOfCell("70"), 7);
    EXPECT_EQ(PeriodOfCell("120"), 7);
    EXPECT_EQ(PeriodOfCell(""), 7);
    EXPECT_EQ(PeriodOfCell("100"), 10);
}

TEST(Tone5Lists, ShowAndStoreRoundTrip) {
    RadioData radio;
    Set5ToneDefaults(radio);
    Tone5Data t = radio.Tone5;
    t.Time3 = 3;
    t.PauseDigit = 13;
    // Reading the lists also repairs the record, setting Time3 to 0 here, and PauseDigit 13 is
    // entry 3. Storing the lists back gives the same record.
    auto l = Tone5ListsOf(t, radio.OptionTail[0]);
    EXPECT_EQ(t.Time3, 0);
    EXPECT_EQ(l.time3, 0);
    EXPECT_EQ(l.pauseDigit, 3);
    EXPECT_EQ(Tone5TimeTexts()[static_cast<std::size_t>(l.time1)], "200");
    EXPECT_EQ(Tone5DecodeTimeTexts()[static_cast<std::size_t>(l.decodeTime)], "20");
    Tone5Data back = t;
    StoreTone5Lists(back, l, false);
    EXPECT_EQ(back, t);
}

TEST(Tone5Lists, ValuesWithoutAnItemShowTheFirst) {
    Tone5Data t;
    t.Standard = 14;
    t.DecodeResponse = 3;
    t.Time1 = 0;
    t.Time3 = 80;
    t.FirstDigitDelay = 300;
    t.PauseTime = -1;
    // Every unlisted value falls to entry 0, and TonePeriod is set to 7, which is entry 4.
    auto l = Tone5ListsOf(t, 201);
    EXPECT_EQ(t.TonePeriod, 7);
    EXPECT_EQ(l.tonePeriod, 4);
    for (int item : {l.standard, l.decodeResponse, l.time1, l.time3, l.firstDigitDelay, l.pauseTime,
                     l.decodeTime})
        EXPECT_EQ(item, 0);
}

// Saves each function and code pair as an info code, numbered from 1, with 0 in the second field
// and no name.
Tone5Data WithInfo(std::initializer_list<std::pair<int, const char*>> codes) {
    Tone5Data t;
    int n = 1;
    for (auto [function, code] : codes) SaveInfoCode(t, n++, {function, 0, code, ""});
    return t;
}

TEST(Tone5InfoCodes, KillWithoutWakeUpIsRefused) {
    // A kill code with no wake-up code sets noWakeUp, which fails ok().
    auto check = CheckInfoKillStunWaken(WithInfo({{3, "111"}}));
    EXPECT_TRUE(check.noWakeUp);
    EXPECT_FALSE(check.ok());
}

TEST(Tone5InfoCodes, StunAndWakeUpSharingACodeAreRefused) {
    // Stun and wake-up sharing code 123 set codeClash even though a wake-up code exists.
    auto check = CheckInfoKillStunWaken(WithInfo({{4, "123"}, {5, "123"}, {0, "1"}}));
    EXPECT_FALSE(check.noWakeUp);
    EXPECT_TRUE(check.codeClash);
}

TEST(Tone5InfoCodes, DistinctKillAndWakeUpCodesPass) {
    auto t = WithInfo(
        {{3, "123"}, {5, "456"}, {1, "1"}, {1, "2"}, {1, "3"}, {1, "4"}, {1, "5"}, {1, "6"}});
    EXPECT_TRUE(CheckInfoKillStunWaken(t).ok());
}

TEST(Tone5InfoCodes, SavedAndShownCutToTheirLength) {
    Tone5Data t;
    // Number 2 is stored at InfoCodes[1]; the code length follows the text and the name is cut to
    // seven characters.
    SaveInfoCode(t, 2, {2, 1, "A1B", "NAME1234"});
    const auto& c = t.InfoCodes[1];
    EXPECT_EQ(c.CodeLength, 3);
    EXPECT_EQ(c.Name.Value(), "NAME123");
    auto shown = InfoCodeShown(c);
    EXPECT_EQ(shown.code, "A1B");
    EXPECT_EQ(shown.name, "NAME123");
    t.InfoCodes[1].Function = 6;
    // Function 6 shows no name.
    EXPECT_EQ(InfoCodeShown(t.InfoCodes[1]).name, "");
}

TEST(Tone5InfoCodes, FunctionsRuleTheResponses) {
    // Function 1 has two responses and forces entry 0. Function 4 forces 2 and disables the
    // response, function 6 forces 0 and disables the name, and function 0 forces nothing.
    auto individual = InfoResponseRuleOf(1);
    EXPECT_EQ(individual.items, 2);
    EXPECT_EQ(individual.forced, 0);
    EXPECT_TRUE(individual.responseEnabled);
    auto stun = InfoResponseRuleOf(4);
    EXPECT_EQ(stun.forced, 2);
    EXPECT_FALSE(stun.responseEnabled);
    EXPECT_TRUE(stun.nameEnabled);
    auto all = InfoResponseRuleOf(6);
    EXPECT_EQ(all.forced, 0);
    EXPECT_FALSE(all.nameEnabled);
    auto none = InfoResponseRuleOf(0);
    EXPECT_FALSE(none.forced.has_value());
    EXPECT_TRUE(none.responseEnabled);
}

// ---- special calls ----

TEST(SpecialCalls, DataCallForTheGridRepeatsOnlyTheHead) {
    SpecialCall call{SpecialKind::Data, "12345", "AB", 0};
    // The message letters go out as their hexadecimal ASCII codes, AB as 4142. The repeat rule is
    // applied to the head only, so the message 11 stays 3131 and does not become 31E1.
    EXPECT_EQ(SpecialGridCode(call, "54321"), "E1E2345E4142");
    call.message = "11";
    EXPECT_EQ(SpecialGridCode(call, "54321"), "E1E2345E3131");
}

TEST(SpecialCalls, AniAndPttIdCodes) {
    SpecialCall ani{SpecialKind::Ani, "98765", "", 'D'};
    // For the grid, the ANI keeps the SelfID placeholder after the separator. For the PTT ID with
    // no separator, the self ID follows the head directly.
    EXPECT_EQ(SpecialGridCode(ani, "12345"), "98765DSelfID");
    ani.separator = 0;
    EXPECT_EQ(SpecialPttIdCode(ani, "12345"), "9876512345");
    SpecialCall ptt{SpecialKind::PttId, "", "", 0};
    // The PTT ID code carries the self ID with its repeats written as E.
    EXPECT_EQ(SpecialPttIdCode(ptt, "11234"), "E61E234");
    EXPECT_EQ(SpecialGridCode(ptt, "11234"), "E6SelfID");
}

TEST(SpecialCalls, PttIdCodesKeep24Characters) {
    SpecialCall call{SpecialKind::Data, "12345", "ABCDEFGHIJKLMNOP", 0};
    // The code is cut to 24 characters, so only the first eight message letters fit.
    EXPECT_EQ(SpecialPttIdCode(call, "11111"), "E1E2345E4142434445464748");
}

TEST(SpecialCalls, SeparatorLetters) {
    // Separator 13 is D and F is 15, while 0 and 5 have no letter.
    EXPECT_EQ(AniSeparatorLetter(13), 'D');
    EXPECT_EQ(AniSeparatorLetter(0), 0);
    EXPECT_EQ(AniSeparatorLetter(5), 0);
    EXPECT_EQ(AniSeparatorOf('F'), 15);
    EXPECT_EQ(AniSeparatorOf(0), 0);
}

}  // namespace
}  // namespace tevra
