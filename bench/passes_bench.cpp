// The whole build pass (fill + every encoder) and the whole parse pass of a
// configuration with every table as full as it gets.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/data/comm_data.h"
#include "core/data/passes.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// Every code is marked in use. Tone1 rises by 800 and Tone2 falls by 700 per index, so index 2
// gets 4600 and 28600.
void FillTone2(Tone2Data& t) {
    for (std::size_t n = 0; n < t.Codes.size(); ++n) {
        auto& c = t.Codes[n];
        c.Empty = 0;
        c.Tone1 = static_cast<uint16_t>(3000 + 800 * n);
        c.Tone2 = static_cast<uint16_t>(30000 - 700 * n);
        c.Name.Set("TWO" + std::to_string(n));
    }
}

// Each CodeLength equals the length of the text set alongside it: 12 for "123456789ABC", 7 for
// "E612345", and 40 for the 40-character code.
void FillTone5(Tone5Data& t) {
    t.SelfId.Set("12345");
    t.SelfIdLength = 5;
    for (std::size_t i = 0; i < t.InfoCodes.size(); ++i) {
        // Function cycles through 0..6.
        t.InfoCodes[i].Function = static_cast<uint8_t>(i % 7);
        t.InfoCodes[i].Code.Set("123456789ABC");
        t.InfoCodes[i].CodeLength = 12;
        t.InfoCodes[i].Name.Set("INFO" + std::to_string(i));
    }
    // Both PTT IDs get the same code and length.
    for (auto* ptt : {&t.PttIdBegin, &t.PttIdEnd}) {
        ptt->Code.Set("E612345");
        ptt->CodeLength = 7;
    }
    for (std::size_t n = 0; n < t.Codes.size(); ++n) {
        auto& c = t.Codes[n];
        const std::string code = std::string("0123456789ABCDEF0123456789ABCDEF01234567");
        c.Code.Set(code);
        c.CodeLength = 40;
        c.Empty = 0;
        c.TonePeriod = 7;
        c.Name.Set("FIVE" + std::to_string(n));
    }
}

// Each slot starts from SetDefaultVFO's values for the workspace state and then gets its own
// number and name. Slot 33 gets Signalling 1, Tone2Code 1 and Tone5Code 33.
void FillChannels(Workspace& ws) {
    Configuration& conf = ws.working;
    for (int i = 0; i < static_cast<int>(kChannelSlots); ++i) {
        UFreData& c = conf.channels[static_cast<std::size_t>(i)];
        SetDefaultVFO(c, ws.state);
        c.ChNum = static_cast<int16_t>(i + 1);
        c.ChName.Set("CH" + std::to_string(i));
        c.Signalling = static_cast<int16_t>(i % 4);
        c.Tone2Code = static_cast<int16_t>(i % 32);
        c.Tone5Code = static_cast<int16_t>(i % 100);
    }
    // The count covers every slot, so all of them take part in the passes.
    conf.radio.ChannelCount = static_cast<int16_t>(kChannelSlots);
}

void FillBook(RadioData& radio) {
    for (std::size_t k = 0; k < radio.Book.size(); ++k) {
        radio.Book[k].CallId.Set(std::to_string(10000 + k));
        radio.Book[k].Name.Set("BOOK" + std::to_string(k));
    }
}

// SetSectionDefaults runs first, so the fills below overwrite whatever it sets in Tone2, Tone5,
// the channels and the book.
std::unique_ptr<Workspace> Populated() {
    auto ws = std::make_unique<Workspace>();
    SetSectionDefaults(ws->working.radio);
    FillTone2(ws->working.radio.Tone2);
    FillTone5(ws->working.radio.Tone5);
    FillChannels(*ws);
    FillBook(ws->working.radio);
    return ws;
}

void BuildPass(benchmark::State& state) {
    auto ws = Populated();
    for (auto _ : state) {
        // The image is refilled inside the loop, so the fill's cost is timed along with the
        // encoders.
        FillCommData(ws->image);
        auto failure = BuildCommData(*ws);
        // A build failure ends the run with its message instead of timing a partial build.
        if (failure) {
            state.SkipWithError(failure->c_str());
            break;
        }
        benchmark::DoNotOptimize(ws->image.bytes.data());
    }
}
BENCHMARK(BuildPass)->Unit(benchmark::kMicrosecond);

void ParsePass(benchmark::State& state) {
    auto ws = Populated();
    FillCommData(ws->image);
    // The image is built once before timing; if that fails there is nothing to parse, so the
    // benchmark is skipped.
    if (auto failure = BuildCommData(*ws)) {
        state.SkipWithError(failure->c_str());
        return;
    }
    for (auto _ : state) {
        // Each iteration parses the same image into ws->working again.
        ParseCommData(*ws);
        benchmark::DoNotOptimize(&ws->working);
    }
}
BENCHMARK(ParsePass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
