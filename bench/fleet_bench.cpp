// Whole-command timing of `tevra-cli fleet` against paced simulators (the
// real 9600-baud byte rate), one radio against eight at once: the eight
// should take no longer than the one (target: at most 1.1x), and the
// command's CPU time per radio should be a small part of its wire time.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path AppDir() {
    if (const char* dir = std::getenv("TEVRA_APP_DIR")) return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app";
}

pid_t Spawn(std::vector<std::string> args) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The exit status, and the CPU seconds the process used.
int Wait(pid_t pid, double* cpuSeconds = nullptr) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cpuSeconds)
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_FleetWritePaced(benchmark::State& state) {
    const int radios = static_cast<int>(state.range(0));
    auto dir = fs::temp_directory_path() / ("tevra-fleet-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const auto cli = (AppDir() / "tevra-cli").string();
    const auto conf = (dir / "conf.dat").string();
    Wait(Spawn({cli, "new", conf}));
    std::vector<pid_t> sims;
    std::vector<std::string> fleet = {cli, "fleet", conf, "--dtmf-id-from", "100"};
    for (int n = 0; n < radios; ++n) {
        auto pty = (dir / ("pty" + std::to_string(n))).string();
        sims.push_back(Spawn({(AppDir() / "tevra-radiosim").string(), "--link", pty, "--serial",
                              "SN-" + std::to_string(n), "--pace"}));
        while (!fs::exists(pty)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fleet.insert(fleet.end(), {"--port", pty});
    }
    double cpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = Wait(Spawn(fleet), &cpu);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        state.counters["cpu_s_per_radio"] = cpu / radios;
        state.counters["cpu_share_of_wall"] = cpu / radios / took.count();
        if (status != 0) state.SkipWithError("tevra-cli fleet failed");
    }
    for (pid_t sim : sims) {
        kill(sim, SIGTERM);
        Wait(sim);
    }
    fs::remove_all(dir);
}

BENCHMARK(BM_FleetWritePaced)
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
