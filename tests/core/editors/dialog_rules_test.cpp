// The rules of the settings dialogs that need no window.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/sections/section_test_util.h"
#include "core/editors/book_edit.h"
#include "core/editors/dtmf_edit.h"
#include "core/editors/emg_show.h"
#include "core/editors/option_edit.h"
#include "core/editors/scan_alert_edit.h"

namespace tevra {
namespace {

using testing::FreshWorkspace;

// Appends a record at index ChannelCount and raises the count, so the count must stay below the
// size of the channels array. With inUse 0 the record is present but not in use.
void AddChannel(Configuration& conf, int number, int inUse = 1) {
    auto& count = conf.radio.ChannelCount;
    conf.channels[count] = NewEmptyChannel(number);
    conf.channels[count].InUse = static_cast<int16_t>(inUse);
    ++count;
}

// ---- options ----

TEST(OptionRules, ChannelEntriesFollowTheChannelsInUse) {
    auto ws = FreshWorkspace();
    ws->working.radio.ChannelCount = 0;
    // With no channels at all, the list still starts with "0".
    EXPECT_EQ(OptionChannelEntries(ws->working), (std::vector<std::string>{"0"}));
    AddChannel(ws->working, 1);
    AddChannel(ws->working, 13);
    AddChannel(ws->working, 14, 0);
    AddChannel(ws->working, kChannelPA);
    AddChannel(ws->working, kChannelPB);
    AddChannel(ws->working, kChannelVFO);
    // Channel 13 is offered as "12" and row 14 is left out because it is not in use. The PA and PB
    // rows keep their names, and the VFO is not offered.
    EXPECT_EQ(OptionChannelEntries(ws->working), (std::vector<std::string>{"0", "12", "PA", "PB"}));
}

TEST(OptionRules, ChannelSelectorTextsRoundTrip) {
    for (int v : {0, 12, 199, 200, 201}) {
        // Numbers from 0 to 201 survive the trip to text and back, the named rows from 200
        // included.
        EXPECT_EQ(ChannelSelectorValue(ChannelSelectorText(v)), v) << v;
    }
    EXPECT_EQ(ChannelSelectorText(200), "PA");
    // Text that is neither a number nor a row name gives no value.
    EXPECT_EQ(ChannelSelectorValue("x1"), std::nullopt);
    EXPECT_EQ(ChannelSelectorValue(""), std::nullopt);
}

// The expected result of changing Selector 0: the values forced onto Selectors 1 and 18 (empty
// where nothing is forced), and their enabled and visible states.
struct Selector0Case {
    int selector0;
    std::optional<int> selector1;
    bool selector1Enabled;
    std::optional<int> selector18;
    bool selector18Visible;
};

// Gives each parameter a short readable form in gtest's messages.
void PrintTo(const Selector0Case& c, std::ostream* os) {
    *os << "Selector0 " << c.selector0;
}

class Selector0 : public ::testing::TestWithParam<Selector0Case> {};

TEST_P(Selector0, ChangingForcesSelectors1And18) {
    const auto& c = GetParam();
    const auto e = Selector0Change(c.selector0);
    EXPECT_EQ(e.selector1, c.selector1);
    EXPECT_EQ(e.selector1Enabled, c.selector1Enabled);
    EXPECT_EQ(e.selector18, c.selector18);
    EXPECT_EQ(e.selector18Visible, c.selector18Visible);
    // Showing a stored value forces nothing; only the enabled and visible states follow the value.
    const auto shown = Selector0Shown(c.selector0);
    EXPECT_FALSE(shown.selector1 || shown.selector18);
    EXPECT_EQ(shown.selector18Visible, c.selector0 == 1);
    EXPECT_EQ(shown.selector1Enabled, c.selector0 != 1);
}

// Value 1 locks Selector 1 at 1 and shows Selector 18 without forcing it. Values 0 and 2 force
// Selector 18 to 0 and hide it, and set Selector 1 to 0 and 1 respectively.
INSTANTIATE_TEST_SUITE_P(Cases, Selector0,
                         ::testing::Values(Selector0Case{0, 0, true, 0, false},
                                           Selector0Case{1, 1, false, std::nullopt, true},
                                           Selector0Case{2, 1, true, 0, false}),
                         testing::CaseNames());

TEST(OptionRules, PowerOnMessageBoxes) {
    OptionData d;
    // The default message is split one character per box across seven boxes.
    auto boxes = PowerOnMessageBoxes(d);
    EXPECT_EQ(boxes[0], "W");
    EXPECT_EQ(boxes[6], "e");
    // A message that begins with a NUL shows every box empty.
    d.PowerOnMessage.Set(std::string("\0", 1));
    for (const auto& box : PowerOnMessageBoxes(d)) EXPECT_EQ(box, "");
    // Empty boxes are stored as spaces, so the joined message keeps all seven places.
    EXPECT_EQ(PowerOnMessageOfBoxes({"", "A", "", "", "", "", ""}), " A     ");
}

TEST(OptionRules, ShortPasswordIsStoredWithAnEndMark) {
    // A password shorter than six characters gets a NUL after it, six characters fill the field
    // with no mark, and an empty one is stored as a lone NUL.
    EXPECT_EQ(PowerOnPasswordToStore("123"), std::string("123\0", 4));
    EXPECT_EQ(PowerOnPasswordToStore("123456"), "123456");
    EXPECT_EQ(PowerOnPasswordToStore(""), std::string("\0", 1));
}

// ---- DTMF ----

TEST(DTMFRules, OpeningRepairsOutOfRangeValues) {
    DTMFData d;
    d.Ani = 2;
    d.SendTime = 6;
    d.PttIdMode = 4;
    d.DecodeResponse = 3;
    d.FirstDigitDelay = 251;
    d.Id.Set("9");
    d.MiddleChar = 9;
    d.GroupChar = 255;
    d.PauseTime = 3;
    d.SideTone = 7;
    d.PreSendDelay = 0;
    // Out-of-range list values go to 0, the ID is padded with zeros to three digits and MiddleChar
    // 9 becomes 14. GroupChar 255 and PreSendDelay 0 stay as stored.
    NormaliseDtmfForDialog(d);
    EXPECT_EQ(d.Ani, 0);
    EXPECT_EQ(d.SendTime, 0);
    EXPECT_EQ(d.PttIdMode, 0);
    EXPECT_EQ(d.DecodeResponse, 0);
    EXPECT_EQ(d.FirstDigitDelay, 0);
    EXPECT_EQ(d.Id.Value(), "900");
    EXPECT_EQ(d.MiddleChar, 14);
    EXPECT_EQ(d.GroupChar, 255);  // shown as off, kept
    EXPECT_EQ(d.PauseTime, 0);
    EXPECT_EQ(d.SideTone, 0);
    EXPECT_EQ(d.PreSendDelay, 0);  // shown as the first entry, kept
    d.Id.Set("1a");
    NormaliseDtmfForDialog(d);
    // An ID holding a non-digit is replaced by 000 rather than padded.
    EXPECT_EQ(d.Id.Value(), "000");
}

TEST(DTMFRules, ListEntriesOfStoredValues) {
    // Group characters from 10 up are listed from entry 1, so 10 is entry 1 and entry 6 stores 15.
    // Both 255 and 9 show as entry 0, which stores back as 255.
    EXPECT_EQ(DtmfGroupCharEntry(255), 0);
    EXPECT_EQ(DtmfGroupCharEntry(9), 0);
    EXPECT_EQ(DtmfGroupCharEntry(10), 1);
    EXPECT_EQ(DtmfGroupCharOfEntry(0), 255);
    EXPECT_EQ(DtmfGroupCharOfEntry(6), 15);
    // Delay, reset and pause times map to list entries, and values with no entry fall to entry 0.
    // Pause time 10 is entry 6, both ways.
    EXPECT_EQ(DtmfDelayEntry(20), 19);
    EXPECT_EQ(DtmfDelayEntry(0), 0);
    EXPECT_EQ(DtmfResetTimeEntry(251), 0);
    EXPECT_EQ(DtmfPauseTimeEntry(10), 6);
    EXPECT_EQ(DtmfPauseTimeEntry(76), 0);
    EXPECT_EQ(DtmfPauseTimeOfEntry(6), 10);
    EXPECT_EQ(DtmfPauseTimeOfEntry(0), 0);
}

TEST(DTMFRules, CodeKeys) {
    // Letters are upper-cased, and only A to D, the digits, star and hash are accepted.
    EXPECT_EQ(DtmfCodeKey(u'a'), 'A');
    EXPECT_EQ(DtmfCodeKey(u'D'), 'D');
    EXPECT_EQ(DtmfCodeKey(u'*'), '*');
    EXPECT_EQ(DtmfCodeKey(u'#'), '#');
    EXPECT_EQ(DtmfCodeKey(u'5'), '5');
    for (char16_t c : {u'E', u'F', u'e', u'!', u' '}) EXPECT_EQ(DtmfCodeKey(c), std::nullopt);
}

TEST(DTMFRules, CodesShowAndStoreStarAndHash) {
    DTMFCode<24> c;
    // Star and hash are stored as E and F, and Length records all four symbols.
    StoreDtmfCode(c, "12*#");
    EXPECT_EQ(c.Code.Value(), "12EF");
    EXPECT_EQ(c.Length, 4);
    c.Length = 3;
    // The shown code is cut to Length, so lowering it to 3 drops the stored F.
    EXPECT_EQ(DtmfCodeShown(c), "12*");
}

struct IdCase {
    std::string code;
    std::string expected;
};

// '*' and '#' by name, so that each code gets a name of its own.
void PrintTo(const IdCase& c, std::ostream* os) {
    for (char ch : c.code) {
        if (ch == '*')
            *os << " star ";
        else if (ch == '#')
            *os << " hash ";
        else
            *os << ch;
    }
}

class NewId : public ::testing::TestWithParam<IdCase> {};

TEST_P(NewId, IdBearingCodesFollowTheId) {
    // A code of digits, then the middle character '*', then an ID has that ID replaced, so
    // "450*123" becomes "450*900". A '#' or a letter, no middle character, or an empty code leaves
    // the code unchanged.
    EXPECT_EQ(CodeForNewId(GetParam().code, '*', "900"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewId,
                         ::testing::Values(IdCase{"450*123", "450*900"}, IdCase{"*123", "*900"},
                                           IdCase{"45012", "45012"}, IdCase{"450#123", "450#123"},
                                           IdCase{"4A0*123", "4A0*123"}, IdCase{"", ""},
                                           IdCase{"#123", "#123"}),
                         testing::CaseNames());

TEST(DTMFRules, MiddleCharacterFollowsOnlyCodesOfTheId) {
    // The middle character changes only when the part after it equals the current ID, and a digit
    // in that place is not treated as one.
    EXPECT_EQ(CodeForNewMiddle("450*900", "900", '#'), "450#900");
    EXPECT_EQ(CodeForNewMiddle("450*900", "123", '#'), "450*900");
    EXPECT_EQ(CodeForNewMiddle("*900", "900", 'A'), "A900");
    EXPECT_EQ(CodeForNewMiddle("4509900", "900", '#'), "4509900");
}

TEST(DTMFRules, SpecialCallCodes) {
    // With the group code on, the group code is padded with zeros to three digits and put before
    // the middle character and the ID. Without it, only the middle character and the ID remain.
    EXPECT_EQ(DtmfSpecialCode(true, "45", '*', "123"), "450*123");
    EXPECT_EQ(DtmfSpecialCode(false, "45", '*', "123"), "*123");
    EXPECT_EQ(PadDtmfId("9"), "900");
    EXPECT_EQ(PadDtmfId(""), "000");
}

// ---- scan and alert ----

TEST(ScanRules, ChannelListIsSortedAndUnique) {
    auto ws = FreshWorkspace();
    ws->working.radio.ChannelCount = 0;
    for (int n : {4, 11, 3, 11, kChannelPA, kChannelVFO}) AddChannel(ws->working, n);
    // Displayed numbers are one less than channel numbers: 3, 4, 11 and the repeated 11 give 2, 3
    // and 10, and the PA and VFO rows are left out.
    EXPECT_EQ(MemoryChannelDisplayNumbers(ws->working), (std::vector<int>{2, 3, 10}));
}

TEST(ScanRules, OpeningCorrectsRevertChoiceAndScanTone) {
    ScanData d;
    d.PriorityMode = 0;
    d.RevertChoice = 2;
    d.ScanTone = 5;
    // With PriorityMode 0, a RevertChoice of 2 and a ScanTone of 5 both go to 0. With PriorityMode
    // 1, the RevertChoice of 6 is kept.
    NormaliseScanForDialog(d);
    EXPECT_EQ(d.RevertChoice, 0);
    EXPECT_EQ(d.ScanTone, 0);
    d.PriorityMode = 1;
    d.RevertChoice = 6;
    NormaliseScanForDialog(d);
    EXPECT_EQ(d.RevertChoice, 6);
}

TEST(AlertRules, DTMFIdCodesListTheMemoryCodesHoldingSymbols) {
    auto ws = FreshWorkspace();
    auto& radio = ws->working.radio;
    EXPECT_TRUE(AlertIdCodeEntries(radio, 1).empty());
    // With no entries there is nothing to select, hence -1.
    EXPECT_EQ(AlertIdCodeEntry({}, 1, 0), -1);
    radio.Dtmf.Memory[2].Length = 3;
    radio.Dtmf.Memory[6].Length = 1;
    const auto entries = AlertIdCodeEntries(radio, 1);
    // Type 1 lists the DTMF memories that hold symbols, named M plus their index plus one, so
    // Memory[2] and Memory[6] give M3 and M7.
    EXPECT_EQ(entries, (std::vector<std::string>{"M3", "M7"}));
    // Stored 6 is M7 at entry 1; stored 0 has no entry and falls to entry 0.
    EXPECT_EQ(AlertIdCodeEntry(entries, 1, 6), 1);
    EXPECT_EQ(AlertIdCodeEntry(entries, 1, 0), 0);
    // Reading back subtracts one from the M number, and type 0 or an empty text gives 0.
    EXPECT_EQ(AlertIdCodeOfEntry(1, "M3"), 2);
    EXPECT_EQ(AlertIdCodeOfEntry(0, "M3"), 0);
    EXPECT_EQ(AlertIdCodeOfEntry(1, ""), 0);
}

TEST(AlertRules, FiveToneIdCodesListTheCallEntriesInUse) {
    auto ws = FreshWorkspace();
    auto& radio = ws->working.radio;
    for (auto& code : radio.Tone5.Codes) code.Empty = 1;
    // With every 5-Tone entry empty the list holds "0" alone; otherwise it names the indexes in
    // use.
    EXPECT_EQ(AlertIdCodeEntries(radio, 2), (std::vector<std::string>{"0"}));
    radio.Tone5.Codes[4].Empty = 0;
    radio.Tone5.Codes[40].Empty = 0;
    const auto entries = AlertIdCodeEntries(radio, 2);
    EXPECT_EQ(entries, (std::vector<std::string>{"4", "40"}));
    EXPECT_EQ(AlertIdCodeEntry(entries, 2, 40), 1);
    EXPECT_EQ(AlertIdCodeOfEntry(2, "40"), 40);
    EXPECT_TRUE(AlertIdCodeEntries(radio, 0).empty());
}

// ---- book ----

TEST(BookRules, CellKeys) {
    // In the name column, letters are upper-cased, digits and space pass and the listed
    // punctuation is refused. The call ID column takes digits only.
    EXPECT_EQ(BookCellKey(kBookNameColumn, u'a'), 'A');
    EXPECT_EQ(BookCellKey(kBookNameColumn, u'1'), '1');
    EXPECT_EQ(BookCellKey(kBookNameColumn, u' '), ' ');
    for (char16_t c : {u'!', u'\\', u'~', u'-'})
        EXPECT_EQ(BookCellKey(kBookNameColumn, c), std::nullopt);
    EXPECT_EQ(BookCellKey(kBookCallIdColumn, u'7'), '7');
    EXPECT_EQ(BookCellKey(kBookCallIdColumn, u'a'), std::nullopt);
    EXPECT_EQ(BookCellKey(kBookCallIdColumn, u' '), std::nullopt);
}

TEST(BookRules, CommittedCellsEndWithANulWhenShort) {
    BookData e;
    EXPECT_EQ(CommitBookCell(e, kBookCallIdColumn, "123"), "123");
    // CallId holds five characters: a shorter value gets a NUL and then spaces up to the width,
    // while five digits fill it exactly.
    EXPECT_EQ(e.CallId.Raw(), std::string("123\0 ", 5));
    EXPECT_EQ(CommitBookCell(e, kBookCallIdColumn, "12345"), "12345");
    EXPECT_EQ(e.CallId.Raw(), "12345");
    // Trailing spaces are trimmed before storing, so "BOB  " becomes BOB, a NUL and three spaces
    // in the seven-character Name.
    EXPECT_EQ(CommitBookCell(e, kBookNameColumn, "BOB  "), "BOB");
    EXPECT_EQ(e.Name.Raw(), std::string("BOB\0   ", 7));
    // An empty cell is a single NUL, which, being short, gets its end mark too.
    EXPECT_EQ(CommitBookCell(e, kBookNameColumn, ""), "");
    EXPECT_EQ(e.Name.Raw(), std::string("\0\0     ", 7));
    // Spaces alone trim to an empty call ID, which is stored the same way as the empty name.
    EXPECT_EQ(CommitBookCell(e, kBookCallIdColumn, "   "), "");
    EXPECT_EQ(e.CallId.Raw(), std::string("\0\0   ", 5));
    const BookData before = e;
    // The number column is not edited through this call: it returns an empty string and leaves the
    // record as it was.
    EXPECT_EQ(CommitBookCell(e, kBookNumberColumn, "9"), "");
    EXPECT_EQ(e, before);
    e.Number = 17;
    EXPECT_EQ(BookCellText(e, kBookNumberColumn), "17");
}

// ---- embedded information ----

TEST(EMGRules, BandListIndex) {
    // Band codes map to list indexes, and codes such as 0x40 and 0xFF give index 0.
    EXPECT_EQ(EMGBandListIndex(0x34), 28);
    EXPECT_EQ(EMGBandListIndex(0x30), 24);
    EXPECT_EQ(EMGBandListIndex(0x0A), 10);
    EXPECT_EQ(EMGBandListIndex(0x40), 0);
    EXPECT_EQ(EMGBandListIndex(0xFF), 0);
    EXPECT_EQ(EMGBandListEntry(28), "Rx(350 - 511.9950 MHz) Tx(400 - 489.9950 MHz)");
    EXPECT_EQ(EMGBandListEntry(24), "Rx(400 - 469.9950 MHz) Tx(400 - 469.9950 MHz)");
    EXPECT_EQ(EMGBandListEntry(0), "Rx(26 - 45.9950 MHz) Tx(26 - 45.9950 MHz)");
}

}  // namespace
}  // namespace tevra
