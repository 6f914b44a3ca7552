/*
 * Checks how the working configuration is compared with its snapshot: IsModified, FirstDifference
 * and AllDifferences must agree and report each difference under a step and a field label. Fields
 * that do not count are skipped, such as padding, bytes past a code's length, the names and Empty
 * flags of call codes, and the test record outside factory mode. The fixture copies the working
 * state to the snapshot, so each test starts with no difference and makes its own edits. A table
 * of single edits drives a parameterized test, while the other tests pin the order of steps and
 * fields and the text shown for values.
 */
#include "core/data/files/change_detection.h"

#include <gtest/gtest.h>

#include <functional>

#include "case_names.h"
#include "files_fixture.h"

namespace tevra::testing {
namespace {

class ChangeDetectionTest : public FilesTest {
protected:
    // The channel entries are set first and then copied, so the snapshot matches the working
    // tables exactly.
    void SetUp() override {
        FilesTest::SetUp();
        SetWorkingChannels({1, 2, 203});
        CopyWorkingToSnapshot(ws);
    }
};

TEST_F(ChangeDetectionTest, NothingChangedAfterASnapshot) {
    // Right after the copy all three queries must report nothing.
    EXPECT_FALSE(IsModified(ws));
    EXPECT_FALSE(FirstDifference(ws).has_value());
    EXPECT_TRUE(AllDifferences(ws).empty());
}

// Untouched, the configuration of start-up and of File > New has nothing to
// save; the first real edit has.
TEST_F(ChangeDetectionTest, ANewConfigurationIsUnmodifiedUntilEdited) {
    // Both start-up paths, with and without the initial file, must give a configuration equal to
    // its own snapshot.
    for (const bool skipInitFile : {true, false}) {
        Workspace fresh;
        fresh.paths = ws.paths;
        fresh.state.SkipInitFile = skipInitFile;
        NewConfiguration(fresh);
        EXPECT_FALSE(IsModified(fresh)) << "skip the initial file: " << skipInitFile;
        // One changed channel name is enough to make it modified.
        fresh.working.channels[0].ChName.Set("EDIT");
        EXPECT_TRUE(IsModified(fresh)) << "skip the initial file: " << skipInitFile;
    }
}

// One case of the parameterized test: the case name, the edit applied to the workspace, whether it
// must count, and the step expected for the first difference.
struct Edit {
    const char* name;
    std::function<void(Workspace&)> apply;
    bool modifies;
    ChangeStep step;  // where the difference is found, when it is
};

class ChangeDetectionEditTest : public ChangeDetectionTest,
                                public ::testing::WithParamInterface<Edit> {};

TEST_P(ChangeDetectionEditTest, CountsOnlyTheFieldsThatMatter) {
    // The presence of a first difference and IsModified must both match the expected flag; the
    // step is checked only for edits that count, and the field label is printed when it differs.
    GetParam().apply(ws);
    auto first = FirstDifference(ws);
    EXPECT_EQ(first.has_value(), GetParam().modifies);
    EXPECT_EQ(IsModified(ws), GetParam().modifies);
    if (first && GetParam().modifies) {
        EXPECT_EQ(first->step, GetParam().step) << first->field;
    }
}

// Picks a working channel entry by its index in the table, not by its channel number.
UFreData& Channel(Workspace& ws, std::size_t k) {
    return ws.working.channels[k];
}

// Edits flip a value with xor or set a new one so the field surely differs; edits expected not to
// count touch fields the comparison ignores, or change the snapshot alike so only an ignored part
// differs.
const Edit kEdits[] = {
    {"BandCode", [](Workspace& w) { w.state.BandCode = 2; }, true, ChangeStep::BandCode},
    {"ChannelCount", [](Workspace& w) { w.working.radio.ChannelCount = 2; }, true,
     ChangeStep::ChannelCount},
    {"TailByte0", [](Workspace& w) { w.working.radio.OptionTail[0] ^= 1; }, true,
     ChangeStep::OptionTail0},
    {"ChannelName", [](Workspace& w) { Channel(w, 1).ChName.Set("NEW"); }, true,
     ChangeStep::Channels},
    {"RxFre", [](Workspace& w) { Channel(w, 0).RxFre.Set("014500000"); }, true,
     ChangeStep::Channels},
    {"PttIdCode", [](Workspace& w) { Channel(w, 2).PttIdCode.Set("12345"); }, true,
     ChangeStep::Channels},
    {"AuxMode", [](Workspace& w) { Channel(w, 0).AuxMode ^= 1; }, true, ChangeStep::Channels},
    {"ChannelNumber", [](Workspace& w) { Channel(w, 1).ChNum = 7; }, true, ChangeStep::Channels},
    {"TxDcsHigh", [](Workspace& w) { Channel(w, 0).TxDcsHigh ^= 1; }, false, {}},
    {"RxDcsHigh", [](Workspace& w) { Channel(w, 0).RxDcsHigh ^= 1; }, false, {}},
    {"Byte27", [](Workspace& w) { Channel(w, 0).Byte27 ^= 1; }, false, {}},
    {"Reserved32", [](Workspace& w) { Channel(w, 0).Reserved32 ^= 1; }, false, {}},
    {"NameTrailingSpaces",
     [](Workspace& w) {
         // Set pads with spaces while the snapshot holds NULs after AB; the two kinds of padding
         // must compare equal.
         Channel(w, 0).ChName.Set("AB");
         w.snapshot.channels[0].ChName.bytes = {'A', 'B', '\0', '\0', '\0', '\0', '\0'};
     },
     false,
     {}},
    {"ChannelsReordered", [](Workspace& w) { std::swap(Channel(w, 0), Channel(w, 2)); }, false, {}},
    {"StaleEntry", [](Workspace& w) { Channel(w, 5).ChName.Set("STALE"); }, false, {}},
    {"DtmfDecodeResponse",
     [](Workspace& w) { w.working.radio.Dtmf.DecodeResponse ^= 1; },
     false,
     {}},
    {"DtmfSideTone", [](Workspace& w) { w.working.radio.Dtmf.SideTone ^= 1; }, true,
     ChangeStep::Dtmf},
    {"DtmfIdTrailingSpace",
     [](Workspace& w) {
         // The working id is cut to two characters and padded by Set; the snapshot gets the same
         // bytes with a NUL in place of the first pad.
         auto& id = w.working.radio.Dtmf.Id;
         id.Set(id.Value().substr(0, 2));
         w.snapshot.radio.Dtmf.Id.bytes = id.bytes;
         w.snapshot.radio.Dtmf.Id.bytes[2] = '\0';
     },
     false,
     {}},
    {"DtmfCodeBeyondLength",
     [](Workspace& w) {
         auto& code = w.working.radio.Dtmf.Memory[3];
         code.Length = 2;
         // Both sides get length 2, so only the first two code bytes count and byte 5 lies past
         // them.
         w.snapshot.radio.Dtmf.Memory[3].Length = 2;
         code.Code.bytes[5] = '9';
     },
     false,
     {}},
    {"DtmfCodeWithinLength",
     [](Workspace& w) {
         auto& code = w.working.radio.Dtmf.Memory[3];
         code.Length = 2;
         w.snapshot.radio.Dtmf.Memory[3].Length = 2;
         // Choosing 8 or 9 against the current byte guarantees a change inside the two counted
         // bytes.
         code.Code.bytes[1] = code.Code.bytes[1] == '9' ? '8' : '9';
     },
     true, ChangeStep::Dtmf},
    {"DtmfCodeLength", [](Workspace& w) { w.working.radio.Dtmf.RemoteKill.Length += 1; }, true,
     ChangeStep::Dtmf},
    {"DtmfCodeOverlongLength",
     [](Workspace& w) {
         // Length 15 is set on both sides; with it even a change to byte 0 must not count.
         for (auto* c : {&w.working.radio.Dtmf.RemoteStun, &w.snapshot.radio.Dtmf.RemoteStun})
             c->Length = 15;
         w.working.radio.Dtmf.RemoteStun.Code.bytes[0] ^= 1;
     },
     false,
     {}},
    {"Tone2CodeName",
     [](Workspace& w) { w.working.radio.Tone2.Codes[4].Name.Set("CALL"); },
     false,
     {}},
    {"Tone2ToneA", [](Workspace& w) { w.working.radio.Tone2.ToneA += 10; }, false, {}},
    {"Tone2CodeTone", [](Workspace& w) { w.working.radio.Tone2.Codes[0].Tone1 += 10; }, false, {}},
    {"Tone2CodeEmpty", [](Workspace& w) { w.working.radio.Tone2.Codes[0].Empty ^= 1; }, false, {}},
    {"Tone2CodeDivisor", [](Workspace& w) { w.working.radio.Tone2.Codes[31].Tone2Div += 1; }, true,
     ChangeStep::Tone2},
    {"Tone2CallFormat", [](Workspace& w) { w.working.radio.Tone2.CallFormat ^= 1; }, true,
     ChangeStep::Tone2},
    {"Tone5SettingSpare0", [](Workspace& w) { w.working.radio.Tone5.Spare0 ^= 1; }, true,
     ChangeStep::Tone5},
    {"Tone5InfoName", [](Workspace& w) { w.working.radio.Tone5.InfoCodes[7].Name.Set("X"); }, true,
     ChangeStep::Tone5},
    {"Tone5CallCode", [](Workspace& w) { w.working.radio.Tone5.Codes[99].Code.Set("123"); }, true,
     ChangeStep::Tone5},
    {"Tone5CallName",
     [](Workspace& w) { w.working.radio.Tone5.Codes[9].Name.Set("NAME"); },
     false,
     {}},
    {"Tone5CallEmpty", [](Workspace& w) { w.working.radio.Tone5.PttIdEnd.Empty ^= 1; }, false, {}},
    {"OptionSelector", [](Workspace& w) { w.working.radio.Option.Selector17 ^= 1; }, true,
     ChangeStep::Options},
    {"PowerOnMessage", [](Workspace& w) { w.working.radio.Option.PowerOnMessage.Set("HELLO"); },
     true, ChangeStep::Options},
    {"TailByte1", [](Workspace& w) { w.working.radio.OptionTail[1] ^= 1; }, true,
     ChangeStep::Options},
    {"BandSwitchUnlock", [](Workspace& w) { w.working.radio.OptionTail[2] ^= 1; }, false, {}},
    {"ScanByte", [](Workspace& w) { w.working.radio.Scan.WaitTime ^= 1; }, true,
     ChangeStep::ScanAlert},
    {"AlertByte", [](Workspace& w) { w.working.radio.Alert.LoneWorkerTime ^= 1; }, true,
     ChangeStep::ScanAlert},
    {"BookName", [](Workspace& w) { w.working.radio.Book[127].Name.Set("BOB"); }, true,
     ChangeStep::Book},
    {"BookCallId", [](Workspace& w) { w.working.radio.Book[0].CallId.Set("123"); }, true,
     ChangeStep::Book},
    {"BookEntryNumber", [](Workspace& w) { w.working.radio.Book[4].Number = 99; }, false, {}},
    {"CarriedFields", [](Workspace& w) { w.working.radio.Carried1 = 42; }, false, {}},
    {"TestRecordOutsideFactory", [](Workspace& w) { w.working.test[3] = 1; }, false, {}},
    {"TestRecordInFactory",
     [](Workspace& w) {
         // The test record counts only in factory mode; the same kind of edit outside it is
         // ignored.
         w.state.FactoryMode = true;
         w.working.test[15] = 1;
     },
     true, ChangeStep::TestRecord},
};

INSTANTIATE_TEST_SUITE_P(Edits, ChangeDetectionEditTest, ::testing::ValuesIn(kEdits), CaseNames());

TEST_F(ChangeDetectionTest, AChannelMissingFromTheWorkingTableIsAChange) {
    // After this renumbering the channel the snapshot holds at this entry is no longer in the
    // working table, and that absence counts as a channel difference.
    Channel(ws, 1).ChNum = 150;
    auto first = FirstDifference(ws);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->step, ChangeStep::Channels);
    EXPECT_EQ(first->field, "channel 1: ChNum");  // the grid's row label of channel number 2
}

TEST_F(ChangeDetectionTest, FirstDifferenceFollowsTheStepOrder) {
    // Edits are made in book, options, channel order, yet the first difference must come from the
    // channel step, so the steps are searched in a fixed order whatever the order of edits.
    ws.working.radio.Book[0].Name.Set("ANN");
    ws.working.radio.Option.Selector0 ^= 1;
    Channel(ws, 0).ChName.Set("CH");
    auto first = FirstDifference(ws);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->step, ChangeStep::Channels);
    EXPECT_EQ(first->field, "channel 0: ChName");
    // Values are shown as quoted text.
    EXPECT_EQ(first->working, "\"CH\"");

    // One entry per changed field, in step order, with book entries labelled by their index.
    auto all = AllDifferences(ws);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].step, ChangeStep::Channels);
    EXPECT_EQ(all[1].step, ChangeStep::Options);
    EXPECT_EQ(all[1].field, "Selector0");
    EXPECT_EQ(all[2].step, ChangeStep::Book);
    EXPECT_EQ(all[2].field, "book entry 0: Name");
    EXPECT_STREQ(ChangeStepName(ChangeStep::Book), "communication book");
}

// The fields of every difference, for edits inside one section.
std::vector<std::string> ChangedFields(Workspace& ws, const std::function<void(Workspace&)>& edit) {
    // Applies the edit, collects the labels and then copies the snapshot back over the working
    // state, so the next call starts unmodified again.
    edit(ws);
    std::vector<std::string> fields;
    for (const auto& d : AllDifferences(ws)) fields.push_back(d.field);
    CopySnapshotToWorking(ws);
    return fields;
}

TEST_F(ChangeDetectionTest, TwoToneCountsSettingsAndDivisorsOnly) {
    using Fields = std::vector<std::string>;
    // Own tone 1, tone C, and a code's Empty flag, name and tone 1 are all ignored.
    EXPECT_EQ(ChangedFields(ws,
                            [](Workspace& w) {
                                auto& t = w.working.radio.Tone2;
                                t.OwnTone1 = 1;
                                t.ToneC = 1;
                                t.Codes[3].Empty ^= 1;
                                t.Codes[3].Name.Set("X");
                                t.Codes[3].Tone1 = 5;
                            }),
              Fields{});
    // Labels come in comparison order, not edit order: SideTone precedes IntervalIndex although it
    // was edited later; xor with 3 still changes IntervalIndex.
    EXPECT_EQ(ChangedFields(ws,
                            [](Workspace& w) {
                                auto& t = w.working.radio.Tone2;
                                t.OwnTone2Div ^= 1;
                                t.IntervalIndex ^= 3;
                                t.SideTone ^= 1;
                                t.Codes[31].Tone2Div ^= 1;
                            }),
              (Fields{"OwnTone2Div", "SideTone", "IntervalIndex", "2-Tone code 31: Tone2Div"}));
}

TEST_F(ChangeDetectionTest, FiveToneCountsCodesAsStoredButNotFlagsOrCallNames) {
    using Fields = std::vector<std::string>;
    // Flags and names of call codes, the PTT-ID end code included, are ignored.
    EXPECT_EQ(ChangedFields(ws,
                            [](Workspace& w) {
                                auto& t = w.working.radio.Tone5;
                                t.Codes[5].Empty ^= 1;
                                t.Codes[5].Name.Set("OTHER");
                                t.PttIdEnd.Name.Set("OTHER");
                            }),
              Fields{});
    // The information code at index 7 is labelled 8, while call codes keep their index, as code 99
    // shows.
    EXPECT_EQ(ChangedFields(ws,
                            [](Workspace& w) {
                                auto& t = w.working.radio.Tone5;
                                t.Spare0 ^= 1;
                                t.AniSeparator ^= 1;
                                t.InfoCodes[7].Name.Set("OTHER");
                                t.PttIdBegin.Code.Set("1");
                                t.Codes[99].Spare2 ^= 9;
                            }),
              (Fields{"Spare0", "AniSeparator", "5-Tone information code 8: Name",
                      "5-Tone PTT-ID begin: Code", "5-Tone code 99: Spare2"}));
    // A NUL inside a code counts although the text value may not change.
    EXPECT_EQ(ChangedFields(
                  ws, [](Workspace& w) { w.working.radio.Tone5.Codes[0].Code.bytes[39] = '\0'; }),
              Fields{"5-Tone code 0: Code"});
    // A NUL written into SelfId counts just like the one in the code above.
    EXPECT_EQ(ChangedFields(ws, [](Workspace& w) { w.working.radio.Tone5.SelfId.bytes[5] = '\0'; }),
              Fields{"SelfId"});
}

// Every 5-Tone field changed at once: each counts under its own name, in the
// order of the file form, but for the codes' Empty flags and names.
TEST_F(ChangeDetectionTest, FiveToneCountsEveryFieldByName) {
    using Fields = std::vector<std::string>;
    // Each byte or value is flipped by xor 1 so it surely changes; the result lists every field
    // but Empty and Name of the PTT-ID end and of code 4, while the information code's name does
    // count.
    EXPECT_EQ(ChangedFields(ws,
                            [](Workspace& w) {
                                auto& t = w.working.radio.Tone5;
                                for (uint8_t* b :
                                     {&t.Spare0, &t.DecodeResponse, &t.Standard, &t.SelfIdLength,
                                      &t.TonePeriod, &t.Duration4, &t.Time1, &t.Time2, &t.Time3})
                                    *b ^= 1;
                                for (int16_t* v : {&t.FirstDigitDelay, &t.PauseTime, &t.PauseDigit,
                                                   &t.SideTone, &t.AniSeparator})
                                    *v ^= 1;
                                t.SelfId.bytes[0] ^= 1;
                                auto& info = t.InfoCodes[2];
                                info.Function ^= 1;
                                info.Response ^= 1;
                                info.CodeLength ^= 1;
                                info.Code.bytes[0] ^= 1;
                                info.Name.bytes[0] ^= 1;
                                for (auto* c : {&t.PttIdEnd, &t.Codes[4]}) {
                                    c->Empty ^= 1;
                                    c->Spare2 ^= 1;
                                    c->Standard ^= 1;
                                    c->CodeLength ^= 1;
                                    c->TonePeriod ^= 1;
                                    c->Code.bytes[0] ^= 1;
                                    c->Name.bytes[0] ^= 1;
                                }
                            }),
              (Fields{"Spare0",
                      "DecodeResponse",
                      "Standard",
                      "SelfIdLength",
                      "TonePeriod",
                      "SelfId",
                      "Duration4",
                      "Time1",
                      "Time2",
                      "Time3",
                      "FirstDigitDelay",
                      "PauseTime",
                      "PauseDigit",
                      "SideTone",
                      "AniSeparator",
                      "5-Tone information code 3: Function",
                      "5-Tone information code 3: Response",
                      "5-Tone information code 3: CodeLength",
                      "5-Tone information code 3: Code",
                      "5-Tone information code 3: Name",
                      "5-Tone PTT-ID end: Spare2",
                      "5-Tone PTT-ID end: Standard",
                      "5-Tone PTT-ID end: CodeLength",
                      "5-Tone PTT-ID end: TonePeriod",
                      "5-Tone PTT-ID end: Code",
                      "5-Tone code 4: Spare2",
                      "5-Tone code 4: Standard",
                      "5-Tone code 4: CodeLength",
                      "5-Tone code 4: TonePeriod",
                      "5-Tone code 4: Code"}));
}

TEST_F(ChangeDetectionTest, ControlCharactersAreShownAsHexadecimal) {
    ws.snapshot.radio.Tone5.Codes[0].Code.Set("12");
    ws.working.radio.Tone5.Codes[0].Code.Set("12");
    // A NUL and 0x1F follow the two digits inside the 40-byte code.
    ws.working.radio.Tone5.Codes[0].Code.bytes[2] = '\0';
    ws.working.radio.Tone5.Codes[0].Code.bytes[3] = '\x1F';
    auto first = FirstDifference(ws);
    ASSERT_TRUE(first.has_value());
    // Control bytes are shown as hexadecimal escapes and the rest as spaces: 2 digits, 2 escapes
    // and 36 pad characters make the 40 positions.
    EXPECT_EQ(first->working, "\"12\\x00\\x1F" + std::string(36, ' ') + "\"");
    // The snapshot shows the same 40 positions as 2 digits and 38 spaces.
    EXPECT_EQ(first->snapshot, "\"12" + std::string(38, ' ') + "\"");
}

TEST_F(ChangeDetectionTest, ChannelCountsOutOfRangeAreSafe) {
    // A negative count and one of 500 are set on both sides; the comparison must neither report a
    // change nor throw.
    for (int16_t count : {int16_t{-3}, int16_t{500}}) {
        ws.working.radio.ChannelCount = count;
        ws.snapshot.radio.ChannelCount = count;
        EXPECT_FALSE(IsModified(ws));
        EXPECT_NO_THROW(AllDifferences(ws));
    }
}

}  // namespace
}  // namespace tevra::testing
