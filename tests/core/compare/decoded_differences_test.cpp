/*
 * Tests the decoded differences between two workspaces, as DifferenceLine renders them from
 * DecodedDifferences in a language. Edit cases change one copy of the fixed band 4 configuration
 * from Base and expect exact lines, in English for language 1 or Chinese for language 2.
 * Round-trip tests build an image, parse it back into a bare workspace and expect no lines in
 * either direction. This holds for the start-up configuration and for every band's initial
 * configuration, with and without channels. Two exhaustive tests flip bits in each written image
 * byte and in each numeric table field, and require a decoded line whenever the stored comparison
 * or the built image changes.
 */
#include "core/compare/decoded_differences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "case_names.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"
#include "core/data/sections/values.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"
#include "core/scripted_prompt.h"

namespace tevra {
namespace {

// A band 4 configuration in the program folder's languages, with channels
// 1 ("0"), 3 ("2"), PA and the VFO.
Workspace Base() {
    Workspace ws;
    // The program folder comes from TEVRA_APP_DIR when it is set, otherwise the current directory.
    const char* app = std::getenv("TEVRA_APP_DIR");
    ws.paths = ProgramPaths::At(app ? app : ".");
    SetBandCode(ws.state, 4);
    NewConfiguration(ws);
    int count = 0;
    // Channel numbers 1 and 3 fill slots 0 and 1, then PA and VFO, so count ends at 4; the cases
    // show channel 1 as "0" and channel 3 as "2".
    for (int number : {1, 3, kChannelPA, kChannelVFO}) {
        UFreData c = NewEmptyChannel(number);
        c.InUse = 1;
        // The cases expect this stored value to read 145.50000.
        c.RxFre.Set("014550000");
        ws.working.channels[static_cast<std::size_t>(count++)] = c;
    }
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
    return ws;
}

UFreData& Channel(Workspace& ws, int number) {
    // Dereferences without a check, so number must name a channel that the working configuration
    // holds.
    return *FindChannel(ws.working, number);
}

// edit runs on the after copy only; lines must match in content and in order.
struct Case {
    const char* name;
    std::function<void(Workspace&)> edit;
    int language;
    std::vector<std::string> lines;
};

const Case kCases[] = {
    {"ReceiveFrequencyOfASimplexChannelMovesItsTransmitFrequency",
     [](Workspace& w) { Channel(w, 3).RxFre.Set("014552500"); },
     1,
     {"CH: 2: RX Frequency: 145.50000 -> 145.52500",
      "CH: 2: TX Frequency: 145.50000 -> 145.52500"}},
    {"OffsetAsTheTransmitFrequencyOfTheList",
     [](Workspace& w) {
         // Direction 1 with an offset shown as 0.6 moves the listed TX frequency from 145.50000 to
         // 144.90000, 0.6 lower.
         Channel(w, 3).OffsetDir = 1;
         Channel(w, 3).OffsetFre.Set("000060000");
     },
     1,
     {"CH: 2: TX Frequency: 145.50000 -> 144.90000"}},
    {"FiveToneStandardByName",
     [](Workspace& w) { w.working.radio.Tone5.Codes[93].Standard = 1; },
     1,
     {"5-Tone: 93: Standard: ZVEI1 -> ZVEI2"}},
    {"UnusedTwoToneCodeAsStored",
     [](Workspace& w) { w.working.radio.Tone2.Codes[25].Tone1Div = 256; },
     1,
     {"2-Tone: 25: Tone1Div: 0 -> 256"}},
    {"HiddenChangeOfAShownFieldAsStored",
     [](Workspace& w) { Channel(w, 3).TxCtcss = 7; },
     1,
     {"CH: 2: TxCtcss: 0 -> 7"}},
    {"FiveToneDecodeTime",
     [](Workspace& w) { w.working.radio.OptionTail[0] = 30; },
     2,
     {"五音信令: 解码时间(ms): 20 -> 300"}},
    {"CtcssOfTheGridsChannel0",
     [](Workspace& w) {
         // Channel number 1 appears as "CH: 0" in the expected line.
         auto& c = Channel(w, 1);
         c.TxToneType = 1;
         c.TxCtcss = 19;
     },
     1,
     {"CH: 0: CTCSS/DCS Encode: Off -> 123.0"}},
    {"DcsCode",
     [](Workspace& w) {
         Channel(w, 3).RxToneType = 2;
         Channel(w, 3).RxDcs = 19;
     },
     1,
     {"CH: 2: CTCSS/DCS Decode: Off -> D023N"}},
    {"PowerWords",
     [](Workspace& w) { Channel(w, kChannelPA).TxPower = 2; },
     1,
     {"CH: PA: TX Power: High -> Low"}},
    {"VfoName",
     [](Workspace& w) { Channel(w, kChannelVFO).ChName.Set("HOME"); },
     1,
     {"CH: VFO: Name: (empty) -> HOME"}},
    {"ChannelAddedIsOneLine",
     [](Workspace& w) {
         // The new channel goes into slot 4, right after the four from Base, and ChannelCount
         // rises to 5 so that it counts; the whole channel is expected as one line.
         UFreData c = NewEmptyChannel(kChannelPB);
         c.InUse = 1;
         c.RxFre.Set("014600000");
         c.ChName.Set("RPT");
         w.working.channels[4] = c;
         w.working.radio.ChannelCount = 5;
     },
     1,
     {"CH: PB: (empty) -> 146.00000 RPT"}},
    {"ChannelRemovedIsOneLine",
     [](Workspace& w) { DeleteChannel(w.working, 3); },
     1,
     {"CH: 2: 145.50000 -> (empty)"}},
    {"OptionSelectorByItsLabel",
     [](Workspace& w) { w.working.radio.Option.Selector11 = 1; },
     1,
     {"Function Options: VOX: Off -> Low"}},
    {"ScanNumberWithItsOffsetAndScale",
     [](Workspace& w) { w.working.radio.Scan.LookBackA = 10; },
     1,
     {"Scan: Look Back Time A (s): 1.0 -> 1.5"}},
    {"AlertSeconds",
     [](Workspace& w) { w.working.radio.Alert.AlarmTime = 30; },
     1,
     {"Emergency Alarm: Alarm Time (s): 0 -> 30"}},
    {"DtmfMemoryCodeByItsListName",
     [](Workspace& w) {
         // Memory[2] is the list entry that the expected line names M3.
         auto& m3 = w.working.radio.Dtmf.Memory[2];
         m3.Code.Set("12E");
         m3.Length = 3;
     },
     1,
     {"DTMF: M3: (empty) -> 12*"}},
    {"TwoToneCodeInUse",
     [](Workspace& w) {
         auto& code = w.working.radio.Tone2.Codes[4];
         // Empty = 0 puts the code in use, so its appearance is one line carrying its name.
         code.Empty = 0;
         code.Name.Set("BASE");
     },
     1,
     {"2-Tone: 4: (empty) -> BASE"}},
    {"BookName",
     [](Workspace& w) { w.working.radio.Book[7].Name.Set("ANN"); },
     1,
     {"Communication Book: 7: Name: (empty) -> ANN"}},
    {"ChineseLabels",
     [](Workspace& w) {
         Channel(w, kChannelPA).TxPower = 2;
         w.working.radio.Scan.LookBackA = 10;
     },
     2,
     {"信道: PA: 发射功率: 高 -> 低", "扫描: 回看时间A(s): 1.0 -> 1.5"}},
    {"EverySectionInOrder",
     [](Workspace& w) {
         // The edits are made in reverse of the expected order, so the lines must follow section
         // order (channels, alarm, book) rather than the order of the edits.
         w.working.radio.Book[0].CallId.Set("123");
         w.working.radio.Alert.TxTime = 9;
         Channel(w, 1).ChName.Set("A");
     },
     1,
     {"CH: 0: Name: (empty) -> A", "Emergency Alarm: TX Time (s): 0 -> 9",
      "Communication Book: 0: Call ID: (empty) -> 123"}},
};

class DecodedDifferencesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecodedDifferencesTest, NamesThePlaceAndBothValuesAsShown) {
    // Two separate Base() calls; NoneBetweenEqualConfigurations checks that they compare equal, so
    // every line comes from the edit.
    const Workspace before = Base();
    Workspace after = Base();
    GetParam().edit(after);
    std::vector<std::string> lines;
    for (const auto& d : DecodedDifferences({before}, {after}, GetParam().language))
        lines.push_back(DifferenceLine(d));
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodedDifferencesTest, ::testing::ValuesIn(kCases),
                         testing::CaseNames());

TEST(DecodedDifferences, NoneBetweenEqualConfigurations) {
    EXPECT_TRUE(DecodedDifferences({Base()}, {Base()}, 1).empty());
}

// The band decides the step list, and a band change is a line of its own.
TEST(DecodedDifferences, AnotherBandIsNamedFirst) {
    const Workspace before = Base();
    Workspace after = Base();
    // Only the band code changes, yet the first line must be the Model section's Frequency Band,
    // carrying both band texts.
    SetBandCode(after.state, 49);
    auto found = DecodedDifferences({before}, {after}, 1);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].section, DiffSection::Model);
    EXPECT_EQ(found[0].item, "Frequency Band");
    EXPECT_EQ(found[0].before, before.state.BandText);
    EXPECT_EQ(found[0].after, after.state.BandText);
}

// ---- a configuration against the image it builds ----

// What a write sends; the test stops when the configuration cannot be built.
CommData ImageOf(const Workspace& ws) {
    // Works on a copy, fills its image, then builds; a build error shows as a non-empty result
    // from BuildCommData.
    Workspace built = ws;
    FillCommData(built.image);
    EXPECT_EQ(BuildCommData(built), std::nullopt);
    return built.image;
}

// The image as a read leaves it, in a workspace that knows nothing else.
Workspace ReadBack(const Workspace& ws, const CommData& image) {
    // Only the paths and band code carry over, so the parsed workspace reflects the image and
    // nothing left over from ws.
    Workspace radio;
    radio.paths = ws.paths;
    SetBandCode(radio.state, ws.state.BandCode);
    radio.image = image;
    ParseCommData(radio);
    return radio;
}

std::vector<std::string> Lines(const std::vector<DecodedDifference>& found) {
    std::vector<std::string> lines;
    for (const auto& d : found) lines.push_back(DifferenceLine(d));
    return lines;
}

struct InitialCase {
    int bandListIndex;
    int16_t factoryFres;
};

// Parameters are a band list index and FactoryFres; both values are paired with every index.
class ItsOwnImage : public ::testing::TestWithParam<InitialCase> {
protected:
    // As File > New gives it: the initial file of the band, with its channels
    // when FactoryFres is 1.
    Workspace Initial() const {
        Workspace ws;
        const char* app = std::getenv("TEVRA_APP_DIR");
        ws.paths = ProgramPaths::At(app ? app : ".");
        // FactoryFres and SkipInitFile are set before NewConfiguration, which receives a
        // ScriptedPrompt in place of an interactive prompt.
        SetBandCode(ws.state, BandCodeOfListIndex(GetParam().bandListIndex));
        ws.state.FactoryFres = GetParam().factoryFres;
        ws.state.SkipInitFile = false;
        testing::ScriptedPrompt prompt;
        NewConfiguration(ws, prompt);
        return ws;
    }
    void ExpectNone(const Workspace& ws) const {
        // Both directions and both languages must give no lines; comparing against an empty vector
        // prints any stray lines when the check fails.
        const Workspace radio = ReadBack(ws, ImageOf(ws));
        for (int language : {1, 2}) {
            SCOPED_TRACE(language == 1 ? "English" : "Chinese");
            EXPECT_EQ(Lines(DecodedDifferences({ws}, {radio, true}, language)),
                      std::vector<std::string>{});
            EXPECT_EQ(Lines(DecodedDifferences({radio, true}, {ws}, language)),
                      std::vector<std::string>{});
        }
    }
};

TEST_P(ItsOwnImage, HasNoDifferencesInEitherLanguage) {
    ExpectNone(Initial());
}

// The channels exported and read back, as Import Channels leaves them.
TEST_P(ItsOwnImage, HasNoDifferencesAfterAChannelImport) {
    Workspace ws = Initial();
    // The channels are written to CSV and read straight back into the same configuration, and the
    // import must report no error before ApplyChannelCsv runs.
    auto import =
        ReadChannelCsv(WriteChannelCsv(ws.working, ws.state), ws.working, ws.state, false);
    ASSERT_FALSE(import.error);
    ApplyChannelCsv(import, ws.working);
    ExpectNone(ws);
}

// Two FactoryFres values times kBandListSize indexes give one case each.
std::vector<InitialCase> EveryInitialConfiguration() {
    std::vector<InitialCase> cases;
    for (int16_t factoryFres : {0, 1})
        for (int index = 0; index < kBandListSize; ++index) cases.push_back({index, factoryFres});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bands, ItsOwnImage, ::testing::ValuesIn(EveryInitialConfiguration()),
                         testing::CaseNames([](const InitialCase& c) {
                             // Names read Band<code>WithChannels or Band<code>VfoOnly, using the
                             // band code rather than the list index.
                             return "Band" + std::to_string(BandCodeOfListIndex(c.bandListIndex)) +
                                    (c.factoryFres == 1 ? "WithChannels" : "VfoOnly");
                         }));

// The start-up configuration, before any initial file.
TEST(DecodedDifferences, NoneBetweenTheStartUpConfigurationAndItsImage) {
    // Base skips the initial file, so this covers the configuration as NewConfiguration leaves it
    // before any such file is loaded.
    const Workspace ws = Base();
    const Workspace radio = ReadBack(ws, ImageOf(ws));
    for (int language : {1, 2})
        EXPECT_EQ(Lines(DecodedDifferences({ws}, {radio, true}, language)),
                  std::vector<std::string>{});
}

// An erased radio holds all bits set: where that is no value, it is blank.
TEST(DecodedDifferences, AnErasedRadioShowsBlankWhereItHoldsNoValue) {
    const Workspace ws = Base();
    Workspace erased = ws;
    // Sets bytes 0 to 16383, the same 16384 positions that ChangeEachWrittenByte walks.
    erased.image.Fill(0, 16383, 0xFF);
    const auto lines = Lines(DecodedDifferences({ws}, {erased, true}, 1));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // Neither rendering may appear in any line, so no erased field is shown as a number.
        EXPECT_EQ(line.find("6553.5"), std::string::npos) << line;
        EXPECT_EQ(line.find("255255"), std::string::npos) << line;
    }
    // An erased 2-Tone Tone A must read (empty) rather than a number.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2-Tone: Tone A: 321.7 -> (empty)"),
              lines.end());
}

// ---- one byte changed in an image ----

struct OneByteCount {
    int seen = 0;   // changes the stored comparison sees
    int shown = 0;  // of those, the changes the decoded differences show
    std::vector<std::string> missed;
};

// Each byte the build writes into `ws`'s image, changed alone by each of
// `flips`, as two reads of a radio: the stored comparison of the two decoded
// configurations against their decoded differences.
OneByteCount ChangeEachWrittenByte(const Workspace& ws, std::initializer_list<uint8_t> flips) {
    CommData zeros;
    CommData ones;
    // Building once into all-zero and once into all-ones bytes leaves a byte at its fill in both
    // only where the build does not write it.
    ones.Fill(0, 16383, 0xFF);
    Workspace built = ws;
    built.image = zeros;
    EXPECT_EQ(BuildCommData(built), std::nullopt);
    zeros = built.image;
    built.image = ones;
    EXPECT_EQ(BuildCommData(built), std::nullopt);
    ones = built.image;
    const CommData base = ImageOf(ws);
    const Workspace before = ReadBack(ws, base);
    OneByteCount count;
    for (std::size_t at = 0; at < 16384; ++at) {
        // Only bytes the build writes are flipped; others cannot carry a configuration value.
        if (zeros[at] == 0x00 && ones[at] == 0xFF) continue;  // not written
        for (uint8_t flip : flips) {
            CommData changed = base;
            // XOR with 0x01 or 0x80 changes just the lowest or the highest bit of one byte.
            changed[at] = static_cast<uint8_t>(changed[at] ^ flip);
            Workspace after = ReadBack(ws, changed);
            // The unchanged read becomes the snapshot, so AllDifferences(after) lists what the
            // single flip changed; its model code is set to the band code before comparing.
            after.snapshot = before.working;
            after.snapshot.radio.ModelCode = static_cast<int16_t>(ws.state.BandCode);
            // A flip that the stored comparison does not see is not counted.
            if (AllDifferences(after).empty()) continue;
            ++count.seen;
            if (!DecodedDifferences({before, true}, {after, true}, 1).empty())
                ++count.shown;
            else
                count.missed.push_back(std::to_string(at) + " ^ " + std::to_string(flip) + ": " +
                                       AllDifferences(after).front().field);
        }
    }
    return count;
}

// A configuration with every section in use: the initial channels, codes of
// each signalling in use and an information code.
Workspace EverySectionInUse() {
    Workspace ws = Base();
    auto& r = ws.working.radio;
    // Empty = 0 puts these 2-Tone and 5-Tone codes in use, so their fields reach the image rather
    // than being left blank.
    r.Tone2.Codes[3].Empty = 0;
    r.Tone2.Codes[3].Tone1 = 3500;
    r.Tone5.Codes[7].Empty = 0;
    r.Tone5.Codes[7].Code.Set("12345");
    r.Tone5.Codes[7].CodeLength = 5;
    r.Tone5.InfoCodes[0].Function = 1;
    r.Tone5.InfoCodes[0].Code.Set("123");
    r.Tone5.InfoCodes[0].CodeLength = 3;
    r.Dtmf.Memory[0].Code.Set("123");
    r.Dtmf.Memory[0].Length = 3;
    r.Book[0].Name.Set("ANN");
    r.Book[0].CallId.Set("123");
    return ws;
}

// Each number of a table that has a place in the image, changed alone in a
// configuration: when the image the write sends changes, a line says so.
template <class Table, class RecordOf>
void ExpectEveryFieldThatReachesTheRadioShown(const Table& table, RecordOf recordOf) {
    const Workspace base = EverySectionInUse();
    const CommData image = ImageOf(base);
    int reached = 0;
    // T is the field's declared type; recordOf is only used unevaluated through declval here.
    ForEachField(table, [&](const auto& f) {
        using T = std::decay_t<decltype(recordOf(std::declval<Workspace&>()).*f.member)>;
        // Text fields cannot be flipped with ^, so only numeric fields are tried.
        if constexpr (!kIsText<T>) {
            if (f.image.layout == Stored::None) return;
            Workspace changed = base;
            auto& value = recordOf(changed).*f.member;
            // Flipping the low bit changes the value by exactly one in either direction.
            value = static_cast<T>(value ^ 1);
            Workspace built = changed;
            FillCommData(built.image);
            // A field whose change fails the build or leaves the image bytes identical does not
            // reach the radio and is skipped.
            if (BuildCommData(built) || built.image.bytes == image.bytes) return;
            ++reached;
            EXPECT_FALSE(DecodedDifferences({base}, {changed}, 1).empty()) << f.name;
        }
    });
    // At least one field per table must reach the image, so a table that is never exercised fails.
    EXPECT_GT(reached, 0);
}

TEST(DecodedDifferences, ShowEveryFieldOfTheTablesThatReachesTheRadio) {
    using W = Workspace;
    ExpectEveryFieldThatReachesTheRadioShown(kChannelFields,
                                             [](W& w) -> UFreData& { return Channel(w, 3); });
    ExpectEveryFieldThatReachesTheRadioShown(
        kOptionFields, [](W& w) -> OptionData& { return w.working.radio.Option; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kScanFields, [](W& w) -> ScanData& { return w.working.radio.Scan; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kAlertFields, [](W& w) -> AlertData& { return w.working.radio.Alert; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kDtmfFields, [](W& w) -> DTMFData& { return w.working.radio.Dtmf; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kTone2Fields, [](W& w) -> Tone2Data& { return w.working.radio.Tone2; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kTone2CodeFields, [](W& w) -> Tone2Code& { return w.working.radio.Tone2.Codes[9]; });
    ExpectEveryFieldThatReachesTheRadioShown(
        kTone5Fields, [](W& w) -> Tone5Data& { return w.working.radio.Tone5; });
    ExpectEveryFieldThatReachesTheRadioShown(kTone5InfoCodeFields, [](W& w) -> Tone5InfoCode& {
        return w.working.radio.Tone5.InfoCodes[0];
    });
    ExpectEveryFieldThatReachesTheRadioShown(
        kTone5CodeFields, [](W& w) -> Tone5CodeRecord& { return w.working.radio.Tone5.Codes[7]; });
}

TEST(DecodedDifferences, ShowEveryOneByteChangeTheStoredComparisonSees) {
    // 0x01 and 0x80 test the lowest and the highest bit of each written byte.
    const OneByteCount count = ChangeEachWrittenByte(EverySectionInUse(), {0x01, 0x80});
    // More than 1000 seen changes shows that the walk actually covered the image rather than
    // passing trivially.
    EXPECT_GT(count.seen, 1000);
    EXPECT_EQ(count.shown, count.seen);
    EXPECT_EQ(count.missed, std::vector<std::string>{});
}

}  // namespace
}  // namespace tevra
