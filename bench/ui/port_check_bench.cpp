// What the port checks cost and what the window sees of it: one survey of
// the system's ports (the cable finder takes one four times a second while
// it looks), and the longest pause of the event loop while the connection
// check runs on the system's first port, reported as longest_pause_ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/data/workspace.h"
#include "platform/connection_check.h"
#include "platform/port_details.h"
#include "platform/port_list.h"

namespace {

// A folder of its own: the port list remembers the numbers it gave out, and
// the radio read keeps a history entry.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "tevra-port-check-bench";
}

tevra::ProgramPaths BenchPaths() {
    std::filesystem::create_directories(BenchFolder() / "language");
    return tevra::ProgramPaths::At(BenchFolder());
}

void BM_PortSurvey(benchmark::State& state) {
    const auto paths = BenchPaths();
    for (auto _ : state) benchmark::DoNotOptimize(tevra::DescribePorts(paths));
}
BENCHMARK(BM_PortSurvey)->Unit(benchmark::kMillisecond);

void BM_ConnectionCheckOnTheFirstPort(benchmark::State& state) {
    tevra::Workspace ws;
    ws.paths = BenchPaths();
    const int port = tevra::FirstPort(ws.paths);
    if (port == 0) return state.SkipWithError("no serial port on this system");
    qint64 longest = 0;
    for (auto _ : state) {
        tevra::ConnectionCheckRun run(ws);
        QEventLoop loop;
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceTick.restart()); });
        tick.start(1);
        sinceTick.start();
        run.Start("COM" + std::to_string(port), [&](tevra::ConnectionCheck) { loop.quit(); });
        loop.exec();
        longest = std::max(longest, sinceTick.elapsed());
    }
    state.counters["longest_pause_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_ConnectionCheckOnTheFirstPort)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("XDG_DATA_HOME", (BenchFolder() / "data").c_str(), 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
