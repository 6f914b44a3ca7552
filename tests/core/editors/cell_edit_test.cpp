/*
 * Tests CommitCell, which writes one typed cell of the channel list into the configuration. Each
 * test checks the stored channel fields, the refusal code, the delete outcomes and how many
 * prompts were raised. The CellEdit fixture builds on EditorsFixture and seeds two channels.
 * Channel 5 is duplex: 145.00000 with offset 0.6 MHz in direction 2 (plus), so it transmits
 * 145.60000. Channel 6 is simplex at 145.50000. Tests write through Commit, read back through
 * Channel, and count warnings in prompt.asked.
 */
#include "core/editors/cell_edit.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/editors/editors_fixture.h"

namespace tevra {
namespace {

using testing::EditorsFixture;
using testing::MemoryChannel;

class CellEdit : public EditorsFixture {
protected:
    // The base SetUp runs first. Channel 5 also has squelch mode 1 and receive tone type 1, so the
    // tone tests start from a squelch that needs a decoding tone.
    void SetUp() override {
        EditorsFixture::SetUp();
        UFreData c = MemoryChannel(5, "145.00000", "REP");
        c.OffsetDir = 2;
        c.OffsetFre.Set("000060000");
        c.SqlMode = 1;
        c.RxToneType = 1;
        Add(c);
        Add(MemoryChannel(6, "145.50000", "SIMPLEX"));
    }
    CellCommit Commit(int number, int column, const char* text) {
        // Every commit writes straight into the fixture's conf, using the shared words and a fresh
        // Ctx() for prompts.
        return CommitCell(conf, number, column, text, words, Ctx());
    }
    // Dereferences FindChannel's result unchecked, so tests only call it for channels that exist
    // after the commit.
    const UFreData& Channel(int number) { return *FindChannel(conf, number); }
};

// One typed frequency cell and what must be stored afterwards: receive frequency, offset direction
// and offset as nine-digit data, plus the number of prompts shown.
struct TypedCase {
    int channel;
    int column;
    const char* text;
    const char* rx;  // stored receive frequency after the commit
    int offsetDir;
    const char* offset;  // stored offset
    std::size_t warnings;
};

// Gives gtest a readable description of each case, used in test names and failure output.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << "channel " << c.channel << (c.column == kCellRx ? " RX \"" : " TX \"") << c.text << '"';
}

class TypedFrequencies : public CellEdit, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedFrequencies, GoThroughTheEditorRules) {
    const auto& p = GetParam();
    auto r = Commit(p.channel, p.column, p.text);
    EXPECT_EQ(r.refusal, CellRefusal::None);
    EXPECT_EQ(r.outcome, ChannelEditOutcome::Saved);
    const auto& c = Channel(p.channel);
    EXPECT_EQ(c.RxFre.Value(), p.rx);
    EXPECT_EQ(c.OffsetDir, p.offsetDir);
    EXPECT_EQ(c.OffsetFre.Value(), p.offset);
    EXPECT_EQ(prompt.asked.size(), p.warnings);
}

// Worked cases, all in 9-digit data form. Channel 5: receive 145.1 keeps transmit at 145.6, so the
// offset becomes 0.5 ("000050000"). Channel 6: "145.0031" snaps to 145.00250, and "500" is clamped
// to 145.99750 with one warning. Channel 5 transmit: "147" clamps to 145.99750, an offset of
// 0.99750 in direction 2. Transmit 144.4 gives direction 1. An empty transmit cell makes the
// channel simplex.
INSTANTIATE_TEST_SUITE_P(Cells, TypedFrequencies,
                         ::testing::Values(
                             // A duplex channel keeps its transmit frequency: the offset follows.
                             TypedCase{5, kCellRx, "145.1", "014510000", 2, "000050000", 0},
                             // A simplex channel stays simplex.
                             TypedCase{6, kCellRx, "145.2", "014520000", 0, "000000000", 0},
                             TypedCase{6, kCellRx, "145.0031", "014500250", 0, "000000000", 0},
                             TypedCase{6, kCellRx, "500", "014599750", 0, "000000000", 1},
                             TypedCase{5, kCellTx, "144.4", "014500000", 1, "000060000", 0},
                             TypedCase{5, kCellTx, "", "014500000", 0, "000000000", 0},
                             TypedCase{5, kCellTx, "147", "014500000", 2, "000099750", 1},
                             // A new channel from its receive frequency is simplex.
                             TypedCase{7, kCellRx, "144.8", "014480000", 0, "000000000", 0}),
                         testing::CaseNames());

// List cells accept their shown entries, and matching is not case-sensitive ("12.5k", "low"). The
// name drops the backslash and tilde, then keeps only the first seven characters.
TEST_F(CellEdit, ListColumnsTakeTheirEntries) {
    EXPECT_EQ(Commit(5, kCellStep, "12.5K").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).StepIndex, 5);
    EXPECT_EQ(Commit(5, kCellStep, "25").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).StepIndex, 7);
    EXPECT_EQ(Commit(5, kCellBandWidth, "12.5k").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).BandWidth, 2);
    EXPECT_EQ(Commit(5, kCellPower, "low").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).TxPower, 2);
    EXPECT_EQ(Commit(5, kCellName, "AB\\~CDEFGHIJ").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).ChName.Raw(), "ABCDEFG");
    EXPECT_TRUE(prompt.asked.empty());
}

// "D023I" selects a DCS receive tone: type 2, code index 19, inverted. Squelch 1 stays while a
// decoding tone exists. Switching the receive tone to "Off" leaves only squelch 0 on offer, so the
// squelch choice falls back to 0.
TEST_F(CellEdit, TonesAndTheSquelchChoice) {
    EXPECT_EQ(Commit(5, kCellRxTone, "D023I").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).RxToneType, 2);
    EXPECT_EQ(Channel(5).RxDcs, 19);
    EXPECT_EQ(Channel(5).RxDcsInvert, 1);
    EXPECT_EQ(Channel(5).SqlMode, 1);
    EXPECT_EQ(Commit(5, kCellTxTone, "67").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).TxToneType, 1);
    EXPECT_EQ(Channel(5).TxCtcss, 1);
    // Without a decoding tone the tone squelch is no longer offered.
    EXPECT_EQ(Commit(5, kCellRxTone, "Off").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).RxToneType, 0);
    EXPECT_EQ(Channel(5).SqlMode, 0);
}

// Only two-tone code 3 is marked non-empty. "DTMF M3" stores DTMFCode 2, one less than the shown
// number. Empty two-tone codes, "5tone 0" and M17 are refused and leave the stored code at 3. The
// choice list has one two-tone entry plus sixteen DTMF entries plus one more.
TEST_F(CellEdit, SignallingOnlyOfTheKindsAndCodesOffered) {
    state.Features.Dtmf = 1;
    state.Features.TwoTone = 1;
    for (auto& code : conf.radio.Tone2.Codes) code.Empty = 1;
    conf.radio.Tone2.Codes[3].Empty = 0;
    EXPECT_EQ(Commit(5, kCellSignalling, "DTMF M3").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).Signalling, 1);
    EXPECT_EQ(Channel(5).DTMFCode, 2);
    EXPECT_EQ(Commit(5, kCellSignalling, "2tone 3").refusal, CellRefusal::None);
    EXPECT_EQ(Channel(5).Signalling, 2);
    EXPECT_EQ(Channel(5).Tone2Code, 3);
    EXPECT_EQ(Commit(5, kCellSignalling, "2tone 4").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Commit(5, kCellSignalling, "5tone 0").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Commit(5, kCellSignalling, "DTMF M17").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Channel(5).Tone2Code, 3);
    EXPECT_EQ(CellChoices(kCellSignalling, words, state, conf.radio).size(), 1u + 16u + 1u);
}

// Each refusal must leave the whole configuration equal to the copy taken first, and must raise no
// prompt. Channel 9 does not exist, so a name alone gives NoReceive. Column 6 is refused as not
// editable.
TEST_F(CellEdit, RefusalsChangeNothing) {
    const auto before = conf;
    EXPECT_EQ(Commit(5, kCellRx, "14x").refusal, CellRefusal::NotANumber);
    EXPECT_EQ(Commit(5, kCellStep, "7K").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Commit(5, kCellRxTone, "D999N").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Commit(5, kCellRxTone, "66.6").refusal, CellRefusal::NotInList);
    EXPECT_EQ(Commit(9, kCellName, "NEW").refusal, CellRefusal::NoReceive);
    EXPECT_EQ(Commit(5, 6, "Normal").refusal, CellRefusal::NotEditable);
    EXPECT_TRUE(conf == before);
    EXPECT_TRUE(prompt.asked.empty());
}

// Emptying the receive cell deletes channel 5. On the VFO it returns VfoEmpty instead, and the VFO
// stays.
TEST_F(CellEdit, AnEmptyReceiveCellDeletesButNeverTheVfo) {
    EXPECT_EQ(Commit(5, kCellRx, "").outcome, ChannelEditOutcome::Deleted);
    EXPECT_FALSE(ChannelExists(conf, 5));
    EXPECT_EQ(Commit(kChannelVFO, kCellRx, "").outcome, ChannelEditOutcome::VfoEmpty);
    EXPECT_TRUE(ChannelExists(conf, kChannelVFO));
}

TEST_F(CellEdit, ChoicesOfTheLists) {
    EXPECT_EQ(CellChoices(kCellRxTone, words, state, conf.radio).size(), 1u + 51u + 1024u);
    EXPECT_EQ(CellChoices(kCellStep, words, state, conf.radio).front(), "2.5K");
    EXPECT_EQ(CellChoices(kCellPower, words, state, conf.radio).back(), "Low");
    EXPECT_TRUE(CellChoices(kCellName, words, state, conf.radio).empty());
}

}  // namespace
}  // namespace tevra
