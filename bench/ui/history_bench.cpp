// A history of 10,000 entries listed as the History window and
// `tevra-cli history` list it: the file read, newest first, each row's radio
// named and its backup looked for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/link_history.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// The entry count matches the listing size named in the file header.
constexpr int kEntries = 10000;

// A random number in the folder name keeps concurrent runs from writing into the same history.
fs::path MakeHistory() {
    std::random_device rd;
    const auto folder = fs::temp_directory_path() / ("tevra-history-bench-" + std::to_string(rd()));
    const auto file = folder / "history.jsonl";
    for (int i = 0; i < kEntries; ++i) {
        HistoryEntry e;
        // The minute cycles from 10 to 59 with i % 50, so times repeat; entry 55 gets "10:15".
        e.time = "2026-12-14T10:" + std::to_string(10 + i % 50) + ":00.000Z";
        // The operation cycles through read, info and write.
        e.operation = i % 3 == 0 ? "read" : i % 3 == 1 ? "info" : "write";
        e.port = "/dev/ttyUSB0";
        e.model = "KZ-307";
        e.version = "V300";
        e.band = 4;
        // There are only 40 distinct serials, from SN-0 to SN-39.
        e.serial = "SN-" + std::to_string(i % 40);
        e.sha256 = std::string(64, 'a');
        // Each entry gets its own backup path inside the scratch folder.
        e.backup = (folder / ("20261214-" + std::to_string(i) + "-read.img")).string();
        e.result = "done";
        AppendHistory(file, e);
    }
    return file;
}

void ListTenThousand(benchmark::State& state) {
    const auto file = MakeHistory();
    for (auto _ : state) {
        auto history = ReadHistory(file);
        std::size_t shown = 0;
        for (const auto* e : HistoryListing(history.entries)) {
            auto radio = HistoryRadio(*e);
            // The name lengths and the missing-backup flags are summed into one value that feeds
            // DoNotOptimize, so neither call can be dropped.
            shown += radio.size() + (BackupGone(*e) ? 1 : 0);
        }
        benchmark::DoNotOptimize(shown);
    }
    // The error_code overload keeps a failed cleanup from throwing after the benchmark has
    // finished.
    std::error_code ec;
    fs::remove_all(file.parent_path(), ec);
}
BENCHMARK(ListTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tevra
