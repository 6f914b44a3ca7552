// What a screen reader finds in every window, in both languages: a name on
// every control the focus can reach, accelerators used once per window;
// and where a restored window may lie on its screen.
#include "ui/main/accessibility.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

#include "case_names.h"
#include "core/app/language.h"
#include "every_window.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/scan_dialog.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

// "window: control (class) has no name" for each nameless focusable
// control or toolbar button, and the same for a name that is still a text
// number.
QStringList NamelessControls(QWidget* window) {
    static const QRegularExpression number(R"(^\d+$)");
    QStringList faults;
    for (auto* w : window->findChildren<QWidget*>()) {
        const bool toolButton =
            qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget());
        if (!((w->focusPolicy() & Qt::TabFocus) || toolButton) || w->window() != window ||
            !w->isVisibleTo(window))
            continue;
        const QString name = w->accessibleName();
        if (name.isEmpty() || number.match(name).hasMatch())
            faults << QString("%1: %2 (%3) named '%4'")
                          .arg(window->objectName(), w->objectName(), w->metaObject()->className(),
                               name);
    }
    return faults;
}

// Accelerator letters used twice among the captions that carry them: the
// visible buttons, group boxes, labels with a buddy and tabs of a window.
QStringList DuplicateAccelerators(QWidget* window) {
    std::map<QChar, QString> seen;
    QStringList faults;
    auto note = [&](const QString& caption) {
        const QChar key = AcceleratorOf(caption);
        if (key.isNull()) return;
        auto [it, fresh] = seen.emplace(key, caption);
        if (!fresh)
            faults << QString("%1: '%2' and '%3'").arg(window->objectName(), it->second, caption);
    };
    for (auto* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) note(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) note(g->title());
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) note(l->text());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) note(t->tabText(i));
    }
    return faults;
}

// The menu bar's titles and each menu's items are two separate sets.
QStringList DuplicateMenuAccelerators(QMenuBar* bar) {
    QStringList faults;
    auto check = [&faults](const QList<QAction*>& actions, const QString& where) {
        std::map<QChar, QString> seen;
        for (auto* a : actions) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QChar key = AcceleratorOf(a->text());
            if (key.isNull()) continue;
            auto [it, fresh] = seen.emplace(key, a->text());
            if (!fresh) faults << QString("%1: '%2' and '%3'").arg(where, it->second, a->text());
        }
    };
    check(bar->actions(), "menu bar");
    for (auto* a : bar->actions())
        if (a->menu()) check(a->menu()->actions(), a->menu()->objectName());
    return faults;
}

QStringList Faults(QWidget* window) {
    return NamelessControls(window) + DuplicateAccelerators(window);
}

class EveryWindow : public ::testing::TestWithParam<int> {};

TEST_P(EveryWindow, HasANameOnEveryControlAndEachAcceleratorOnce) {
    UiRig rig({.features = {1, 1, 1}, .factory = true});
    rig.ws.state.LanguageIndex = GetParam();
    rig.ws.state.LanguageFile = LanguageFileFor(GetParam());
    const auto faults =
        CheckEveryWindow(rig, Faults) + DuplicateMenuAccelerators(rig.Main().menuBar());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryWindow, ::testing::Values(1, 2),
                         CaseNames(LanguageFileFor));

TEST(AccessibleNames, FollowTheLanguage) {
    UiRig rig;
    auto& main = rig.Main();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    auto* list = main.channelList();
    auto* tree = main.findChild<QTreeWidget*>("tvTreeView");
    EXPECT_EQ(list->accessibleName(), "Channel list");
    EXPECT_EQ(tree->accessibleName(), "Sections");
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    main.Form_ReLoad();
    EXPECT_EQ(list->accessibleName(), QString::fromUtf8("信道列表"));
    EXPECT_EQ(tree->accessibleName(), QString::fromUtf8("配置项目"));
}

// The cells are read with their row label and column; the two-line
// headers are read as one line.
TEST(AccessibleNames, ChannelCellsCarryTheirRowLabelAndColumn) {
    UiRig rig;
    auto* list = rig.Main().channelList();
    auto description = [list](int row, int col) {
        return list->item(row - 1, col - 1)->data(Qt::AccessibleDescriptionRole).toString();
    };
    const QString rx = list->TextMatrix(0, 1);
    EXPECT_EQ(description(6, 1), "5, " + rx);
    EXPECT_EQ(description(201, 1), "PA, " + rx);
    EXPECT_EQ(description(203, 1), "VFO, " + rx);
    ASSERT_TRUE(list->TextMatrix(0, 8).contains('\n'));
    // Grid column 8 is table column 6: the hidden column is not in the table.
    const QString spoken = list->horizontalHeaderItem(6)->data(Qt::AccessibleTextRole).toString();
    EXPECT_FALSE(spoken.contains('\n'));
    EXPECT_EQ(spoken, list->TextMatrix(0, 8).replace("\r\n", " "));
}

TEST(SpokenCaption, DropsMarksDotsColonsAndLineBreaks) {
    // clang-format off
    const std::pair<QString, QString> cases[] = {
        {"&Open...",                      "Open"},
        {QString::fromUtf8("打开(&O)..."), QString::fromUtf8("打开")},
        {"Receive frequency:",            "Receive frequency"},
        {"CTCSS/DCS\r\nDecode",           "CTCSS/DCS Decode"},
        {"Tom && Jerry",                  "Tom & Jerry"},
    };
    // clang-format on
    for (const auto& [text, spoken] : cases)
        EXPECT_EQ(SpokenCaption(text), spoken) << text.toStdString();
}

TEST(AcceleratorOf, IsTheMarkedLetterInUpperCase) {
    EXPECT_EQ(AcceleratorOf("E&xit"), QChar('X'));
    EXPECT_EQ(AcceleratorOf(QString::fromUtf8("保存(&s)")), QChar('S'));
    EXPECT_TRUE(AcceleratorOf("Tom && Jerry").isNull());
    EXPECT_TRUE(AcceleratorOf("Plain").isNull());
}

// A dialog taller and wider than the screen (here by a large font, as at
// 200 %) scrolls; OK and Cancel stay on the screen below the scroll area.
TEST(LargeDialogs, ScrollWithOkAndCancelOnTheScreen) {
    UiRig rig({.features = {1, 1, 1}});
    DtmfDialog dialog(rig.ws, rig.prompt, &rig.Main());
    QFont big = dialog.font();
    big.setPointSize(40);
    for (auto* w : dialog.findChildren<QWidget*>()) w->setFont(big);
    dialog.setFont(big);
    const QRect screen = dialog.screen()->availableGeometry();
    ASSERT_GT(dialog.sizeHint().height(), screen.height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_NE(dialog.findChild<QScrollArea*>("a11yScroll"), nullptr);
    EXPECT_LE(dialog.height(), screen.height());
    EXPECT_LE(dialog.width(), screen.width());
    for (const char* name : {"CommandOK", "CommandCancel"}) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        const QRect place =
            button->geometry().translated(button->parentWidget()->mapTo(&dialog, QPoint(0, 0)));
        EXPECT_TRUE(dialog.rect().contains(place))
            << name << " " << place.x() << "," << place.y() << " " << place.width() << "x"
            << place.height() << " in " << dialog.width() << "x" << dialog.height();
    }
    // The fields are still there, inside the scroll area.
    EXPECT_TRUE(dialog.findChild<QScrollArea*>("a11yScroll")
                    ->widget()
                    ->isAncestorOf(dialog.findChildren<QLineEdit*>().front()));
}

// A dialog that fits is left as it is.
TEST(LargeDialogs, ADialogThatFitsDoesNotScroll) {
    UiRig rig;
    ScanDialog dialog(rig.ws, &rig.Main());
    ASSERT_LT(dialog.sizeHint().height(), dialog.screen()->availableGeometry().height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.findChild<QScrollArea*>("a11yScroll"), nullptr);
}

struct ClampCase {
    QRect window;
    QRect screen;
    QRect placed;
};

TEST(ClampToScreen, KeepsTheWindowOnTheScreenItOpensOn) {
    // clang-format off
    const ClampCase cases[] = {
        // fits: unchanged
        {{30, 20, 640, 480},     {0, 0, 1400, 1000},    {30, 20, 640, 480}},
        // saved at 200 % on a 1400x1000 screen
        {{0, 0, 2800, 1962},     {0, 0, 1400, 1000},    {0, 0, 1400, 1000}},
        // hanging over the right and bottom edges: moved back
        {{1000, 800, 640, 480},  {0, 0, 1400, 1000},    {760, 520, 640, 480}},
        // a second screen to the right
        {{1300, -50, 900, 700},  {1400, 0, 1920, 1080}, {1400, 0, 900, 700}},
        // both too large and off to the left
        {{-300, 10, 3000, 400},  {1400, 0, 1920, 1080}, {1400, 10, 1920, 400}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(ClampToScreen(c.window, c.screen), c.placed);
}

}  // namespace
}  // namespace tevra::testing
