// Whole-command timing of the radio commands: tevra-cli against
// tevra-radiosim over a pseudo-terminal. A full read also against the
// unpaced simulator (the program's own share); read, write, write with
// verify, restore and one fleet radio at the real 9600-baud byte rate, each
// against its own wire time: the bytes the simulator sent (echoes included),
// from the counts it reports when it ends, 10 bits a byte.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path AppDir() {
    if (const char* dir = std::getenv("TEVRA_APP_DIR")) return dir;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app";
}

// Output goes to /dev/null, the error output to `err` when given.
pid_t Spawn(std::vector<std::string> args, const std::string& err = "/dev/null") {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!freopen(err.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(127);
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

struct Sim {
    pid_t pid;
    std::string pty;
    std::string log;
};

Sim StartSim(const fs::path& dir, bool paced, std::vector<std::string> extra = {}) {
    Sim sim{0, (dir / "pty").string(), (dir / "sim.log").string()};
    fs::remove(sim.pty);
    std::vector<std::string> args = {(AppDir() / "tevra-radiosim").string(), "--link", sim.pty};
    if (paced) args.push_back("--pace");
    args.insert(args.end(), extra.begin(), extra.end());
    sim.pid = Spawn(args, sim.log);
    while (!fs::exists(sim.pty)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return sim;
}

// Stops the simulator; the seconds its answers took on the wire. Each
// handshake opens a conversation of identification (17 bytes with the
// echo) and "END" (4); a handshake answer is 10 bytes, a data block 26, a
// write's acknowledgement 23.
double StopSim(const Sim& sim) {
    kill(sim.pid, SIGTERM);
    Wait(sim.pid);
    std::ifstream in(sim.log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    const std::string log = text.str();
    static const std::regex counts(R"((\d+) handshakes, (\d+) blocks read, (\d+) written)");
    if (!std::regex_search(log, m, counts)) return 0;
    const double bytes = 31.0 * std::stod(m[1]) + 26.0 * std::stod(m[2]) + 23.0 * std::stod(m[3]);
    return bytes * 10 / 9600;
}

fs::path BenchDir() {
    auto dir = fs::temp_directory_path() / ("tevra-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    return dir;
}

void FullReadUnpaced(benchmark::State& state) {
    const auto dir = BenchDir();
    const auto sim = StartSim(dir, false);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int status = Wait(Spawn({(AppDir() / "tevra-cli").string(), "read", "--port", sim.pty,
                                 (dir / "out.dat").string()}));
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (status != 0) state.SkipWithError("tevra-cli read failed");
    }
    StopSim(sim);
    fs::remove_all(dir);
}

enum class Command { Read, Write, WriteVerify, Restore, Fleet };

// One paced command against a fresh simulator; `ratio` is its wall time over
// its wire time (goal: at most 1.02).
void Paced(benchmark::State& state, Command command) {
    const auto dir = BenchDir();
    const auto cli = (AppDir() / "tevra-cli").string();
    const auto conf = (dir / "conf.dat").string();
    const auto image = (dir / "conf.img").string();
    Wait(Spawn({cli, "new", conf}));
    Wait(Spawn({cli, "build", conf, image}));
    for (auto _ : state) {
        const auto sim = StartSim(dir, true, {"--serial", "SN-1"});
        std::vector<std::string> args = {cli};
        switch (command) {
            case Command::Read:
                args.insert(args.end(), {"read", "--port", sim.pty, (dir / "out.dat").string()});
                break;
            case Command::Write:
            case Command::WriteVerify:
                args.insert(args.end(), {"write", "--port", sim.pty, conf});
                if (command == Command::WriteVerify) args.push_back("--verify");
                break;
            case Command::Restore:
                args.insert(args.end(),
                            {"restore", "--port", sim.pty, image, "--band", "4", "--force"});
                break;
            case Command::Fleet:
                args.insert(args.end(),
                            {"fleet", conf, "--port", sim.pty, "--dtmf-id-from", "100"});
                break;
        }
        auto start = std::chrono::steady_clock::now();
        int status = Wait(Spawn(args));
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const double wire = StopSim(sim);
        state.SetIterationTime(took.count());
        state.counters["wire_s"] = wire;
        state.counters["ratio"] = wire > 0 ? took.count() / wire : 0;
        if (status != 0) state.SkipWithError("tevra-cli failed");
    }
    fs::remove_all(dir);
}

void BM_FullReadUnpaced(benchmark::State& state) {
    FullReadUnpaced(state);
}
void BM_FullReadPaced(benchmark::State& state) {
    Paced(state, Command::Read);
}
void BM_WritePaced(benchmark::State& state) {
    Paced(state, Command::Write);
}
void BM_WriteVerifyPaced(benchmark::State& state) {
    Paced(state, Command::WriteVerify);
}
void BM_RestorePaced(benchmark::State& state) {
    Paced(state, Command::Restore);
}
void BM_FleetOneRadioPaced(benchmark::State& state) {
    Paced(state, Command::Fleet);
}

BENCHMARK(BM_FullReadUnpaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FullReadPaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WritePaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WriteVerifyPaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_RestorePaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FleetOneRadioPaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
