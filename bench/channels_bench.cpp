// Encoding and decoding a full channel table (200 memory channels, PA, PB, VFO).
#include <benchmark/benchmark.h>

#include "core/data/comm_data.h"
#include "core/data/sections/band.h"
#include "core/data/sections/channel.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

// Fills every slot numbered 1 to kChannelVFO with the same values apart from its number and name.
// ChannelCount is set to kChannelSlots.
Workspace FullTable() {
    Workspace ws;
    SetBandCode(ws.state, 4);
    ws.working.radio.ChannelCount = static_cast<int16_t>(kChannelSlots);
    for (int n = 1; n <= kChannelVFO; ++n) {
        auto& c = ws.working.channels[static_cast<std::size_t>(n - 1)];
        c = NewEmptyChannel(n);
        c.InUse = 1;
        c.RxFre.Set("014500625");
        c.OffsetFre.Set("000060000");
        c.ChName.Set("CH" + std::to_string(n));
        c.RxToneType = 2;
        c.RxDcs = 492;
        c.PttIdCode.Set("12AB");
    }
    // The image is prepared once here. The encode loop below writes into it again without
    // refilling it.
    FillCommData(ws.image);
    return ws;
}

void BM_EncodeFullTable(benchmark::State& state) {
    auto ws = FullTable();
    for (auto _ : state) {
        // The return value and the image bytes both go through DoNotOptimize, so the encode cannot
        // be dropped as unused.
        auto stop = SetCommDataByFrequency(ws);
        benchmark::DoNotOptimize(stop);
        benchmark::DoNotOptimize(ws.image.bytes.data());
    }
}
BENCHMARK(BM_EncodeFullTable);

void BM_DecodeFullTable(benchmark::State& state) {
    auto ws = FullTable();
    // The table is encoded once before timing, so each iteration decodes the same bytes back into
    // the channels.
    SetCommDataByFrequency(ws);
    for (auto _ : state) {
        SetFrequencyByCommData(ws);
        benchmark::DoNotOptimize(ws.working.channels.data());
    }
}
BENCHMARK(BM_DecodeFullTable);

}  // namespace
}  // namespace tevra
