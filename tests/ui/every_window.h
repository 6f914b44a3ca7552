#pragma once
// Every window the program opens, reached through its menus: the dialogs of
// the registry, the small ones the main window opens itself and the windows
// it shows beside itself.
#include <QApplication>
#include <QStringList>
#include <functional>

#include "main_window_rig.h"

namespace tevra::testing {

// Shows the main window of a rig with every feature and factory mode, then
// runs `check` on it and on each dialog in turn; returns what the checks
// found, each fault prefixed with the menu item that opened its window.
inline QStringList CheckEveryWindow(UiRig& rig, const std::function<QStringList(QWidget*)>& check) {
    static const char* const kDialogItems[] = {
        "mnuEditCH",    "MnuViewSetMode", "MnuViewDTMF",   "MnuView2Tone",   "MnuView5Tone",
        "MnuViewScan",  "MnuViewAlert",   "MnuCommBook",   "mnuTestData",    "MnuHelpAutoTest",
        "mnuFilePrint", "MnuModelInfo",   "MnuSetCom",     "MnuSetLanguage", "MnuProPassWord",
        "MnuHelpAbout", "MnuProFleet",    "MnuProHistory", "MnuProCheck",    "MnuProFindCable",
    };
    auto& main = rig.Main();
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return {"main window not shown"};
    QStringList faults = check(&main);
    for (const char* item : kDialogItems) {
        bool seen = false;
        // A window that turns out modeless must not leave the wait to catch
        // the next item's dialog.
        QObject itemWait;
        WhenModal(
            [&](QWidget* dialog) {
                seen = true;
                for (const auto& fault : check(dialog)) faults << QString(item) + ": " + fault;
                dialog->close();
            },
            nullptr, &itemWait);
        const auto before = QApplication::topLevelWidgets();
        rig.Action(item)->trigger();
        // A window shown beside the main window is modeless: the new one.
        for (auto* window : QApplication::topLevelWidgets()) {
            if (seen || before.contains(window) || !window->isVisible()) continue;
            seen = true;
            for (const auto& fault : check(window)) faults << QString(item) + ": " + fault;
            window->close();
        }
        if (!seen) faults << QString(item) + ": no window";
    }
    return faults;
}

}  // namespace tevra::testing
