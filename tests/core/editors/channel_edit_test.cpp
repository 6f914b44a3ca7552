/*
 * Tests the channel edit helpers and the save logic. Covered are: which squelch modes are offered
 * for a decoding tone; how stored values map to list entries; the name, PTT ID and frequency
 * texts; and SaveFrequencies across bands, including clamping, raster snapping, direction and
 * offset. ChannelEditSave starts from a configuration holding only the VFO. It fills
 * ChannelEditValues and saves through SaveChannelEdit, while a ScriptedPrompt records every
 * message as text and icon. Outcomes Saved, Corrected, Deleted, VfoEmpty and NotANumber are
 * checked together with the channel count and the stored fields.
 */
#include "core/editors/channel_edit.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/data/sections/band.h"
#include "core/data/workspace.h"
#include "core/scripted_prompt.h"

namespace tevra {
namespace {

using testing::ScriptedPrompt;

// ---- the squelch list ----

struct SquelchCase {
    int rxToneType;
    int txToneType;
    bool reverse;
    bool signalling;
    // The squelch modes expected on offer, in order.
    std::vector<int> offered;
};

void PrintTo(const SquelchCase& c, std::ostream* os) {
    *os << "Rx" << c.rxToneType << "Tx" << c.txToneType << (c.reverse ? " reverse" : "")
        << (c.signalling ? " signalling" : "");
}

class SquelchSubsetTable : public ::testing::TestWithParam<SquelchCase> {};

TEST_P(SquelchSubsetTable, FollowsTheDecodingToneAndTheSignalling) {
    const auto& p = GetParam();
    // DecodingToneType uses the receive tone type, or the transmit type when reverse is on.
    // SquelchSubset then builds the offered list from that type and the signalling flag.
    int tone = DecodingToneType(p.rxToneType, p.txToneType, p.reverse);
    EXPECT_EQ(SquelchSubset(tone, p.signalling), p.offered);
}

// Mode 0 is always offered. Signalling adds mode 2. Tone type 1 adds mode 1. Tone type 2 with
// signalling offers all five modes, 0 to 4. Unknown type 3 counts as no tone, so with signalling
// it offers only 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    AllCombinations, SquelchSubsetTable,
    ::testing::Values(
        // Reverse off: the receive tone decides.
        SquelchCase{0, 0, false, false, {0}}, SquelchCase{0, 1, false, true, {0, 2}},
        SquelchCase{1, 0, false, false, {0, 1}}, SquelchCase{2, 0, false, true, {0, 1, 2, 3, 4}},
        // Reverse on: the transmit tone decides.
        SquelchCase{1, 0, true, false, {0}}, SquelchCase{2, 0, true, true, {0, 2}},
        SquelchCase{0, 2, true, false, {0, 1}}, SquelchCase{0, 1, true, true, {0, 1, 2, 3, 4}},
        // An unknown tone type decodes nothing.
        SquelchCase{3, 0, false, true, {0, 2}}),
    testing::CaseNames());

TEST(SquelchChoice, KeepsTheChoiceWhileOfferedElseTheFirst) {
    // The current choice is kept when it appears in the list. Otherwise the result is the first
    // entry, or 0 for an empty list.
    EXPECT_EQ(SquelchChoice({0, 1, 2, 3, 4}, 3), 3);
    EXPECT_EQ(SquelchChoice({0, 2}, 2), 2);
    EXPECT_EQ(SquelchChoice({0, 2}, 1), 0);
    EXPECT_EQ(SquelchChoice({0}, 4), 0);
    EXPECT_EQ(SquelchChoice({}, 4), 0);
}

// ---- stored values and list entries ----

TEST(ChannelEditLists, ExtraDisplaySkipsCodeThree) {
    // Stored 0 to 2 map to entries 0 to 2. Stored 3 maps to 0. Stored 4 to 10 map to entries 3 to
    // 9. Anything above 10, or negative, maps to 0. ExtraDisplayOfEntry reverses this, so entry 3
    // saves as 4.
    const int entries[] = {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 0};
    for (int stored = 0; stored <= 12; ++stored)
        EXPECT_EQ(ExtraDisplayEntry(stored), entries[stored]) << stored;
    EXPECT_EQ(ExtraDisplayEntry(-1), 0);
    const int values[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int entry = 0; entry < 10; ++entry) EXPECT_EQ(ExtraDisplayOfEntry(entry), values[entry]);
    EXPECT_EQ(ExtraDisplayOfEntry(-1), 0);
    EXPECT_EQ(kExtraDisplayTexts.size(), 10u);
}

TEST(ChannelEditLists, PowerThreeReadsAsTwo) {
    // Stored power 3 shares entry 2. Power 4 and negative values read as entry 0.
    EXPECT_EQ(TxPowerEntry(0), 0);
    EXPECT_EQ(TxPowerEntry(2), 2);
    EXPECT_EQ(TxPowerEntry(3), 2);
    EXPECT_EQ(TxPowerEntry(4), 0);
    EXPECT_EQ(TxPowerEntry(-1), 0);
}

TEST(ChannelEditLists, EntriesOutOfRangeShowTheFirst) {
    // A value counts as valid when it lies in 0..count-1; otherwise entry 0 is used. DTMF index n
    // shows as "M" followed by n+1.
    EXPECT_EQ(EntryOrFirst(2, 3), 2);
    EXPECT_EQ(EntryOrFirst(3, 3), 0);
    EXPECT_EQ(EntryOrFirst(-1, 3), 0);
    EXPECT_EQ(DtmfCodeText(0), "M1");
    EXPECT_EQ(DtmfCodeText(15), "M16");
}

TEST(ChannelEditLists, SignallingCodesInUse) {
    RadioData radio;
    // Every code of both tables starts empty. Only codes cleared of Empty are listed, as ascending
    // indexes, including the last ones (31 and 99).
    for (auto& c : radio.Tone2.Codes) c.Empty = 1;
    for (auto& c : radio.Tone5.Codes) c.Empty = 1;
    EXPECT_TRUE(Tone2CodesInUse(radio).empty());
    radio.Tone2.Codes[3].Empty = 0;
    radio.Tone2.Codes[31].Empty = 0;
    radio.Tone5.Codes[0].Empty = 0;
    radio.Tone5.Codes[99].Empty = 0;
    EXPECT_EQ(Tone2CodesInUse(radio), (std::vector<int>{3, 31}));
    EXPECT_EQ(Tone5CodesInUse(radio), (std::vector<int>{0, 99}));
}

// ---- texts ----

TEST(ChannelEditTexts, NameBoxes) {
    // Each box holds one character of the seven-character name. Positions past the text are empty,
    // and so is a leading NUL. Joining boxes turns each empty box into a space and pads to seven
    // characters.
    FixedText<7> name("AB");
    EXPECT_EQ(NameBoxText(name, 0), "A");
    EXPECT_EQ(NameBoxText(name, 1), "B");
    EXPECT_EQ(NameBoxText(name, 2), "");
    FixedText<7> blank(std::string("\0      ", 7));
    EXPECT_EQ(NameBoxText(blank, 0), "");
    EXPECT_EQ(NameOfBoxes({"A", "", "B", "", "", "", ""}), "A B    ");
    EXPECT_EQ(NameOfBoxes({}), "       ");
}

TEST(ChannelEditTexts, PttIdCodePaddedToFive) {
    // Codes are padded on the right with zeros to five digits. A five-digit code stays as it is.
    EXPECT_EQ(PaddedPttIdCode("12"), "12000");
    EXPECT_EQ(PaddedPttIdCode(""), "00000");
    EXPECT_EQ(PaddedPttIdCode("12345"), "12345");
}

TEST(ChannelEditTexts, TransmitFrequencyShown) {
    // Direction 1 subtracts the offset and 2 adds it. Direction 0 and the unknown 7 repeat the
    // receive text. The result uses the receive form, "000.20000" for 0.3 minus 0.1. An empty
    // receive text gives an empty transmit text.
    EXPECT_EQ(TransmitTextOf("145.00000", 0, "0.60000"), "145.00000");
    EXPECT_EQ(TransmitTextOf("145.00000", 1, "0.60000"), "144.40000");
    EXPECT_EQ(TransmitTextOf("145.00000", 2, "0.60000"), "145.60000");
    EXPECT_EQ(TransmitTextOf("145.00000", 7, "0.60000"), "145.00000");
    EXPECT_EQ(TransmitTextOf("0.30000", 1, "0.10000"), "000.20000");
    // The editor shows both in receive form, as the list does.
    EXPECT_EQ(TransmitTextOf("026.50000", 1, "0.20000"), "026.30000");
    EXPECT_EQ(TransmitTextOf("026.50000", 0, "0.20000"), "026.50000");
    EXPECT_EQ(TransmitTextOf("", 2, "0.60000"), "");
}

TEST(ChannelEditTexts, OffsetDerivedFromThePair) {
    // Transmit above receive gives direction 2, below gives 1, and equal gives 0 with "0.00000". A
    // missing transmit text gives direction 0 and an empty offset.
    auto plus = DeriveOffset("145.00000", "145.60000");
    EXPECT_EQ(plus.direction, 2);
    EXPECT_EQ(plus.offsetText, "0.60000");
    auto minus = DeriveOffset("145.00000", "144.40000");
    EXPECT_EQ(minus.direction, 1);
    EXPECT_EQ(minus.offsetText, "0.60000");
    auto none = DeriveOffset("145.00000", "145.00000");
    EXPECT_EQ(none.direction, 0);
    EXPECT_EQ(none.offsetText, "0.00000");
    auto missing = DeriveOffset("145.00000", "");
    EXPECT_EQ(missing.direction, 0);
    EXPECT_EQ(missing.offsetText, "");
}

// ---- frequencies on OK, across bands ----

struct PairCase {
    int band;
    const char* rx;
    const char* tx;
    const char* rxShown;
    const char* txShown;
    int direction;
    const char* offsetData;
    std::size_t warnings;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << "Band" << c.band << " " << c.rx << (*c.tx ? std::string(" to ") + c.tx : " no tx");
}

class FrequencyPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(FrequencyPairs, GiveTheDirectionOffsetAndClamping) {
    const auto& p = GetParam();
    ProcessState state;
    SetBandCode(state, p.band);
    // The stored receive data must equal the shown receive text converted to data. Every
    // correction raised must be an OutOfBand notice.
    auto f = SaveFrequencies(p.rx, p.tx, state);
    EXPECT_EQ(f.rxText, p.rxShown);
    EXPECT_EQ(f.txText, p.txShown);
    EXPECT_EQ(f.rxData, FreTextToData(p.rxShown));
    EXPECT_EQ(f.offsetDir, p.direction);
    EXPECT_EQ(f.offsetData, p.offsetData);
    EXPECT_EQ(f.corrected.size(), p.warnings);
    for (const auto& n : f.corrected) EXPECT_EQ(n.kind, FreNotice::Kind::OutOfBand);
}

// Worked clamps. Band 4, transmit 147: clamped to 145.99750, offset 0.99750. Band 2, 150/150:
// transmit clamped to 145.99750, so the offset is 150 - 145.9975 = 4.0025 downward ("000400250").
// Band 2, receive 174: clamped to 173.99750, then minus 145 gives 28.9975 ("002899750"). Band 0x31
// with 435.0025 drops to 435.00000 without a warning.
INSTANTIATE_TEST_SUITE_P(
    Bands, FrequencyPairs,
    ::testing::Values(
        PairCase{4, "145", "145.6", "145.00000", "145.60000", 2, "000060000", 0},
        PairCase{4, "145.00000", "144.40000", "145.00000", "144.40000", 1, "000060000", 0},
        PairCase{4, "145.00000", "145.00000", "145.00000", "145.00000", 0, "000000000", 0},
        // Above the transmit band: clamped, the offset reaches the upper limit.
        PairCase{4, "145", "147", "145.00000", "145.99750", 2, "000099750", 1},
        // No transmit text: simplex, without a warning.
        PairCase{4, "145", "", "145.00000", "145.00000", 0, "000000000", 0},
        // Simplex on a receive-only frequency is clamped like a typed one.
        PairCase{2, "150", "", "150.00000", "145.99750", 1, "000400250", 1},
        PairCase{4, "500", "", "145.99750", "145.99750", 0, "000000000", 1},
        // Snapped to the 2.5 kHz raster.
        PairCase{4, "145.0031", "145.0031", "145.00250", "145.00250", 0, "000000000", 0},
        // Band 2 receives 136..174 but transmits only 144..146.
        PairCase{2, "150", "150", "150.00000", "145.99750", 1, "000400250", 1},
        PairCase{2, "140", "140", "140.00000", "144.00000", 2, "000400000", 1},
        PairCase{2, "174", "145", "173.99750", "145.00000", 1, "002899750", 1},
        PairCase{0x16, "230", "230", "230.00000", "224.99500", 1, "000500500", 1},
        // 5 kHz raster: 2.5 kHz off-raster points go down.
        PairCase{0x31, "430", "435.0025", "430.00000", "435.00000", 2, "000500000", 0},
        PairCase{0x31, "500", "489.995", "489.99500", "489.99500", 0, "000000000", 1},
        PairCase{0x10, "245.5", "246", "245.50000", "245.98750", 2, "000048750", 1},
        PairCase{0x10, "245.5", "244", "245.50000", "245.00000", 1, "000050000", 1}),
    testing::CaseNames());

// ---- OK on the channel table ----

class ChannelEditSave : public ::testing::Test {
protected:
    // The VFO from SetDefaultVFO sits in slot 0, and ChannelCount is 1. The default texts describe
    // 145.0 receive with a +0.6 MHz transmit.
    void SetUp() override {
        UFreData vfo;
        SetDefaultVFO(vfo, state);
        conf.channels[0] = vfo;
        conf.radio.ChannelCount = 1;
        values.rxText = "145.00000";
        values.txText = "145.60000";
    }
    ChannelEditResult Save(int number) { return SaveChannelEdit(conf, number, values, Ctx()); }
    FreCheckContext Ctx() { return {state, paths, prompt}; }

    ProcessState state;
    // The paths point at a folder that does not exist.
    ProgramPaths paths = ProgramPaths::At("/nonexistent-tevra-folder");
    ScriptedPrompt prompt;
    Configuration conf;
    ChannelEditValues values;
};

TEST_F(ChannelEditSave, AddsANewChannelAtTheEnd) {
    // Channel 5 is new, so it is appended at slot 1. Expected results: boxes "A","","B" store "A B
    // "; PTT "12" stores "12000" and is also written back into values; entry 3 stores ExtraDisplay
    // 4; an rxCtcss of -1 stores 0; Byte27 is 0.
    values.nameBoxes = {"A", "", "B", "", "", "", ""};
    values.pttIdCode = "12";
    values.sqlMode = 3;
    values.extraDisplayEntry = 3;
    values.signalling = 2;
    values.tone2Code = 7;
    values.rxCtcss = -1;
    values.rxDcs = 19;
    auto r = Save(5);
    EXPECT_EQ(r.outcome, ChannelEditOutcome::Saved);
    ASSERT_EQ(conf.radio.ChannelCount, 2);
    const auto& c = conf.channels[1];
    EXPECT_EQ(c.ChNum, 5);
    EXPECT_EQ(c.InUse, 1);
    EXPECT_EQ(c.RxFre.Value(), "014500000");
    EXPECT_EQ(c.OffsetDir, 2);
    EXPECT_EQ(c.OffsetFre.Value(), "000060000");
    EXPECT_EQ(c.ChName.Raw(), "A B    ");
    EXPECT_EQ(c.PttIdCode.Value(), "12000");
    EXPECT_EQ(values.pttIdCode, "12000");
    EXPECT_EQ(c.SqlMode, 3);
    EXPECT_EQ(c.ExtraDisplay, 4);
    EXPECT_EQ(c.Signalling, 2);
    EXPECT_EQ(c.Tone2Code, 7);
    EXPECT_EQ(c.RxCtcss, 0);
    EXPECT_EQ(c.RxDcs, 19);
    EXPECT_EQ(c.Byte27, 0);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelEditSave, ANewChannelWithOnlyAReceiveFrequencyIsSimplex) {
    // With no transmit text the channel is simplex, and the returned transmit text repeats the
    // receive text.
    values.txText = "";
    auto r = Save(5);
    EXPECT_EQ(r.outcome, ChannelEditOutcome::Saved);
    ASSERT_EQ(conf.radio.ChannelCount, 2);
    EXPECT_EQ(conf.channels[1].OffsetDir, 0);
    EXPECT_EQ(conf.channels[1].OffsetFre.Value(), "000000000");
    EXPECT_EQ(r.frequencies.txText, "145.00000");
    EXPECT_TRUE(prompt.asked.empty());
}

// The warning's OK shows the corrected frequency; only the next OK saves it.
TEST_F(ChannelEditSave, AClampedFrequencyIsShownBeforeItIsSaved) {
    // The first save only returns Corrected: one warning ends with the corrected frequency, and
    // the channel count stays 1. Feeding the corrected texts back saves without another prompt.
    // The offset is then 0.99750.
    values.txText = "147";
    auto first = Save(5);
    EXPECT_EQ(first.outcome, ChannelEditOutcome::Corrected);
    EXPECT_EQ(first.frequencies.txText, "145.99750");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_TRUE(prompt.asked[0].text.ends_with(" 145.99750 MHz")) << prompt.asked[0].text;
    EXPECT_EQ(conf.radio.ChannelCount, 1);

    values.rxText = first.frequencies.rxText;
    values.txText = first.frequencies.txText;
    auto second = Save(5);
    EXPECT_EQ(second.outcome, ChannelEditOutcome::Saved);
    EXPECT_EQ(prompt.asked.size(), 1u);
    ASSERT_EQ(conf.radio.ChannelCount, 2);
    EXPECT_EQ(conf.channels[1].OffsetFre.Value(), "000099750");
}

TEST_F(ChannelEditSave, EachNoticeIsToldInItsOrder) {
    // Notices are told in list order. NotNumeric shows "Not IsNumeric" without an icon. OutOfBand
    // value 14400000 is shown as 144.00000 MHz with an exclamation icon.
    TellFreNotices(Ctx(), {{FreNotice::Kind::NotNumeric}, {FreNotice::Kind::OutOfBand, 14400000}});
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[0].text, "Not IsNumeric");
    EXPECT_EQ(prompt.asked[0].icon, Icon::None);
    EXPECT_TRUE(prompt.asked[1].text.ends_with(" 144.00000 MHz")) << prompt.asked[1].text;
    EXPECT_EQ(prompt.asked[1].icon, Icon::Exclamation);
}

TEST_F(ChannelEditSave, ModifyKeepsTheFieldsWithoutAControl) {
    // AuxMode, Byte27, Reserved29 and TxDcsHigh have no entry in ChannelEditValues, so modifying
    // must keep them. An empty PTT code is stored as "00000".
    UFreData ch = NewEmptyChannel(5);
    ch.InUse = 1;
    ch.RxFre.Set("014400000");
    ch.AuxMode = 1;
    ch.Byte27 = 0x5A;
    ch.Reserved29 = 7;
    ch.TxDcsHigh = 1;
    conf.channels[1] = ch;
    conf.radio.ChannelCount = 2;
    values.pttIdCode = "";
    auto r = Save(5);
    EXPECT_EQ(r.outcome, ChannelEditOutcome::Saved);
    EXPECT_EQ(conf.radio.ChannelCount, 2);
    const auto& c = conf.channels[1];
    EXPECT_EQ(c.RxFre.Value(), "014500000");
    EXPECT_EQ(c.AuxMode, 1);
    EXPECT_EQ(c.Byte27, 0x5A);
    EXPECT_EQ(c.Reserved29, 7);
    EXPECT_EQ(c.TxDcsHigh, 1);
    EXPECT_EQ(c.PttIdCode.Value(), "00000");
}

TEST_F(ChannelEditSave, AnEmptyReceiveFrequencyDeletesTheChannel) {
    UFreData ch = NewEmptyChannel(5);
    ch.InUse = 1;
    ch.RxFre.Set("014400000");
    conf.channels[1] = ch;
    conf.radio.ChannelCount = 2;
    // An empty receive text deletes channel 5, and the count drops to 1 without a prompt. Saving a
    // missing channel 6 still reports Deleted and changes nothing.
    values.rxText = "";
    EXPECT_EQ(Save(5).outcome, ChannelEditOutcome::Deleted);
    EXPECT_EQ(conf.radio.ChannelCount, 1);
    EXPECT_FALSE(ChannelExists(conf, 5));
    EXPECT_TRUE(prompt.asked.empty());
    // Nothing there: nothing happens.
    EXPECT_EQ(Save(6).outcome, ChannelEditOutcome::Deleted);
    EXPECT_EQ(conf.radio.ChannelCount, 1);
}

TEST_F(ChannelEditSave, TheVfoCannotBeEmptied) {
    // Emptying the VFO shows exactly one message, and the VFO stays.
    values.rxText = "";
    EXPECT_EQ(Save(kChannelVFO).outcome, ChannelEditOutcome::VfoEmpty);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "VFO can't be null!");
    EXPECT_TRUE(ChannelExists(conf, kChannelVFO));
}

TEST_F(ChannelEditSave, AReceiveTextThatIsNoNumberKeepsTheChannel) {
    // Each malformed number gives NotANumber with exactly one prompt. The prompt log is cleared on
    // each pass so the count is per text.
    for (const char* slip : {".", "1.2.3", "145..0"}) {
        prompt.asked.clear();
        values.rxText = slip;
        EXPECT_EQ(Save(kChannelVFO).outcome, ChannelEditOutcome::NotANumber) << slip;
        EXPECT_EQ(prompt.asked.size(), 1u);
        EXPECT_TRUE(ChannelExists(conf, kChannelVFO));
    }
}

TEST_F(ChannelEditSave, ModifyingAMissingChannelSaysSo) {
    // Modifying a channel that does not exist returns an empty optional and shows "No Find Data!".
    EXPECT_FALSE(ModifyUFreData(conf, 9, values, Ctx()).has_value());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, "No Find Data!");
}

TEST_F(ChannelEditSave, NothingSelectedSavesZero) {
    // Lists with nothing selected (-1) store 0. Channel 7 is new, so it lands in slot 1.
    values.stepIndex = -1;
    values.dtmfCode = -1;
    values.tone5Code = -1;
    values.txDcs = -1;
    values.sqlMode = -1;
    Save(7);
    const auto& c = conf.channels[1];
    EXPECT_EQ(c.StepIndex, 0);
    EXPECT_EQ(c.DTMFCode, 0);
    EXPECT_EQ(c.Tone5Code, 0);
    EXPECT_EQ(c.TxDcs, 0);
    EXPECT_EQ(c.SqlMode, 0);
}

}  // namespace
}  // namespace tevra
