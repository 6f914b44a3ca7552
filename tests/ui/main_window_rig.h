#pragma once
// A main window on a fresh program folder: the shipped language files, a
// settings file, feature flags and factory mode as a test wants them.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "core/data/startup.h"
#include "core/scripted_prompt.h"
#include "core/temp_dir.h"
#include "ui/main/main_window.h"

namespace tevra::testing {

inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("TEVRA_SOURCE_DIR");
    return dir ? std::filesystem::path(dir)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

struct RigOptions {
    FeatureFlags features;
    bool factory = false;
    std::vector<int> ports = {1};
};

class UiRig {
public:
    explicit UiRig(RigOptions options = {}) {
        QStandardPaths::setTestModeEnabled(true);
        namespace fs = std::filesystem;
        fs::create_directories(dir / "language");
        for (const char* name : {"english.ini", "chinese.ini", "mysetup.ini"})
            fs::copy_file(SourceDir() / "resources" / "language" / name, dir / "language" / name);
        ws.paths = ProgramPaths::At(dir.Path());
        std::ostringstream warn;
        RunStartup(ws, options.ports, warn);
        ws.state.Features = options.features;
        ws.state.FactoryMode = options.factory;
    }

    MainWindow& Main() {
        if (!main) main = std::make_unique<MainWindow>(ws, prompt, SettingsFile());
        return *main;
    }
    // The main window's refreshes, as the dialog table hands them to dialogs.
    std::function<void()> ShowList() {
        return [this] { Main().ShowListByData(); };
    }
    std::function<void()> ShowTree() {
        return [this] { Main().LoadShowTree(); };
    }
    std::function<void(int)> ShowRow() {
        return [this](int channel) { Main().ReShowGrid(channel); };
    }
    QString SettingsFile() const { return QString::fromStdString((dir / "user.ini").string()); }

    QAction* Action(const char* name) {
        for (auto* a : Main().menuBar()->findChildren<QAction*>(name)) return a;
        for (auto* a : Main().findChildren<QAction*>(name)) return a;
        return nullptr;
    }

    TempDir dir;
    Workspace ws;
    ScriptedPrompt prompt;
    std::unique_ptr<MainWindow> main;
};

// Runs `answer` on the next modal widget that appears (within a few seconds,
// and only while `within`, when given, lives).
inline void WhenModal(std::function<void(QWidget*)> answer, QWidget* skip = nullptr,
                      QObject* within = nullptr) {
    auto* timer = new QTimer(within);
    auto start = std::chrono::steady_clock::now();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
        bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(10);
        if ((w && w != skip) || late) {
            timer->stop();
            timer->deleteLater();
            if (w && w != skip) answer(w);
        }
    });
    timer->start(10);
}

}  // namespace tevra::testing
