// The decoded differences of two full configurations: 203 channels each
// changed in several fields and a change in every section.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/compare/decoded_differences.h"
#include "core/data/passes.h"
#include "core/data/sections/band.h"

namespace tevra {
namespace {

// Every channel, code and book entry in use; `shift` moves every value.
std::unique_ptr<Workspace> Full(int shift) {
    // The workspace is returned through a unique_ptr, so it is never copied or moved on return.
    auto ws = std::make_unique<Workspace>();
    // TEVRA_APP_DIR chooses the program folder. Without it, the relative path build/app is used,
    // which only resolves from the right working directory.
    const char* app = std::getenv("TEVRA_APP_DIR");
    ws->paths = ProgramPaths::At(app ? app : "build/app");
    SetBandCode(ws->state, 4);
    RadioData& r = ws->working.radio;
    SetSectionDefaults(r);
    for (int i = 0; i < static_cast<int>(kChannelSlots); ++i) {
        UFreData& c = ws->working.channels[static_cast<std::size_t>(i)];
        c = NewEmptyChannel(i + 1);
        c.InUse = 1;
        // With shift 0, slot 0 gets "14400000"; with shift 1 it gets "14402500". The same slot
        // therefore differs between the two configurations.
        c.RxFre.Set(std::to_string(14400000 + 2500 * (i + shift)));
        c.ChName.Set("CH" + std::to_string(i + shift));
        c.TxToneType = 1;
        // The modulo keeps the index within 0..49.
        c.TxCtcss = static_cast<int16_t>((i + shift) % 50);
        c.RxToneType = 2;
        c.RxDcs = static_cast<int16_t>(i + shift);
        // Shift 0 gives TxPower 0 and Signalling 1, while shift 1 gives 1 and 2, so both fields
        // change on every channel.
        c.TxPower = static_cast<int16_t>(shift % 3);
        c.Signalling = static_cast<int16_t>(1 + shift % 3);
    }
    r.ChannelCount = static_cast<int16_t>(kChannelSlots);
    r.Option.Selector11 = static_cast<int16_t>(shift % 4);
    r.Scan.LookBackA = static_cast<uint8_t>(5 + shift);
    r.Alert.AlarmTime = static_cast<uint8_t>(10 + shift);
    for (auto& m : r.Dtmf.Memory) {
        m.Code.Set(std::to_string(123456 + shift));
        m.Length = 6;
    }
    for (std::size_t n = 0; n < r.Tone2.Codes.size(); ++n) {
        r.Tone2.Codes[n].Empty = 0;
        // Code 0 gets 3000 before the shift and 3010 after it.
        r.Tone2.Codes[n].Tone1 = static_cast<uint16_t>(3000 + 10 * (n + shift));
    }
    for (std::size_t n = 0; n < r.Tone5.Codes.size(); ++n) {
        r.Tone5.Codes[n].Empty = 0;
        // The code text moves with the shift too: entry 0 is "10000" against "10001".
        r.Tone5.Codes[n].Code.Set(std::to_string(10000 + n + shift));
        r.Tone5.Codes[n].CodeLength = 5;
    }
    for (std::size_t k = 0; k < r.Book.size(); ++k)
        r.Book[k].Name.Set("BOOK" + std::to_string(k + shift));
    return ws;
}

// Both configurations are built once outside the loop, so only DecodedDifferences is timed.
void FullConfigurations(benchmark::State& state) {
    auto before = Full(0);
    auto after = Full(1);
    for (auto _ : state) {
        auto found = DecodedDifferences({*before}, {*after}, 1);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(FullConfigurations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tevra
