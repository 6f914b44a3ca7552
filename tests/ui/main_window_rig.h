#pragma once
// A main window on a fresh program folder: the shipped language files, a
// settings file, feature flags and factory mode as a test wants them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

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

// Runs `answer` on the next modal widget that appears (only while `within`,
// when given, lives, and only in the test that asked). A modal that never
// appears, or one the answer leaves open, fails the test within a few seconds
// and is closed: a modal left waiting would otherwise hold the test until
// ctest's time-out.
inline int& ModalWaiters() {
    static int waiting = 0;
    return waiting;
}

inline void CloseLeftModal(QWidget* w, const std::string& why) {
    ADD_FAILURE() << why << ": " << w->metaObject()->className() << " \""
                  << w->objectName().toStdString() << "\" (\"" << w->windowTitle().toStdString()
                  << "\")";
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

inline void WhenModal(std::function<void(QWidget*)> answer, QWidget* skip = nullptr,
                      QObject* within = nullptr) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kLimit = std::chrono::seconds(5);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto* timer = new QTimer(within);
    ++ModalWaiters();
    auto waiting = std::make_shared<bool>(true);
    auto stopWaiting = [waiting] {
        if (*waiting) --ModalWaiters();
        *waiting = false;
    };
    QObject::connect(timer, &QObject::destroyed, stopWaiting);
    auto start = Clock::now();
    bool hasAnswered = false;
    QPointer<QWidget> answered;
    QObject::connect(timer, &QTimer::timeout, [=]() mutable {
        auto done = [timer, stopWaiting] {
            stopWaiting();
            timer->stop();
            timer->deleteLater();
        };
        if (::testing::UnitTest::GetInstance()->current_test_info() != test) return done();
        QWidget* w = QApplication::activeModalWidget();
        if (hasAnswered) {
            // Closed, or another wait armed by the answer takes it from here.
            if (!answered || ModalWaiters() > 1 || w != answered) return done();
            if (Clock::now() - start > kLimit) {
                CloseLeftModal(answered, "the answer left this modal window open");
                done();
            }
            return;
        }
        if (w && w != skip) {
            hasAnswered = true;
            answered = w;
            start = Clock::now();
            answer(w);
            return;
        }
        if (Clock::now() - start > kLimit) {
            ADD_FAILURE() << "no modal window appeared within 5 s";
            done();
        }
    });
    timer->start(10);
}

}  // namespace tevra::testing
