// Exporting and importing 200 memory channels in the CSV layout.
#include <benchmark/benchmark.h>

#include "core/data/sections/band.h"
#include "core/data/sections/values.h"
#include "core/data/workspace.h"
#include "core/interchange/channel_csv_reader.h"
#include "core/interchange/channel_csv_writer.h"

namespace tevra {
namespace {

// Builds a table where every memory channel from 1 to kMemoryChannels is in use, with fields that
// cycle on the channel number so that neighbouring CSV rows differ.
Workspace FullTable() {
    Workspace ws;
    SetBandCode(ws.state, 3);
    ws.working.radio.ChannelCount = kMemoryChannels;
    for (int n = 1; n <= kMemoryChannels; ++n) {
        auto& c = ws.working.channels[static_cast<std::size_t>(n - 1)];
        c = NewEmptyChannel(n);
        c.InUse = 1;
        // The receive value is 14400000 + 1250·n, so channel 1 gets 14401250 and channel 200 gets
        // 14650000. It is formatted as text and converted back before it is stored.
        c.RxFre.Set(FreTextToData(FormatReceive(14400000 + n * 1250)));
        c.OffsetDir = static_cast<int16_t>(n % 3);
        // The offset is non-zero only when n % 3 is non-zero, which matches OffsetDir above.
        // Channel 3, for example, gets direction 0 and an all-zero offset.
        c.OffsetFre.Set(n % 3 ? "000060000" : "000000000");
        c.ChName.Set("CH" + std::to_string(n));
        c.TxToneType = static_cast<int16_t>(n % 3);
        c.RxToneType = static_cast<int16_t>((n / 3) % 3);
        c.TxCtcss = static_cast<int16_t>(n % 51);
        c.RxCtcss = static_cast<int16_t>(n % 51);
        // The modulo keeps the DCS index within 0..511; channel 100 gives 700 % 512 = 188.
        c.TxDcs = static_cast<int16_t>(n * 7 % 512);
        c.RxDcs = static_cast<int16_t>(n * 3 % 512);
        c.BandWidth = static_cast<int16_t>(n % 3);
        c.TxPower = static_cast<int16_t>(n % 3);
        c.StepIndex = static_cast<int16_t>(n % 10);
    }
    return ws;
}

void BM_ExportCsv200(benchmark::State& state) {
    auto ws = FullTable();
    // The table is built once, outside the loop, so only the writer is timed.
    for (auto _ : state) {
        auto text = WriteChannelCsv(ws.working, ws.state);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ExportCsv200)->Unit(benchmark::kMillisecond);

// Reading the rows and applying them to a copy of the table.
void BM_ImportCsv200(benchmark::State& state) {
    auto ws = FullTable();
    // The text is produced once from the same table, so every iteration reads identical input.
    auto text = WriteChannelCsv(ws.working, ws.state);
    for (auto _ : state) {
        auto import = ReadChannelCsv(text, ws.working, ws.state, false);
        // The rows are applied to a fresh copy made inside the timed loop. ws.working stays
        // unchanged, so each iteration starts from the same table, and the cost of the copy is
        // counted.
        Configuration conf = ws.working;
        ApplyChannelCsv(import, conf);
        benchmark::DoNotOptimize(conf.channels.data());
    }
}
BENCHMARK(BM_ImportCsv200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tevra
