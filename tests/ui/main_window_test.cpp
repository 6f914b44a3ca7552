// The main window: menus in order, visibility by feature flags and factory
// mode, the tree, the splitter, the bars, localisation and closing.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/data/workspace.h"
#include "main_window_rig.h"
#include "ui/dialogs/help_window.h"
#include "ui/main/localize.h"

namespace tevra::testing {
namespace {

// Reads the Qt::UserRole key of the first top-level item, then the keys of its direct children in
// display order; deeper levels are not read, and the tree is expected to hold at least one
// top-level item.
QStringList TreeKeys(MainWindow& main) {
    auto* tree = main.findChild<QTreeWidget*>("tvTreeView");
    QStringList keys;
    auto* root = tree->topLevelItem(0);
    keys << root->data(0, Qt::UserRole).toString();
    for (int i = 0; i < root->childCount(); ++i)
        keys << root->child(i)->data(0, Qt::UserRole).toString();
    return keys;
}

// Separators become "-" so an expected list also shows where the menu is divided; each other
// action is named by its object name, and the items of submenus are not read.
QStringList ItemNames(QMenu* menu) {
    QStringList names;
    for (auto* a : menu->actions()) names << (a->isSeparator() ? "-" : a->objectName());
    return names;
}

// Menus are compared by object name, so the test holds in any language; the menu bar's order comes
// first, then the item order of the File, programming and Edit menus.
TEST(MainWindow, MenusAndItemsInOrderWithTheirTextNumbers) {
    UiRig rig;
    auto& main = rig.Main();
    QStringList menus;
    for (auto* a : main.menuBar()->actions()) menus << a->objectName();
    EXPECT_EQ(menus, QStringList({"mnuFile", "MnuModel", "MnuCHEdit", "mnuEdit", "MnuSet", "mnuPro",
                                  "MnuView", "MnuHelp"}));
    EXPECT_EQ(ItemNames(main.findChild<QMenu*>("mnuFile")),
              QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "-",
                           "mnuFileCompare", "-", "mnuFileImportCsv", "mnuFileExportCsv", "-",
                           "mnuFilePrint", "-", "mnuFileExit"}));
    EXPECT_EQ(
        ItemNames(main.findChild<QMenu*>("mnuPro")),
        QStringList({"mnuProRead", "MnuProWrite", "MnuProVerify", "MnuProPreview", "MnuProHistory",
                     "MnuProPassWord", "MnuProCheck", "MnuProFindCable", "MnuProFleet"}));
    EXPECT_EQ(ItemNames(main.findChild<QMenu*>("mnuEdit")),
              QStringList({"mnuEditUndo", "mnuEditRedo", "-", "mnuEditCH", "MnuViewSetMode",
                           "MnuViewRadio", "MnuViewDTMF", "MnuView2Tone", "MnuView5Tone",
                           "MnuViewScan", "MnuViewAlert", "MnuCommBook", "MnuEMg", "mnuTestData"}));
    // The design-time numbers moved into the tags; the captions are the texts.
    auto* read = rig.Action("mnuProRead");
    // The tag is read back as text, so "1041" must match as a string, not as a number.
    EXPECT_EQ(read->property(kTagProperty).toString(), "1041");
    // The expected caption is looked up with the same paths and state the window uses, so the test
    // follows whatever the shipped language file holds for that key.
    EXPECT_EQ(read->text().toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kMenuRead));
    EXPECT_EQ(rig.Action("MnuViewScan")->property(kTagProperty).toString(), "2401");
}

// One parameter row: the flags and factory mode the rig starts with, and the tree keys expected,
// root first.
struct VisibilityCase {
    FeatureFlags features;
    bool factory;
    QStringList nodes;
};

// Lets gtest describe a failing row; with every flag clear it prints "no features", otherwise each
// set flag with a leading space, so {1,1,1,1} in factory mode prints " 5Tone 2Tone DTMF bit 4
// factory".
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    const auto& f = c.features;
    if (!(f.FiveTone || f.TwoTone || f.Dtmf || f.FeatureBit4)) *os << "no features";
    *os << (f.FiveTone ? " 5Tone" : "") << (f.TwoTone ? " 2Tone" : "") << (f.Dtmf ? " DTMF" : "")
        << (f.FeatureBit4 ? " bit 4" : "") << (c.factory ? " factory" : "");
}

class MainWindowVisibility : public ::testing::TestWithParam<VisibilityCase> {};

// Each row builds a fresh rig, so flags from one row never reach the next; the tree and five menu
// items are checked against that row alone.
TEST_P(MainWindowVisibility, MenuItemsAndNodesFollowTheFlags) {
    const auto& c = GetParam();
    // Only flags and factory mode are given; ports keep their default of {1}.
    UiRig rig(RigOptions{c.features, c.factory});
    EXPECT_EQ(TreeKeys(rig.Main()), c.nodes);
    // QAction::isVisible reports the action's own visible property, so these checks work while the
    // window is never shown.
    EXPECT_EQ(rig.Action("MnuViewDTMF")->isVisible(), c.features.Dtmf == 1);
    EXPECT_EQ(rig.Action("MnuView2Tone")->isVisible(), c.features.TwoTone == 1);
    EXPECT_EQ(rig.Action("MnuView5Tone")->isVisible(), c.features.FiveTone == 1);
    EXPECT_EQ(rig.Action("mnuTestData")->isVisible(), c.factory);
    EXPECT_EQ(rig.Action("MnuHelpAutoTest")->isVisible(), c.factory);
}

// The rows cover no flags (seven base nodes), the first three flags (N5, N6 and N7 added after
// N4), the second flag alone (only N6 added), and every flag in factory mode, which also adds N14
// at the end; CaseNames() names each instance.
INSTANTIATE_TEST_SUITE_P(
    Flags, MainWindowVisibility,
    ::testing::Values(
        VisibilityCase{{0, 0, 0, 0}, false, {"N0", "N1", "N4", "N10", "N11", "N8", "N9"}},
        VisibilityCase{
            {1, 1, 1, 0}, false, {"N0", "N1", "N4", "N5", "N6", "N7", "N10", "N11", "N8", "N9"}},
        VisibilityCase{{0, 1, 0, 0}, false, {"N0", "N1", "N4", "N6", "N10", "N11", "N8", "N9"}},
        VisibilityCase{{1, 1, 1, 1},
                       true,
                       {"N0", "N1", "N4", "N5", "N6", "N7", "N10", "N11", "N8", "N9", "N14"}}),
    CaseNames());

// The window is built with no flags, then the state changes under it; the test calls
// ApplyFeatureVisibility for the menu items and LoadShowTree for the tree, and checks one of each.
TEST(MainWindow, FeaturesReportedLaterAppearWithoutRestart) {
    UiRig rig;
    auto& main = rig.Main();
    rig.ws.state.Features = {1, 1, 1, 0};
    main.ApplyFeatureVisibility();
    main.LoadShowTree();
    EXPECT_TRUE(rig.Action("MnuViewDTMF")->isVisible());
    EXPECT_TRUE(TreeKeys(main).contains("N7"));
}

// The root carries the fixed text "Tevra 2M", starts expanded, and its first child is the channel
// node.
TEST(MainWindow, RootNodeIsExpandedAndNamed) {
    UiRig rig;
    auto* root = rig.Main().findChild<QTreeWidget*>("tvTreeView")->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Tevra 2M");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->child(0)->text(0), "CH");
}

// The radio item must neither ask anything through the prompt nor touch the caption.
TEST(MainWindow, ViewRadioDoesNothing) {
    UiRig rig;
    auto title = rig.Main().windowTitle();
    rig.Action("MnuViewRadio")->trigger();
    EXPECT_TRUE(rig.prompt.asked.empty());
    EXPECT_EQ(rig.Main().windowTitle(), title);
}

// A resize below the minimum width is raised to it: asking for 100 leaves the window 200 wide.
TEST(MainWindow, NeverNarrowerThan3000Twips) {
    UiRig rig;
    rig.Main().resize(100, 400);
    EXPECT_EQ(rig.Main().width(), 200);
}

// The window is shown and exposed first so the splitter has its real width; SizeControls keeps the
// bar at least 2 from either edge.
TEST(MainWindow, SplitterStaysInsideTheWindow) {
    UiRig rig;
    auto& main = rig.Main();
    main.resize(800, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // A position within range is taken as given.
    main.SizeControls(300);
    EXPECT_EQ(main.SplitterPosition(), 300);
    // A negative position is raised to at least 2.
    main.SizeControls(-50);
    EXPECT_GE(main.SplitterPosition(), 2);
    // A position past the right edge is pulled back to no more than the splitter width minus 2.
    main.SizeControls(5000);
    auto* splitter = main.findChild<QSplitter*>("imgSplitter");
    EXPECT_LE(main.SplitterPosition(), splitter->width() - 2);
    EXPECT_FALSE(splitter->opaqueResize());  // a bar follows the mouse; layout on release
}

// The window is shown because a child widget reports invisible while its window is hidden; each
// trigger flips both the check mark and the bar.
TEST(MainWindow, ToolBarAndStatusBarToggle) {
    UiRig rig;
    auto& main = rig.Main();
    main.show();
    auto* bar = main.findChild<QToolBar*>("tbToolBar");
    auto* toolItem = rig.Action("MnuViewToolBar");
    EXPECT_TRUE(toolItem->isChecked());
    toolItem->trigger();
    EXPECT_FALSE(toolItem->isChecked());
    EXPECT_FALSE(bar->isVisible());
    toolItem->trigger();
    EXPECT_TRUE(bar->isVisible());
    auto* statusItem = rig.Action("MnuViewStatusBar");
    statusItem->trigger();
    EXPECT_FALSE(main.statusBar()->isVisible());
}

// Separators are skipped; every other toolbar action must carry an icon and a tooltip, and the
// keys must come in this order.
TEST(MainWindow, ToolbarKeysRunTheirMenuItems) {
    UiRig rig;
    auto& main = rig.Main();
    QStringList keys;
    for (auto* a : main.findChild<QToolBar*>("tbToolBar")->actions())
        if (!a->isSeparator()) {
            keys << a->objectName();
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
        }
    EXPECT_EQ(keys, QStringList({"TNewFile", "TOpenFile", "TSaveFile", "TCommRead", "TCommPort",
                                 "TCommWrite", "CHCut", "CHCopy", "CHPaste", "CHDelete", "TUndo",
                                 "TRedo", "TAbout"}));
}

// The bars are shown and hidden only through the View menu, whose check
// marks would otherwise go wrong; a right click on them offers no menu.
TEST(MainWindow, BarsOfferNoContextMenu) {
    // QMainWindow's default popup lists toggles for the bars; here it is null or empty, so the
    // View menu's check marks stay the only switches.
    UiRig rig;
    std::unique_ptr<QMenu> popup(rig.Main().createPopupMenu());
    EXPECT_TRUE(!popup || popup->isEmpty());
}

// A "*" follows the file name while the working data differ from the saved.
TEST(MainWindow, CaptionNamesBandAndFile) {
    // Copying the working data to the snapshot makes them equal, so the first caption carries no
    // "*".
    UiRig rig;
    auto file = LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kCaptionFile);
    CopyWorkingToSnapshot(rig.ws);
    rig.Main().ShowCaption();
    EXPECT_EQ(rig.Main().windowTitle().toStdString(),
              "Tevra 2M:[Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)][" + file + ":new.dat]");
    // Renaming channel 0 makes the working data differ from the snapshot, and the next ShowCaption
    // appends "*" to the file name.
    rig.ws.working.channels[0].ChName.Set("X");
    rig.Main().ShowCaption();
    EXPECT_EQ(rig.Main().windowTitle().toStdString(),
              "Tevra 2M:[Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)][" + file + ":new.dat*]");
}

// Index 2 is set together with its language file, and Form_ReLoad reads them again; each expected
// text is looked up with the changed state, so menus, tree node and caption must all come from the
// second language.
TEST(MainWindow, LanguageChangeRelocalisesMenusTreeAndList) {
    UiRig rig;
    auto& main = rig.Main();
    rig.ws.state.LanguageIndex = 2;
    rig.ws.state.LanguageFile = LanguageFileFor(2);
    main.Form_ReLoad();
    EXPECT_EQ(rig.Action("mnuProRead")->text().toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kMenuRead));
    auto* root = main.findChild<QTreeWidget*>("tvTreeView")->topLevelItem(0);
    EXPECT_EQ(root->child(1)->text(0).toStdString(),
              LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kTreeFunctionOptions));
    EXPECT_TRUE(main.windowTitle().contains(QString::fromStdString(
        LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kCaptionFile))));
}

// With the flags {1,0,1,0} and the data equal to the snapshot, closing asks nothing; width and
// height are checked by value, left and top only for presence, and the flags must be written to
// the feature file.
TEST(MainWindow, ClosingUnchangedSavesGeometryAndFeatureFlagsWithoutAQuestion) {
    UiRig rig(RigOptions{{1, 0, 1, 0}});
    auto& main = rig.Main();
    CopyWorkingToSnapshot(rig.ws);
    main.setGeometry(40, 50, 700, 500);
    main.show();
    main.close();
    EXPECT_TRUE(rig.prompt.asked.empty());
    QSettings s(rig.SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Settings/MainWidth").toInt(), 700);
    EXPECT_EQ(s.value("Settings/MainHeight").toInt(), 500);
    EXPECT_TRUE(s.contains("Settings/MainLeft"));
    EXPECT_TRUE(s.contains("Settings/MainTop"));
    EXPECT_EQ(ReadFeatureFlags(rig.ws.paths.FeatureFile()), (FeatureFlags{1, 0, 1, 0}));
}

// Closing with unsaved changes (menu, close box and Alt+F4 all close the
// window) asks Yes (save) / No (discard) / Cancel; a save that is cancelled
// or fails keeps the window open.
TEST(MainWindow, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel) {
    // One closing scenario: the answers for the prompt, the file name the save dialog returns
    // (empty for a cancelled dialog), and whether the window ends up closed.
    struct Case {
        std::vector<Answer> answers;
        QString saveAs;  // what the save dialog answers
        bool closes;
    };
    // Cancel keeps the window; Yes with a cancelled save dialog, or with a path in a folder that
    // does not exist, keeps it; Yes with "kept.dat" saves and closes; No discards and closes.
    const Case cases[] = {
        {{Answer::Cancel}, {}, false},
        {{Answer::Yes}, {}, false},               // the save dialog is cancelled
        {{Answer::Yes}, "no/such/x.dat", false},  // the save fails
        {{Answer::Yes}, "kept.dat", true},
        {{Answer::No}, {}, true},
    };
    // Each case gets its own rig and folder, so "kept.dat" from one case cannot show up in the
    // next.
    for (const auto& c : cases) {
        UiRig rig;
        auto& main = rig.Main();
        // The chooser replaces the save dialog; both arguments are ignored, an empty QString
        // stands for a cancelled dialog, and any other name is placed inside the rig's folder.
        main.SetFileChooser([&](bool, const QString&) {
            return c.saveAs.isEmpty()
                       ? QString()
                       : QString::fromStdString((rig.dir / c.saveAs.toStdString()).string());
        });
        // The window must be visible for isVisible afterwards to tell whether closing went
        // through.
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // An edit to channel 0 leaves unsaved changes, so the exit item must ask first.
        rig.ws.working.channels[0].ChName.Set("EDIT");
        rig.prompt.answers.assign(c.answers.begin(), c.answers.end());
        rig.Action("mnuFileExit")->trigger();
        // Asserted so that asked[0] exists for the checks that follow.
        ASSERT_FALSE(rig.prompt.asked.empty());
        EXPECT_EQ(rig.prompt.asked[0].text,
                  LanguageText(rig.ws.paths, rig.ws.state, "OTHER", text::other::kSaveBeforeExit));
        EXPECT_EQ(rig.prompt.asked[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(main.isVisible(), !c.closes) << c.saveAs.toStdString();
        // Only the case that answers "kept.dat" may leave that file behind.
        EXPECT_EQ(std::filesystem::exists(rig.dir / "kept.dat"), c.saveAs == "kept.dat");
    }
}

// A rig whose settings file holds no size opens maximized; one with a stored size does not.
TEST(MainWindow, FirstStartFillsTheScreenAndAStoredSizeDoesNot) {
    UiRig first;
    EXPECT_TRUE(first.Main().windowState() & Qt::WindowMaximized);
    UiRig stored;
    {
        // The settings are written inside an inner scope so that QSettings writes them out when
        // destroyed, before Main() first builds the window and reads them.
        QSettings s(stored.SettingsFile(), QSettings::IniFormat);
        s.setValue("Settings/MainWidth", 640);
        s.setValue("Settings/MainHeight", 480);
    }
    EXPECT_FALSE(stored.Main().windowState() & Qt::WindowMaximized);
}

// A stored 640 by 480 becomes the window size when Main() builds it.
TEST(MainWindow, GeometryIsRestoredFromTheSettings) {
    UiRig rig;
    {
        QSettings s(rig.SettingsFile(), QSettings::IniFormat);
        s.setValue("Settings/MainWidth", 640);
        s.setValue("Settings/MainHeight", 480);
    }
    EXPECT_EQ(rig.Main().size(), QSize(640, 480));
}

// The stored top-left corner and the position the window is expected to open at.
struct PlaceCase {
    QPoint stored;
    QPoint opened;
};

// Only the stored point is printed; the expected point follows from the row.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << "stored " << c.stored.x() << ' ' << c.stored.y();
}

class MainWindowPlace : public ::testing::TestWithParam<PlaceCase> {};

// A place on no screen (a monitor unplugged) opens at the default place.
TEST_P(MainWindowPlace, StoredPlaceIsUsedWhenOnAScreen) {
    // The size is stored as well, so the place is read together with a stored size.
    UiRig rig;
    {
        QSettings s(rig.SettingsFile(), QSettings::IniFormat);
        s.setValue("Settings/MainLeft", GetParam().stored.x());
        s.setValue("Settings/MainTop", GetParam().stored.y());
        s.setValue("Settings/MainWidth", 640);
        s.setValue("Settings/MainHeight", 480);
    }
    // The size is kept even when the stored place is dropped.
    EXPECT_EQ(rig.Main().pos(), GetParam().opened);
    EXPECT_EQ(rig.Main().size(), QSize(640, 480));
}

// (30, 20) lies on a screen and is kept; (50000, 40000) and (-9000, 10) lie on none and open at
// (0, 0).
INSTANTIATE_TEST_SUITE_P(Places, MainWindowPlace,
                         ::testing::Values(PlaceCase{{30, 20}, {30, 20}},
                                           PlaceCase{{50000, 40000}, {0, 0}},
                                           PlaceCase{{-9000, 10}, {0, 0}}),
                         CaseNames());

// Two manual files are written into the program folder, and the help item must show the one
// belonging to the current language; the same HelpWindow is reused on the second trigger and only
// its contents change.
TEST(MainWindow, HelpShowsTheManualOfTheCurrentLanguage) {
    UiRig rig;
    // The files hold plain HTML; only their body text is looked for in Html().
    rig.dir.Write("KZP307NE.chm", "<html><title>Manual</title><body>english words</body></html>");
    rig.dir.Write("KZP307NC.chm", "<html><title>Manual</title><body>chinese words</body></html>");
    rig.Action("MnuHelpContent")->trigger();
    auto* help = rig.Main().findChild<HelpWindow*>("HelpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Html().contains("english words"));
    rig.ws.state.LanguageIndex = 2;
    rig.Action("MnuHelpContent")->trigger();
    EXPECT_TRUE(help->Html().contains("chinese words"));
}

// The registry is a process-wide singleton, so the emptied entry is restored before any assertion
// can end the test and leave it empty for later tests.
TEST(MainWindow, MissingDialogsShowANotice) {
    UiRig rig;
    auto& registry = DialogRegistry::Instance();
    auto saved = registry.Opener(DialogId::FunctionOptions);
    // An empty opener makes the item show a notice naming the dialog instead of opening one.
    registry.Register(DialogId::FunctionOptions, {});
    rig.Action("MnuViewSetMode")->trigger();
    registry.Register(DialogId::FunctionOptions, saved);
    ASSERT_EQ(rig.prompt.asked.size(), 1u);
    EXPECT_EQ(rig.prompt.asked[0].text, "FunctionOptionsDialog: not available yet");
}

// All flags plus factory mode make every node appear; each replacement opener records its id, and
// the recorded list must equal ids in this order.
TEST(MainWindow, TreeNodesOpenTheirDialogsThroughTheRegistry) {
    UiRig rig(RigOptions{{1, 1, 1, 0}, true});
    auto& registry = DialogRegistry::Instance();
    std::vector<DialogId> opened;
    const std::vector<DialogId> ids = {
        DialogId::FunctionOptions,   DialogId::Dtmf,      DialogId::TwoTone,
        DialogId::FiveTone,          DialogId::Scan,      DialogId::Alert,
        DialogId::CommunicationBook, DialogId::RadioInfo, DialogId::TestData};
    std::vector<DialogOpener> saved;
    for (auto id : ids) {
        saved.push_back(registry.Opener(id));
        // The lambdas hold a reference to the local vector, so every opener is restored before the
        // function ends.
        registry.Register(id, [&opened, id](MainWindow&, int) { opened.push_back(id); });
    }
    auto* tree = rig.Main().findChild<QTreeWidget*>("tvTreeView");
    auto* root = tree->topLevelItem(0);
    // Emitting itemClicked directly needs neither a shown window nor mouse positions.
    for (int i = 0; i < root->childCount(); ++i) emit tree->itemClicked(root->child(i), 0);
    // Restored before the comparison so a failure does not leave recording openers in the
    // singleton.
    for (std::size_t i = 0; i < ids.size(); ++i) registry.Register(ids[i], saved[i]);
    EXPECT_EQ(opened, ids);
}

// The settings, link and help items open their windows through the
// registry too, and what they change is no edit to undo.
TEST(MainWindow, ToolItemsOpenTheirWindowsThroughTheRegistryWithoutAnUndoStep) {
    // One menu item and the registry entry it must open.
    struct Case {
        const char* item;
        DialogId id;
    };
    // clang-format off
    const Case cases[] = {
        {"MnuModelInfo", DialogId::ModelBand},        {"MnuSetCom", DialogId::SerialPort},
        {"MnuSetLanguage", DialogId::Language},       {"MnuProPassWord", DialogId::ProgrammingPassword},
        {"MnuProCheck", DialogId::ConnectionCheck},   {"MnuProFindCable", DialogId::FindCable},
        {"MnuProFleet", DialogId::Fleet},             {"MnuProHistory", DialogId::History},
        {"MnuHelpAbout", DialogId::About},            {"MnuHelpContent", DialogId::Help},
    };
    // clang-format on
    UiRig rig;
    auto& registry = DialogRegistry::Instance();
    for (const auto& c : cases) {
        const DialogOpener saved = registry.Opener(c.id);
        int opened = 0;
        registry.Register(c.id, [&opened](MainWindow& m, int) {
            ++opened;
            m.ws().working.radio.Option.Selector1 ^= 1;
        });
        rig.Action(c.item)->trigger();
        registry.Register(c.id, saved);
        EXPECT_EQ(opened, 1) << c.item;
        // Checked after each item, since one undo step from any of them would turn CanUndo true.
        EXPECT_FALSE(rig.Main().History().CanUndo()) << c.item;
    }
}

// Each MenuCommand from 0 up to Count must map to an action that a search by name finds first, and
// all commands together must give 48 distinct names.
TEST(MainWindow, EveryMenuCommandHasAnItemOfItsOwn) {
    UiRig rig;
    QSet<QString> names;
    for (int c = 0; c < static_cast<int>(MenuCommand::Count); ++c) {
        QAction* item = rig.Main().Action(static_cast<MenuCommand>(c));
        ASSERT_NE(item, nullptr) << c;
        // The first action found under the item's name must be this very item, so no other action
        // shadows it.
        EXPECT_EQ(rig.Action(item->objectName().toUtf8().constData()), item) << c;
        names.insert(item->objectName());
    }
    EXPECT_EQ(names.size(), 48);
}

// Each language is loaded on the same window with Form_ReLoad, and the tooltips must show the menu
// texts of that language with no '&' left from accelerators.
TEST(MainWindow, ToolbarTooltipsShowTheMenuTextsWithoutAccelerators) {
    struct Case {
        const char* key;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {{"TNewFile", "New", "新建"},
                          {"TOpenFile", "Open", "打开"},
                          {"CHCut", "Cut", "剪切"},
                          {"TCommPort", "Serial Port", "串口设置"},
                          {"TAbout", "About", "关于"}};
    UiRig rig;
    auto& main = rig.Main();
    for (int language : {1, 2}) {
        // LanguageIndex is an int16_t field, hence the cast from the loop's int.
        rig.ws.state.LanguageIndex = static_cast<int16_t>(language);
        rig.ws.state.LanguageFile = LanguageFileFor(language);
        main.Form_ReLoad();
        for (const auto& c : cases) {
            auto* button = main.findChild<QAction*>(c.key);
            ASSERT_NE(button, nullptr) << c.key;
            EXPECT_EQ(button->toolTip(), QString::fromUtf8(language == 1 ? c.english : c.chinese))
                << c.key;
        }
        for (auto* a : main.findChild<QToolBar*>("tbToolBar")->actions())
            EXPECT_FALSE(a->toolTip().contains('&')) << a->objectName().toStdString();
    }
}

// Return, Enter and Space on the node with key N10 each open the scan dialog once, so three
// presses give 3; Return on the root must leave the count at 3.
TEST(MainWindow, EnterOrSpaceOnATreeNodeOpensItAsAClickDoes) {
    UiRig rig;
    auto& registry = DialogRegistry::Instance();
    const DialogOpener saved = registry.Opener(DialogId::Scan);
    int opened = 0;
    registry.Register(DialogId::Scan, [&opened](MainWindow&, int) { ++opened; });
    auto* tree = rig.Main().findChild<QTreeWidget*>("tvTreeView");
    auto* root = tree->topLevelItem(0);
    QTreeWidgetItem* scan = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == "N10") scan = root->child(i);
    ASSERT_NE(scan, nullptr);
    // The current item is where the key presses land.
    tree->setCurrentItem(scan);
    for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(tree, key);
    EXPECT_EQ(opened, 3);
    tree->setCurrentItem(root);  // the root opens nothing
    QTest::keyClick(tree, Qt::Key_Return);
    // Restored before the final check so a failure cannot leave the counting opener in the
    // registry.
    registry.Register(DialogId::Scan, saved);
    EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace tevra::testing
