// The program driven by keys alone: the desktop's file keys, moving between
// the tree and the list, a channel edited and undone, a function option
// reached and changed, and Tab following each dialog's layout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

#include "main_window_rig.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

void ShowActive(MainWindow& main) {
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
}

TEST(KeyboardOnly, FileCommandsHaveTheDesktopKeys) {
    UiRig rig;
    // clang-format off
    const std::pair<const char*, const char*> keys[] = {
        {"mnuFileNew",    "Ctrl+N"},
        {"mnuFileOpen",   "Ctrl+O"},
        {"mnuFileSave",   "Ctrl+S"},
        {"mnuFileSaveAs", "Ctrl+Shift+S"},
        {"mnuFilePrint",  "Ctrl+P"},
        {"mnuFileExit",   "Ctrl+Q"},
    };
    // clang-format on
    for (const auto& [item, key] : keys)
        EXPECT_EQ(rig.Action(item)->shortcut().toString(QKeySequence::PortableText), key) << item;
}

TEST(KeyboardOnly, CtrlSSavesFromTheList) {
    UiRig rig;
    auto& main = rig.Main();
    const QString path = QString::fromStdString((rig.dir / "keys.dat").string());
    main.SetFileChooser([&](bool save, const QString&) { return save ? path : QString(); });
    ShowActive(main);
    ASSERT_EQ(Focused(), main.channelList());
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(rig.dir / "keys.dat"));
}

// F6 and Tab move between the tree and the list, both ways; Tab never
// stays in the list.
TEST(KeyboardOnly, F6AndTabMoveBetweenTreeAndList) {
    UiRig rig;
    auto& main = rig.Main();
    ShowActive(main);
    auto* tree = main.findChild<QTreeWidget*>("tvTreeView");
    auto* list = main.channelList();
    ASSERT_EQ(Focused(), list);
    Press(Qt::Key_F6);
    EXPECT_EQ(Focused(), tree);
    Press(Qt::Key_F6);
    EXPECT_EQ(Focused(), list);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), tree);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), list);
}

// Shift+F10 opens the list's menu at the current cell.
TEST(KeyboardOnly, ShiftF10OpensTheListMenu) {
    UiRig rig;
    auto& main = rig.Main();
    ShowActive(main);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* menu = QApplication::activePopupWidget()) {
            shown = menu->objectName();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    Press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(shown, "GridMenu");
}

TEST(KeyboardOnly, OpeningAFileGivesTheListTheFocus) {
    UiRig rig;
    auto& main = rig.Main();
    const QString path = QString::fromStdString((rig.dir / "kept.dat").string());
    main.SetFileChooser([&](bool, const QString&) { return path; });
    ShowActive(main);
    rig.Action("mnuFileSaveAs")->trigger();
    ASSERT_TRUE(std::filesystem::exists(rig.dir / "kept.dat"));
    main.findChild<QTreeWidget*>("tvTreeView")->setFocus();
    Press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Focused(), main.channelList());
}

// Channel number 5 (row label 4): down to it, Enter, a frequency typed,
// Ctrl+Enter for OK, Ctrl+Z.
TEST(KeyboardOnly, AChannelIsEditedFromTheListAndUndone) {
    UiRig rig;
    auto& main = rig.Main();
    ShowActive(main);
    auto* list = main.channelList();
    ASSERT_EQ(Focused(), list);
    ASSERT_EQ(list->Row(), 1);
    for (int i = 0; i < 4; ++i) Press(Qt::Key_Down);
    ASSERT_EQ(list->Row(), 5);
    QString focusedInEditor;
    WhenModal([&](QWidget* dialog) {
        focusedInEditor = dialog->focusWidget()->objectName();
        QTest::keyClicks(dialog->focusWidget(), "145.50000");
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    });
    Press(Qt::Key_Return);
    EXPECT_EQ(focusedInEditor, "Text1_0");
    EXPECT_EQ(list->TextMatrix(5, 1), "145.50000");
    ShowActive(main);  // the offscreen platform does not give it back by itself
    ASSERT_EQ(Focused(), list);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list->TextMatrix(5, 1), "");
}

// The function options from the tree: F6, down to the node, Enter; Tab
// goes down the left column of the dialog, then down the right one.
TEST(KeyboardOnly, AFunctionOptionIsReachedAndChanged) {
    UiRig rig;
    auto& main = rig.Main();
    ShowActive(main);
    const int16_t before = rig.ws.working.radio.Option.Selector1;
    Press(Qt::Key_F6);
    Press(Qt::Key_Down);  // "CH"
    Press(Qt::Key_Down);  // the function options
    QStringList order;
    WhenModal([&](QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        QWidget* start = dialog->focusWidget();
        for (QWidget* w = start; w && order.size() < 40;) {
            order << w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
            w = dialog->focusWidget();
            if (w == start) break;
        }
        // On to the second selector, one entry down, OK.
        for (int i = 0;
             i < 40 && dialog->focusWidget() && dialog->focusWidget()->objectName() != "Combo1_1";
             ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        if (!dialog->focusWidget()) return;
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    });
    Press(Qt::Key_Return);
    const QStringList expected = {
        "Combo1_0", "Combo1_1",  "Combo1_2",  "Combo1_3",  "Combo1_5",  "Combo1_8",     "Combo1_9",
        "Check1_3", "Combo1_10", "Combo1_11", "Combo1_12", "Combo1_14", "Combo1_16",    "Combo1_17",
        "Check1_1", "Check1_2",  "Check1_5",  "Text1_0",   "Text1_1",   "Text1_2",      "Text1_3",
        "Text1_4",  "Text1_5",   "Text1_6",   "Check2",    "CommandOK", "CommandCancel"};
    EXPECT_EQ(order.mid(0, expected.size()), expected);
    EXPECT_EQ(rig.ws.working.radio.Option.Selector1, before + 1);
}

}  // namespace
}  // namespace tevra::testing
