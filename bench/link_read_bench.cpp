// Whole-command timing of a full radio read: tevra-cli against tevra-radiosim
// over a pseudo-terminal, with the simulator unpaced and at the real 9600-baud
// byte rate. The programs are taken from the program folder beside bench/.
#include <benchmark/benchmark.h>
#include <signal.h>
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

pid_t Spawn(std::vector<std::string> args, bool quiet) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (quiet && (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "w", stdout)))
        _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void FullRead(benchmark::State& state, bool paced) {
    auto dir = fs::temp_directory_path() / ("tevra-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto pty = (dir / "pty").string();
    std::vector<std::string> sim = {(AppDir() / "tevra-radiosim").string(), "--link", pty};
    if (paced) sim.push_back("--pace");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    pid_t radio = Spawn(sim, true);
    while (!fs::exists(pty)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = Wait(Spawn(
            {(AppDir() / "tevra-cli").string(), "read", "--port", pty, (dir / "out.dat").string()},
            true));
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (status != 0) state.SkipWithError("tevra-cli read failed");
    }
    kill(radio, SIGTERM);
    Wait(radio);
    fs::remove_all(dir);
}

void BM_FullReadUnpaced(benchmark::State& state) {
    FullRead(state, false);
}
void BM_FullReadPaced(benchmark::State& state) {
    FullRead(state, true);
}

BENCHMARK(BM_FullReadUnpaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullReadPaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
