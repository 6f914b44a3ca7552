/*
 * Builds the program's main window: a menu bar made from a table of item definitions, a toolbar
 * whose buttons trigger those menu actions, and a splitter holding a navigation tree and the
 * channel list. Each menu item's action is stored in actions_ by its MenuCommand, and the toolbar,
 * the list's shortcuts, feature visibility and the toggles reach actions only through that table.
 * The constructor therefore builds the menus before the toolbar and the centre, then creates the
 * radio link and runs Form_Load, which localises the numbered texts, restores geometry and fills
 * the tree and list. Geometry lives in a QSettings group and is saved on close once CommandExit
 * agrees.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "core/data/files/change_detection.h"
#include "core/data/files/file_commands.h"
#include "core/data/startup.h"
#include "ui/main/accessibility.h"
#include "ui/main/channel_list.h"
#include "ui/main/localize.h"
#include "ui/main/main_link.h"
#include "ui/main/qt_texts.h"
#include "ui/main/save_file_name.h"
#include "ui/main/toolbar_icons.h"
#include "ui/main/user_language.h"

namespace tevra {
namespace {

// What a menu item does: nothing, a command of the main window, a window of
// the registry or a command of the channel list.
using Command = void (MainWindow::*)();
using ListCommand = void (*)(ChannelList&);
using Does = std::variant<std::monostate, Command, DialogId, ListCommand>;

// One row of a menu; the default constructor makes a separator, which BuildMenus recognises by
// command Count.
struct ItemDef {
    ItemDef() = default;  // a separator
    ItemDef(MenuCommand command, const char* name, int text, Does does,
            QList<QKeySequence> keys = {}, bool (*checked)(const ProgramPaths&) = nullptr)
        : command(command),
          name(name),
          text(text),
          does(does),
          keys(std::move(keys)),
          checked(checked) {}

    // Count marks a separator: BuildMenus adds a separator line for it and stores no action.
    MenuCommand command = MenuCommand::Count;  // Count: a separator
    const char* name = nullptr;                // the object name
    // The language text number; the menu shows this number until LocalizeWindow moves it into the
    // action's tag and puts the words in its place.
    int text = 0;
    // std::monostate leaves the action connected to nothing, as for RadioSettings.
    Does does;
    QList<QKeySequence> keys;
    // Checkable, and its first state; nullptr: a plain item.
    bool (*checked)(const ProgramPaths&) = nullptr;
};

struct MenuDef {
    const char* name;
    int text;
    std::vector<ItemDef> items;
};

// Gives a checkable item that starts checked on every run, as the tool and status bars are shown
// at start.
bool AlwaysOn(const ProgramPaths&) {
    return true;
}

// One toolbar button, or a separator when key is null.
struct ToolDef {
    const char* key;   // nullptr: a separator
    MenuCommand item;  // the menu item whose action the button runs
    ToolIcon icon;
};

const std::vector<ToolDef>& ToolDefs() {
    using enum MenuCommand;
    // Separators carry Count and a placeholder icon; BuildToolBar skips them before any icon or
    // action lookup.
    static const std::vector<ToolDef> defs = {
        {"TNewFile", FileNew, ToolIcon::New},
        {"TOpenFile", FileOpen, ToolIcon::Open},
        {"TSaveFile", FileSave, ToolIcon::Save},
        {nullptr, Count, ToolIcon::New},
        {"TCommRead", ProgramRead, ToolIcon::Read},
        {"TCommPort", SerialPort, ToolIcon::Port},
        {"TCommWrite", ProgramWrite, ToolIcon::Write},
        {nullptr, Count, ToolIcon::New},
        {"CHCut", ChannelCut, ToolIcon::Cut},
        {"CHCopy", ChannelCopy, ToolIcon::Copy},
        {"CHPaste", ChannelPaste, ToolIcon::Paste},
        {"CHDelete", ChannelDelete, ToolIcon::Delete},
        {nullptr, Count, ToolIcon::New},
        {"TUndo", EditUndo, ToolIcon::Undo},
        {"TRedo", EditRedo, ToolIcon::Redo},
        {nullptr, Count, ToolIcon::New},
        {"TAbout", HelpAbout, ToolIcon::About},
    };
    return defs;
}

// A tree node: its key is stored in the item's data, and dialog Count means clicking opens no
// dialog.
struct NodeDef {
    const char* key;
    int text;
    DialogId dialog;
};

// Tree nodes in their order; presence is decided in LoadShowTree.
const std::vector<NodeDef>& NodeDefs() {
    // N1 has no dialog: OnTreeClick sends focus to the channel list for it instead.
    static const std::vector<NodeDef> defs = {
        {"N1", text::other::kTreeChannels, DialogId::Count},
        {"N4", text::other::kTreeFunctionOptions, DialogId::FunctionOptions},
        {"N5", text::other::kTreeDtmf, DialogId::Dtmf},
        {"N6", text::other::kTreeTwoTone, DialogId::TwoTone},
        {"N7", text::other::kTreeFiveTone, DialogId::FiveTone},
        {"N10", text::other::kScanTitle, DialogId::Scan},
        {"N11", text::other::kAlarmTitle, DialogId::Alert},
        {"N8", text::other::kTreeCommuBook, DialogId::CommunicationBook},
        {"N9", text::other::kTreeRadioInformation, DialogId::RadioInfo},
        {"N14", text::other::kTreeTestData, DialogId::TestData},
    };
    return defs;
}

// The tone nodes appear only when the radio's feature flag is exactly 1, the test data node only
// in factory mode, and every other key is always present.
bool NodePresent(const std::string& key, const ProcessState& st) {
    if (key == "N5") return st.Features.Dtmf == 1;
    if (key == "N6") return st.Features.TwoTone == 1;
    if (key == "N7") return st.Features.FiveTone == 1;
    if (key == "N14") return st.FactoryMode;
    return true;
}

// True when the point lies on one of the screens present.
bool OnSomeScreen(const QPoint& p) {
    for (const auto* screen : QGuiApplication::screens())
        if (screen->geometry().contains(p)) return true;
    // With no screens reported, any point is accepted, so a saved place is not thrown away.
    return QGuiApplication::screens().isEmpty();
}

// Enter or Space on a tree node opens it as a click does.
class TreeKeys : public QObject {
public:
    TreeKeys(QObject* parent, std::function<void()> open)
        : QObject(parent), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Any modifier other than the keypad one lets the key through, so Ctrl+Enter or
        // Shift+Space reach the tree unchanged, while the keypad's Enter still opens.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
            key->key() != Qt::Key_Space)
            return false;
        open_();
        // Returning true consumes the key, so the tree does not also act on it.
        return true;
    }

private:
    std::function<void()> open_;
};

constexpr int kMinWidth = 200;    // 3000 twips
constexpr int kSplitterEdge = 2;  // 30 twips
// The tree's width the first time the window is shown.
constexpr int kDefaultTreeWidth = 180;

}  // namespace

MainWindow::MainWindow(Workspace& ws, Prompt& prompt, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), ws_(ws), prompt_(prompt), settingsFile_(settingsFile) {
    setObjectName("frmMain");
    setMinimumWidth(kMinWidth);
    // fileFilter_ is read when the chooser runs, so the filter set by the latest LoadShowTree, in
    // the current language, is used.
    chooseFile_ = [this](bool save, const QString& preset) {
        return ChooseFile(this, ws_.paths, save, preset, fileFilter_, "dat");
    };
    // The CSV filter name is looked up at each call, so it follows a language change.
    chooseCsv_ = [this](bool save) {
        return ChooseFile(this, ws_.paths, save, {},
                          OtherText(ws_, text::other::kCsvFilterName) + " (*.csv)", "csv");
    };
    // The menus must come first: BuildToolBar looks up their actions and BuildCentre scans
    // actions_ for the list's shortcuts.
    BuildMenus();
    BuildToolBar();
    BuildCentre();
    statusBar()->setObjectName("sbStatusBar");
    // The link calls back into the window, for instance LoadShowTree when features change, so it
    // is made once the tree and the list exist.
    link_ = std::make_unique<MainLink>(*this, SerialPortFactory(ws_.paths));
    link_->KeepBackups();
    PrepareWindowsWhenShown();
    // Runs last, when every control and action exists to be localised and filled.
    Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    using enum MenuCommand;
    using Key = QKeySequence;
    using RowEdit = ChannelList::RowEdit;
    namespace t = text::other;
    // The desktop's usual keys where the radio's own program had none.
    const std::vector<MenuDef> menus = {
        {"mnuFile",
         t::kMenuFile,
         {{FileNew, "mnuFileNew", t::kMenuNew, &MainWindow::CmdNew, {Key(Qt::CTRL | Qt::Key_N)}},
          {FileOpen,
           "mnuFileOpen",
           t::kMenuOpen,
           &MainWindow::CmdOpen,
           {Key(Qt::CTRL | Qt::Key_O)}},
          {FileSave,
           "mnuFileSave",
           t::kMenuSave,
           &MainWindow::SaveCommand,
           {Key(Qt::CTRL | Qt::Key_S)}},
          {FileSaveAs,
           "mnuFileSaveAs",
           t::kMenuSaveAs,
           &MainWindow::CmdSaveAs,
           {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
          {},
          {FileCompare, "mnuFileCompare", t::kMenuCompareWith, &MainWindow::CmdCompareWith},
          {},
          {FileImportCsv, "mnuFileImportCsv", t::kMenuImportChannels,
           &MainWindow::CmdImportChannels},
          {FileExportCsv, "mnuFileExportCsv", t::kMenuExportChannels,
           &MainWindow::CmdExportChannels},
          {},
          {FilePrint,
           "mnuFilePrint",
           t::kMenuPrint,
           DialogId::PrintSelection,
           {Key(Qt::CTRL | Qt::Key_P)}},
          {},
          {FileExit,
           "mnuFileExit",
           t::kMenuExit,
           &MainWindow::CmdExit,
           {Key(Qt::CTRL | Qt::Key_Q)}}}},
        {"MnuModel",
         t::kMenuModel,
         {{ModelBand, "MnuModelInfo", t::kMenuModelBand, DialogId::ModelBand}}},
        {"MnuCHEdit",
         t::kMenuChannel,
         {{ChannelCut,
           "MnuCHCut",
           t::kMenuCut,
           ListCommand([](ChannelList& l) { l.SetCHEdit(RowEdit::Cut); }),
           {Key(Key::Cut)}},
          {ChannelCopy,
           "MnuCHCopy",
           t::kMenuCopy,
           ListCommand([](ChannelList& l) { l.SetCHEdit(RowEdit::Copy); }),
           {Key(Key::Copy)}},
          {ChannelPaste,
           "MnuCHPaste",
           t::kMenuPaste,
           ListCommand([](ChannelList& l) { l.SetCHEdit(RowEdit::Paste); }),
           {Key(Key::Paste)}},
          {ChannelDelete,
           "MnuCHDelete",
           t::kMenuDelete,
           ListCommand([](ChannelList& l) { l.SetCHEdit(RowEdit::Delete); }),
           {Key(Key::Delete)}},
          {},
          {ChannelInsertRow,
           "MnuCHInsert",
           t::kMenuInsertRow,
           ListCommand([](ChannelList& l) { l.InsertRowCommand(); }),
           {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert)}},
          {ChannelRemoveRow,
           "MnuCHRemove",
           t::kMenuRemoveRow,
           ListCommand([](ChannelList& l) { l.RemoveRowCommand(); }),
           {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}},
          {},
          {ChannelSortByFrequency, "MnuCHSortFre", t::kMenuSortByFrequency,
           ListCommand([](ChannelList& l) { l.SortCommand(SortKey::Frequency); })},
          {ChannelSortByName, "MnuCHSortName", t::kMenuSortByName,
           ListCommand([](ChannelList& l) { l.SortCommand(SortKey::Name); })}}},
        {"mnuEdit",
         t::kMenuEdit,
         {{EditUndo, "mnuEditUndo", t::kMenuUndo, &MainWindow::Undo, {Key(Key::Undo)}},
          {EditRedo,
           "mnuEditRedo",
           t::kMenuRedo,
           &MainWindow::Redo,
           {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Key(Qt::CTRL | Qt::Key_Y)}},
          {},
          {EditChannel, "mnuEditCH", t::kMenuEditChannel, &MainWindow::EditCurrentChannel},
          {FunctionOptions, "MnuViewSetMode", t::kMenuFunctionOptions, DialogId::FunctionOptions},
          {RadioSettings, "MnuViewRadio", t::kMenuRadioSettings, std::monostate()},
          {Dtmf, "MnuViewDTMF", t::kMenuDtmf, DialogId::Dtmf},
          {TwoTone, "MnuView2Tone", t::kMenuTwoTone, DialogId::TwoTone},
          {FiveTone, "MnuView5Tone", t::kMenuFiveTone, DialogId::FiveTone},
          {Scan, "MnuViewScan", t::kMenuScan, DialogId::Scan},
          {Alert, "MnuViewAlert", t::kMenuAlarm, DialogId::Alert},
          {CommunicationBook, "MnuCommBook", t::kMenuCommuBook, DialogId::CommunicationBook},
          {ReadRadioInfo, "MnuEMg", t::kMenuReadRadioInformation, &MainWindow::ReadRadioInfo},
          {TestData, "mnuTestData", t::kMenuTestData, DialogId::TestData}}},
        {"MnuSet",
         t::kMenuSettings,
         {{SerialPort, "MnuSetCom", t::kMenuSerialPort, DialogId::SerialPort},
          {Language, "MnuSetLanguage", t::kMenuLanguage, DialogId::Language},
          {Initialise, "MnuSetInit", t::kMenuInitialise, &MainWindow::CmdInit}}},
        {"mnuPro",
         t::kMenuProgram,
         {{ProgramRead, "mnuProRead", t::kMenuRead, &MainWindow::StartRead},
          {ProgramWrite, "MnuProWrite", t::kMenuWrite, &MainWindow::StartWrite},
          {VerifyAfterWrite,
           "MnuProVerify",
           t::kMenuVerifyAfterWrite,
           &MainWindow::ToggleVerify,
           {},
           &VerifyAfterWriteSetting},
          {PreviewBeforeWrite,
           "MnuProPreview",
           t::kMenuPreviewBeforeWrite,
           &MainWindow::TogglePreview,
           {},
           &PreviewBeforeWriteSetting},
          {History, "MnuProHistory", t::kMenuHistory, DialogId::History},
          {Password, "MnuProPassWord", t::kMenuPassword, DialogId::ProgrammingPassword},
          {CheckConnection, "MnuProCheck", t::kMenuCheckConnection, DialogId::ConnectionCheck},
          {FindCable, "MnuProFindCable", t::kMenuFindCable, DialogId::FindCable},
          {Fleet, "MnuProFleet", t::kMenuFleet, DialogId::Fleet}}},
        {"MnuView",
         t::kMenuView,
         {{ToolBar, "MnuViewToolBar", t::kMenuToolbar, &MainWindow::ToggleToolBar, {}, &AlwaysOn},
          {StatusBar,
           "MnuViewStatusBar",
           t::kMenuStatusBar,
           &MainWindow::ToggleStatusBar,
           {},
           &AlwaysOn}}},
        {"MnuHelp",
         t::kMenuHelp,
         {{HelpContents, "MnuHelpContent", t::kMenuContents, DialogId::Help},
          {HelpAbout, "MnuHelpAbout", t::kMenuAbout, DialogId::About},
          {ProductionExport, "MnuHelpAutoTest", t::kMenuProductionExport,
           DialogId::ProductionExport}}},
    };
    menuBar()->setObjectName("MenuBar");
    for (const auto& m : menus) {
        // The menu's caption starts as its text number; LocalizeWindow's menu pass later moves
        // that number into the menu action's tag and shows the words.
        QMenu* menu = menuBar()->addMenu(QString::number(m.text));
        menu->setObjectName(m.name);
        // The menu action gets the same object name as the menu.
        menu->menuAction()->setObjectName(m.name);
        for (const auto& item : m.items) {
            if (item.command == Count) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::number(item.text));
            a->setObjectName(item.name);
            a->setShortcuts(item.keys);
            if (item.checked) {
                a->setCheckable(true);
                // The item's function reads its first check state from the program's settings, for
                // example the remembered verify-after-write choice.
                a->setChecked(item.checked(ws_.paths));
            }
            // The list's keys act on the list only, never while the tree has the focus.
            if (std::holds_alternative<ListCommand>(item.does) && !item.keys.isEmpty())
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The variant decides the connection: a member command connects directly, a DialogId
            // opens through OpenDialog, a list command calls into list_, and monostate connects
            // nothing. list_ does not exist yet at this point, but it is only dereferenced when
            // the action fires.
            std::visit(
                [&](auto does) {
                    using Does = decltype(does);
                    if constexpr (std::is_same_v<Does, Command>)
                        connect(a, &QAction::triggered, this, does);
                    else if constexpr (std::is_same_v<Does, DialogId>)
                        connect(a, &QAction::triggered, this, [this, does] { OpenDialog(does); });
                    else if constexpr (std::is_same_v<Does, ListCommand>)
                        connect(a, &QAction::triggered, this, [this, does] { does(*list_); });
                },
                item.does);
            // Only real items are stored; separators continue before this line.
            actions_[static_cast<std::size_t>(item.command)] = a;
        }
    }
}

QAction* MainWindow::Action(MenuCommand command) const {
    // The enum value is the index into actions_, the same index BuildMenus used to store each
    // action.
    return actions_[static_cast<std::size_t>(command)];
}

void MainWindow::BuildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName("tbToolBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    for (const auto& t : ToolDefs()) {
        if (!t.key) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* item = Action(t.item);
        // The icon is drawn with the window's style.
        QAction* button = toolBar_->addAction(MakeToolIcon(t.icon, style()), QString());
        button->setObjectName(t.key);
        button->setToolTip(item->text());  // the text number, localised later
        // The button triggers the menu item's action, so both run the one connection made in
        // BuildMenus.
        connect(button, &QAction::triggered, item, &QAction::trigger);
    }
}

void MainWindow::BuildCentre() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("imgSplitter");
    // Neither pane can be collapsed to nothing by dragging.
    splitter_->setChildrenCollapsible(false);
    // Dragging moves a bar; the window is laid out again when it is released.
    splitter_->setOpaqueResize(false);
    tree_ = new QTreeWidget(splitter_);
    tree_->setObjectName("tvTreeView");
    tree_->setHeaderHidden(true);
    // The same edge width that SizeControls clamps to, so the splitter never tries a smaller pane.
    tree_->setMinimumWidth(kSplitterEdge);
    // No label stands beside the tree and the list: their names are their own.
    tree_->setAccessibleName(QString::number(text::other::kTreeName));
    connect(tree_, &QTreeWidget::itemClicked, this, &MainWindow::OnTreeClick);
    // The filter is parented to the tree, so it goes with the tree; it opens whatever node is
    // current, as a click on it would.
    tree_->installEventFilter(new TreeKeys(tree_, [this] {
        if (auto* item = tree_->currentItem()) OnTreeClick(item);
    }));
    list_ = new ChannelList(ws_, prompt_, splitter_);
    list_->setMinimumWidth(kSplitterEdge);
    list_->setAccessibleName(QString::number(text::other::kChannelListName));
    // Tab leaves the list for the tree instead of walking its 2000 cells.
    list_->setTabKeyNavigation(false);
    // F6 moves between the tree and the list, as between panes elsewhere.
    auto* nextPane = new QAction(this);
    nextPane->setObjectName("actNextPane");
    // With only two panes, F6 and Shift+F6 both just toggle between them.
    nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(nextPane, &QAction::triggered, this, [this] {
        if (list_->hasFocus())
            tree_->setFocus(Qt::ShortcutFocusReason);
        else
            list_->setFocus(Qt::ShortcutFocusReason);
    });
    // Added to the window so the shortcut works whichever pane has the focus.
    addAction(nextPane);
    connect(list_, &ChannelList::EditRequested, this,
            [this](int channel) { OpenDialog(DialogId::ChannelEditor, channel); });
    // The list's edits run through the window's ApplyChange, the same path OpenDialog takes for
    // dialogs that edit the working data.
    list_->SetChangeHook([this](const StepName& name, const std::function<void()>& change) {
        ApplyChange(name, change);
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowGridMenu);
    // The clipboard and row keys, set to act within the list.
    for (QAction* a : actions_)
        if (a->shortcutContext() == Qt::WidgetWithChildrenShortcut) list_->addAction(a);
    // The tree is added first, so sizes index 0 is the tree in SizeControls and SplitterPosition.
    splitter_->addWidget(tree_);
    splitter_->addWidget(list_);
    // Only the list grows when the window widens; the tree keeps its width.
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
}

void MainWindow::Form_Load() {
    // Hidden menu items are settled before localising and before the tree is built from the same
    // feature flags.
    ApplyFeatureVisibility();
    LocalizeWindow(this, ws_);
    LoadGeometry();
    // LoadShowTree also sets fileFilter_, which the file choosers need.
    LoadShowTree();
    ShowListByData();
    // The undo and redo items are brought up to date with the history.
    UpdateUndoActions();
}

// Tracks the feature flags as NodePresent does, so the menu and the tree show the same features.
void MainWindow::ApplyFeatureVisibility() {
    const auto& st = ws_.state;
    Action(MenuCommand::TestData)->setVisible(st.FactoryMode);
    Action(MenuCommand::ProductionExport)->setVisible(st.FactoryMode);
    Action(MenuCommand::FiveTone)->setVisible(st.Features.FiveTone == 1);
    Action(MenuCommand::TwoTone)->setVisible(st.Features.TwoTone == 1);
    Action(MenuCommand::Dtmf)->setVisible(st.Features.Dtmf == 1);
}

void MainWindow::LoadShowTree() {
    // The tree is rebuilt from nothing, for instance after the features change, so nodes no longer
    // present disappear.
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, QStringList(QString(kAppTitle)));
    // N0 matches no NodeDefs key, so clicking the root does nothing.
    root->setData(0, Qt::UserRole, QString("N0"));
    for (const auto& n : NodeDefs()) {
        if (!NodePresent(n.key, ws_.state)) continue;
        auto* item = new QTreeWidgetItem(root, QStringList(OtherText(ws_, n.text)));
        item->setData(0, Qt::UserRole, QString(n.key));
    }
    root->setExpanded(true);
    // Only the text before the first "|" is kept, so "X|Y" gives "X".
    fileFilter_ = ToQ(ConfigurationFileFilter(ws_.state.LanguageIndex)).section('|', 0, 0);
}

void MainWindow::OnTreeClick(QTreeWidgetItem* item) {
    QString key = item->data(0, Qt::UserRole).toString();
    if (key == "N1") return list_->setFocus();
    // Nodes without a dialog, and unknown keys, do nothing.
    for (const auto& n : NodeDefs())
        if (key == n.key && n.dialog != DialogId::Count) return OpenDialog(n.dialog);
}

void MainWindow::ShowListByData() {
    ShowCaption();
    list_->ShowListByData();
}

// A "*" after the file name while the working data differ from the saved.
void MainWindow::ShowCaption() {
    // With title T, band B, caption word File and file a.dat while modified, the title reads
    // "T:[B][File:a.dat*]".
    setWindowTitle(QString("%1:[%2][%3:%4%5]")
                       .arg(kAppTitle, ToQ(ws_.state.BandText),
                            OtherText(ws_, text::other::kCaptionFile), ToQ(ws_.files.DataFileName),
                            IsModified(ws_) ? "*" : ""));
}

void MainWindow::ReShowGrid(int channel) {
    list_->ReShowGrid(channel);
}

void MainWindow::Form_ReLoad() {
    // Runs after a language change: the tags kept by the first pass let every text be found again.
    LocalizeWindow(this, ws_);
    LoadShowTree();
    ShowListByData();
    UpdateUndoActions();
    NameControls(this);
}

void MainWindow::SizeControls(int x) {
    // Before the splitter has been laid out its width is 0, so the window's width stands in.
    int total = splitter_->width() > 0 ? splitter_->width() : width();
    // With total 500, x stays between 2 and 498: 180 is kept, 600 becomes 498 and sizes become
    // {498, 2}; the max keeps the range valid when total is smaller than two edges.
    x = std::clamp(x, kSplitterEdge, std::max(kSplitterEdge, total - kSplitterEdge));
    splitter_->setSizes({x, std::max(0, total - x)});
}

int MainWindow::SplitterPosition() const {
    // value(0) gives 0 when the splitter reports no sizes.
    return splitter_->sizes().value(0);
}

void MainWindow::ToggleToolBar() {
    // The tree's width is taken before the bar changes, because showing or hiding it resizes the
    // splitter and would share the width out anew.
    int x = SplitterPosition();
    toolBar_->setVisible(Action(MenuCommand::ToolBar)->isChecked());
    SizeControls(x);
}

// Applies at once and is remembered; a settings file that cannot be written
// leaves the choice for this run only.
void MainWindow::ToggleVerify() {
    // By the time triggered fires, the check mark already shows the new state.
    bool verify = Action(MenuCommand::VerifyAfterWrite)->isChecked();
    link_->Session().SetVerifyAfterWrite(verify);
    SaveVerifyAfterWrite(ws_.paths, verify);
}

void MainWindow::TogglePreview() {
    SavePreviewBeforeWrite(ws_.paths, Action(MenuCommand::PreviewBeforeWrite)->isChecked());
}

void MainWindow::ToggleStatusBar() {
    int x = SplitterPosition();
    statusBar()->setVisible(Action(MenuCommand::StatusBar)->isChecked());
    SizeControls(x);
}

void MainWindow::OpenDialog(DialogId id, int arg) {
    const auto open = [&] { DialogRegistry::Instance().Open(id, *this, arg); };
    // Dialogs that do not edit the working data open directly; the others run inside ApplyChange
    // under a step name built from the dialog and its argument.
    if (!EditsWorkingData(id)) return open();
    ApplyChange(DialogStepName(id, arg), open);
}

void MainWindow::EditCurrentChannel() {
    // Only a row above 0 opens the editor.
    if (list_->Row() > 0) OpenDialog(DialogId::ChannelEditor, list_->Row());
}

std::unique_ptr<QSettings> MainWindow::OpenSettings() const {
    // Without a settings file, the application's default QSettings location is used.
    if (settingsFile_.isEmpty()) return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
}

void MainWindow::RememberLanguage() {
    RememberUserLanguage(ws_, *OpenSettings());
}

void MainWindow::LoadGeometry() {
    auto s = OpenSettings();
    QRect screen = QApplication::primaryScreen()
                       ? QApplication::primaryScreen()->availableGeometry()
                       : QRect(0, 0, 1024, 768);
    s->beginGroup("Settings");
    // The window counts as sized only when both width and height were saved.
    const bool sized = s->contains("MainWidth") && s->contains("MainHeight");
    int left = s->value("MainLeft", 0).toInt();
    int top = s->value("MainTop", 0).toInt();
    int w = s->value("MainWidth", screen.width()).toInt();
    int h = s->value("MainHeight", screen.height()).toInt();
    s->endGroup();
    // A place left on a screen that is gone (a monitor unplugged) would open
    // the window where nobody can see it: it opens at the default place then.
    if (!OnSomeScreen(QPoint(left, top))) left = top = 0;
    // A size saved at another scale may not fit the screen it opens on.
    const auto* at = QGuiApplication::screenAt(QPoint(left, top));
    // Height is at least 100 and width at least kMinWidth before the rectangle is fitted to the
    // screen it opens on, or to the primary screen when none is found there.
    const QRect place = ClampToScreen(QRect(left, top, std::max(w, kMinWidth), std::max(h, 100)),
                                      at ? at->availableGeometry() : screen);
    move(place.topLeft());
    resize(place.size());
    // The first time the window takes the whole screen, frame included: a
    // client area of the screen's size would push the status bar off it.
    if (!sized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::SaveGeometry() {
    // A minimised window's geometry is not saved, so the last normal size is kept.
    if (isMinimized()) return;
    auto s = OpenSettings();
    s->beginGroup("Settings");
    s->setValue("MainLeft", x());
    s->setValue("MainTop", y());
    s->setValue("MainWidth", width());
    s->setValue("MainHeight", height());
    s->endGroup();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show sets the split and focus; later shows keep the user's layout.
    if (!laidOut_) {
        SizeControls(kDefaultTreeWidth);
        list_->setFocus();
    }
    laidOut_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When CommandExit refuses, the close is ignored and nothing is saved.
    if (!CommandExit(ws_, prompt_, Dialogs())) {
        event->ignore();
        return;
    }
    // Other visible top-level windows are closed before the state is saved.
    for (auto* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    SaveGeometry();
    SaveStateOnExit(ws_);
    event->accept();
}

// The bars follow the View menu's check marks alone; the default right-click
// menu would toggle them behind the marks' back.
QMenu* MainWindow::createPopupMenu() {
    return nullptr;
}

void MainWindow::CmdExit() {
    // Goes through closeEvent, so Exit asks the same questions as the window's close button.
    close();
}

}  // namespace tevra
