// Speed of the main window: ShowListByData over a full channel table,
// start-up (settings, defaults, window built and shown) without the splash,
// a typed cell, a paste of 200 channels and its undo; the History window
// over 10,000 and 50,000 entries.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "core/data/sections/channel.h"
#include "core/data/startup.h"
#include "core/editors/cell_edit.h"
#include "platform/link_history.h"
#include "ui/dialogs/history_window.h"
#include "ui/main/channel_list.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_prompt.h"

namespace {

// The built program folder (language files beside the executable's folder).
std::filesystem::path AppDir() {
    const char* dir = std::getenv("TEVRA_APP_DIR");
    if (dir) return dir;
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." /
           "app";
}

void StartUp(tevra::Workspace& ws) {
    ws.paths = tevra::ProgramPaths::At(AppDir());
    std::ostringstream warn;
    tevra::RunStartup(ws, {1}, warn);
}

void FillTable(tevra::Workspace& ws) {
    for (int n = 1; n <= 203; ++n) {
        auto c = tevra::NewEmptyChannel(n);
        c.InUse = 1;
        c.RxFre.Set("014" + std::to_string(100000 + n * 125).substr(1) + "0");
        c.OffsetDir = static_cast<int16_t>(n % 3);
        c.OffsetFre.Set("000060000");
        c.RxToneType = static_cast<int16_t>(n % 3);
        c.RxCtcss = static_cast<int16_t>(n % 50);
        c.RxDcs = static_cast<int16_t>(n);
        c.Signalling = static_cast<int16_t>(n % 4);
        ws.working.channels[n - 1] = c;
    }
    ws.working.radio.ChannelCount = 203;
}

void BM_ShowListByData(benchmark::State& state) {
    tevra::Workspace ws;
    StartUp(ws);
    tevra::QtPrompt prompt(ws.state);
    tevra::MainWindow main(ws, prompt, "/dev/null");
    FillTable(ws);
    for (auto _ : state) main.ShowListByData();
}
BENCHMARK(BM_ShowListByData)->Unit(benchmark::kMillisecond);

void BM_StartupToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        tevra::Workspace ws;
        StartUp(ws);
        tevra::QtPrompt prompt(ws.state);
        tevra::MainWindow main(ws, prompt, "/dev/null");
        main.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main.isVisible());
        state.PauseTiming();
        main.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainWindowShown)->Unit(benchmark::kMillisecond);

// Answers every message at once: the timing leaves out the user reading it.
class SilentPrompt : public tevra::Prompt {
public:
    tevra::Answer Ask(const std::string&, tevra::Buttons, tevra::Icon,
                      const std::string&) override {
        return tevra::Answer::Ok;
    }
};

// A typed cell committed: editor rules, undo step, caption and row redraw.
void BM_CellEditCommitted(benchmark::State& state) {
    tevra::Workspace ws;
    StartUp(ws);
    SilentPrompt prompt;
    tevra::MainWindow main(ws, prompt, "/dev/null");
    FillTable(ws);
    main.ShowListByData();
    int i = 0;
    for (auto _ : state)
        main.channelList()->CommitCellText(10, tevra::kCellName, ++i % 2 ? "ODD" : "EVEN");
}
BENCHMARK(BM_CellEditCommitted)->Unit(benchmark::kMillisecond);

// 200 channels copied in one window and pasted as text into another, the
// paste being one undo step; then that step undone.
struct TwoWindows {
    static tevra::Workspace Started() {
        tevra::Workspace ws;
        StartUp(ws);
        return ws;
    }
    TwoWindows() {
        FillTable(from);
        source.ShowListByData();
        std::vector<int> rows;
        for (int n = 1; n <= 200; ++n) rows.push_back(n);
        source.channelList()->SelectRows(rows);
        source.channelList()->SetCHEdit(tevra::ChannelList::RowEdit::Copy);
        target.channelList()->SelectRows({1});
    }
    tevra::Workspace from = Started();
    tevra::Workspace to = Started();
    SilentPrompt prompt;
    tevra::MainWindow source{from, prompt, "/dev/null"};
    tevra::MainWindow target{to, prompt, "/dev/null"};
};

void BM_PasteOf200Channels(benchmark::State& state) {
    TwoWindows w;
    for (auto _ : state) {
        w.target.channelList()->SetCHEdit(tevra::ChannelList::RowEdit::Paste);
        state.PauseTiming();
        w.target.Undo();
        w.target.channelList()->SelectRows({1});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteOf200Channels)->Unit(benchmark::kMillisecond);

void BM_UndoOfPasteOf200Channels(benchmark::State& state) {
    TwoWindows w;
    for (auto _ : state) {
        state.PauseTiming();
        w.target.channelList()->SelectRows({1});
        w.target.channelList()->SetCHEdit(tevra::ChannelList::RowEdit::Paste);
        state.ResumeTiming();
        w.target.Undo();
    }
}
BENCHMARK(BM_UndoOfPasteOf200Channels)->Unit(benchmark::kMillisecond);

// A history file of `count` entries in a folder of its own, removed with it.
class HistoryFile {
public:
    explicit HistoryFile(int count) {
        namespace fs = std::filesystem;
        std::random_device rd;
        folder_ = fs::temp_directory_path() / ("tevra-history-bench-" + std::to_string(rd()));
        file_ = folder_ / "history.jsonl";
        for (int i = 0; i < count; ++i) {
            tevra::HistoryEntry e;
            e.time = "2026-12-14T10:" + std::to_string(10 + i % 50) + ":00.000Z";
            e.operation = i % 3 == 0 ? "read" : i % 3 == 1 ? "info" : "write";
            e.port = "/dev/ttyUSB0";
            e.model = "KZ-307";
            e.version = "V300";
            e.band = 4;
            e.serial = "SN-" + std::to_string(i % 40);
            e.sha256 = std::string(64, 'a');
            e.backup = (folder_ / ("20261214-" + std::to_string(i) + "-read.img")).string();
            e.result = "done";
            tevra::AppendHistory(file_, e);
        }
    }
    ~HistoryFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

// Program > History... over a file of N entries until the window answers:
// the file read and parsed, the entries newest first, the newest rows
// named and their backups looked for on disk. `tevra-cli history` does the
// same but the list.
void BM_HistoryWindowOpens(benchmark::State& state) {
    const HistoryFile history(static_cast<int>(state.range(0)));
    tevra::Workspace ws;
    StartUp(ws);
    for (auto _ : state) {
        tevra::HistoryWindow window(ws, history.File(), {});
        benchmark::DoNotOptimize(window.Listed().size());
    }
}
BENCHMARK(BM_HistoryWindowOpens)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same until every row is in the list, taken in on the event loop
// while the window answers.
void BM_HistoryWindowListsAll(benchmark::State& state) {
    const HistoryFile history(static_cast<int>(state.range(0)));
    tevra::Workspace ws;
    StartUp(ws);
    for (auto _ : state) {
        tevra::HistoryWindow window(ws, history.File(), {});
        auto* list = window.findChild<QTreeWidget*>("Entries");
        while (list->topLevelItemCount() < static_cast<int>(window.Listed().size()))
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list->topLevelItemCount());
    }
}
BENCHMARK(BM_HistoryWindowListsAll)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
