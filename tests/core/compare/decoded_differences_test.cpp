#include "core/compare/decoded_differences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "case_names.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/band.h"
#include "core/data/sections/values.h"

namespace tevra {
namespace {

// A band 4 configuration in the program folder's languages, with channels
// 1 ("0"), 3 ("2"), PA and the VFO.
Workspace Base() {
    Workspace ws;
    const char* app = std::getenv("TEVRA_APP_DIR");
    ws.paths = ProgramPaths::At(app ? app : ".");
    SetBandCode(ws.state, 4);
    NewConfiguration(ws);
    int count = 0;
    for (int number : {1, 3, kChannelPA, kChannelVFO}) {
        UFreData c = NewEmptyChannel(number);
        c.InUse = 1;
        c.RxFre.Set("014550000");
        ws.working.channels[static_cast<std::size_t>(count++)] = c;
    }
    ws.working.radio.ChannelCount = static_cast<int16_t>(count);
    return ws;
}

UFreData& Channel(Workspace& ws, int number) {
    return *FindChannel(ws.working, number);
}

struct Case {
    const char* name;
    std::function<void(Workspace&)> edit;
    int language;
    std::vector<std::string> lines;
};

const Case kCases[] = {
    {"ReceiveFrequency",
     [](Workspace& w) { Channel(w, 3).RxFre.Set("014552500"); },
     1,
     {"CH: 2: RX Frequency: 145.50000 -> 145.52500"}},
    {"CtcssOfTheGridsChannel0",
     [](Workspace& w) {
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
         auto& m3 = w.working.radio.Dtmf.Memory[2];
         m3.Code.Set("12E");
         m3.Length = 3;
     },
     1,
     {"DTMF: M3: (empty) -> 12*"}},
    {"TwoToneCodeInUse",
     [](Workspace& w) {
         auto& code = w.working.radio.Tone2.Codes[4];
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
    const Workspace before = Base();
    Workspace after = Base();
    GetParam().edit(after);
    std::vector<std::string> lines;
    for (const auto& d : DecodedDifferences(before, after, GetParam().language))
        lines.push_back(DifferenceLine(d));
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodedDifferencesTest, ::testing::ValuesIn(kCases),
                         testing::CaseNames());

TEST(DecodedDifferences, NoneBetweenEqualConfigurations) {
    EXPECT_TRUE(DecodedDifferences(Base(), Base(), 1).empty());
}

// The band decides the step list, and a band change is a line of its own.
TEST(DecodedDifferences, AnotherBandIsNamedFirst) {
    const Workspace before = Base();
    Workspace after = Base();
    SetBandCode(after.state, 49);
    auto found = DecodedDifferences(before, after, 1);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].section, DiffSection::Model);
    EXPECT_EQ(found[0].item, "Frequency Band");
    EXPECT_EQ(found[0].before, before.state.BandText);
    EXPECT_EQ(found[0].after, after.state.BandText);
}

}  // namespace
}  // namespace tevra
