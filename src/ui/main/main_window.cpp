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

namespace tevra {
namespace {

using Command = void (MainWindow::*)();

struct ItemDef {
    const char* name;  // nullptr: a separator
    int text;
    Command command;
};

struct MenuDef {
    const char* name;
    int text;
    std::vector<ItemDef> items;
};

void NoAction() {}

struct ToolDef {
    const char* key;
    const char* menuItem;  // the menu item whose action the button runs
    ToolIcon icon;
};

const std::vector<ToolDef>& ToolDefs() {
    static const std::vector<ToolDef> defs = {
        {"TNewFile", "mnuFileNew", ToolIcon::New},
        {"TOpenFile", "mnuFileOpen", ToolIcon::Open},
        {"TSaveFile", "mnuFileSave", ToolIcon::Save},
        {nullptr, nullptr, ToolIcon::New},
        {"TCommRead", "mnuProRead", ToolIcon::Read},
        {"TCommPort", "MnuSetCom", ToolIcon::Port},
        {"TCommWrite", "MnuProWrite", ToolIcon::Write},
        {nullptr, nullptr, ToolIcon::New},
        {"CHCut", "MnuCHCut", ToolIcon::Cut},
        {"CHCopy", "MnuCHCopy", ToolIcon::Copy},
        {"CHPaste", "MnuCHPaste", ToolIcon::Paste},
        {"CHDelete", "MnuCHDelete", ToolIcon::Delete},
        {nullptr, nullptr, ToolIcon::New},
        {"TUndo", "mnuEditUndo", ToolIcon::Undo},
        {"TRedo", "mnuEditRedo", ToolIcon::Redo},
        {nullptr, nullptr, ToolIcon::New},
        {"TAbout", "MnuHelpAbout", ToolIcon::About},
    };
    return defs;
}

struct NodeDef {
    const char* key;
    int text;
    DialogId dialog;
};

// Tree nodes in their order; presence is decided in LoadShowTree.
const std::vector<NodeDef>& NodeDefs() {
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
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
            key->key() != Qt::Key_Space)
            return false;
        open_();
        return true;
    }

private:
    std::function<void()> open_;
};

constexpr int kMinWidth = 200;    // 3000 twips
constexpr int kSplitterEdge = 2;  // 30 twips
constexpr int kDefaultTreeWidth = 180;

}  // namespace

MainWindow::MainWindow(Workspace& ws, Prompt& prompt, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), ws_(ws), prompt_(prompt), settingsFile_(settingsFile) {
    setObjectName("frmMain");
    setMinimumWidth(kMinWidth);
    chooseFile_ = [this](bool save, const QString& preset) {
        return ChooseFile(this, ws_.paths, save, preset, fileFilter_, "dat");
    };
    chooseCsv_ = [this](bool save) {
        return ChooseFile(this, ws_.paths, save, {},
                          OtherText(ws_, text::other::kCsvFilterName) + " (*.csv)", "csv");
    };
    BuildMenus();
    BuildToolBar();
    BuildCentre();
    statusBar()->setObjectName("sbStatusBar");
    link_ = std::make_unique<MainLink>(*this, SerialPortFactory(ws_.paths));
    link_->KeepBackups();
    PrepareWindowsWhenShown();
    Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    const std::vector<MenuDef> menus = {
        {"mnuFile",
         text::other::kMenuFile,
         {{"mnuFileNew", text::other::kMenuNew, &MainWindow::CmdNew},
          {"mnuFileOpen", text::other::kMenuOpen, &MainWindow::CmdOpen},
          {"mnuFileSave", text::other::kMenuSave, &MainWindow::SaveCommand},
          {"mnuFileSaveAs", text::other::kMenuSaveAs, &MainWindow::CmdSaveAs},
          {nullptr, 0, nullptr},
          {"mnuFileCompare", text::other::kMenuCompareWith, &MainWindow::CmdCompareWith},
          {nullptr, 0, nullptr},
          {"mnuFileImportCsv", text::other::kMenuImportChannels, &MainWindow::CmdImportChannels},
          {"mnuFileExportCsv", text::other::kMenuExportChannels, &MainWindow::CmdExportChannels},
          {nullptr, 0, nullptr},
          {"mnuFilePrint", text::other::kMenuPrint, nullptr},
          {nullptr, 0, nullptr},
          {"mnuFileExit", text::other::kMenuExit, &MainWindow::CmdExit}}},
        {"MnuModel",
         text::other::kMenuModel,
         {{"MnuModelInfo", text::other::kMenuModelBand, nullptr}}},
        {"MnuCHEdit",
         text::other::kMenuChannel,
         {{"MnuCHCut", text::other::kMenuCut, nullptr},
          {"MnuCHCopy", text::other::kMenuCopy, nullptr},
          {"MnuCHPaste", text::other::kMenuPaste, nullptr},
          {"MnuCHDelete", text::other::kMenuDelete, nullptr},
          {nullptr, 0, nullptr},
          {"MnuCHInsert", text::other::kMenuInsertRow, nullptr},
          {"MnuCHRemove", text::other::kMenuRemoveRow, nullptr},
          {nullptr, 0, nullptr},
          {"MnuCHSortFre", text::other::kMenuSortByFrequency, nullptr},
          {"MnuCHSortName", text::other::kMenuSortByName, nullptr}}},
        {"mnuEdit",
         text::other::kMenuEdit,
         {{"mnuEditUndo", text::other::kMenuUndo, &MainWindow::Undo},
          {"mnuEditRedo", text::other::kMenuRedo, &MainWindow::Redo},
          {nullptr, 0, nullptr},
          {"mnuEditCH", text::other::kMenuEditChannel, &MainWindow::EditCurrentChannel},
          {"MnuViewSetMode", text::other::kMenuFunctionOptions, nullptr},
          {"MnuViewRadio", text::other::kMenuRadioSettings, nullptr},
          {"MnuViewDTMF", text::other::kMenuDtmf, nullptr},
          {"MnuView2Tone", text::other::kMenuTwoTone, nullptr},
          {"MnuView5Tone", text::other::kMenuFiveTone, nullptr},
          {"MnuViewScan", text::other::kMenuScan, nullptr},
          {"MnuViewAlert", text::other::kMenuAlarm, nullptr},
          {"MnuCommBook", text::other::kMenuCommuBook, nullptr},
          {"MnuEMg", text::other::kMenuReadRadioInformation, &MainWindow::ReadRadioInfo},
          {"mnuTestData", text::other::kMenuTestData, nullptr}}},
        {"MnuSet",
         text::other::kMenuSettings,
         {{"MnuSetCom", text::other::kMenuSerialPort, nullptr},
          {"MnuSetLanguage", text::other::kMenuLanguage, nullptr},
          {"MnuSetInit", text::other::kMenuInitialise, &MainWindow::CmdInit}}},
        {"mnuPro",
         text::other::kMenuProgram,
         {{"mnuProRead", text::other::kMenuRead, &MainWindow::StartRead},
          {"MnuProWrite", text::other::kMenuWrite, &MainWindow::StartWrite},
          {"MnuProVerify", text::other::kMenuVerifyAfterWrite, &MainWindow::ToggleVerify},
          {"MnuProPreview", text::other::kMenuPreviewBeforeWrite, &MainWindow::TogglePreview},
          {"MnuProHistory", text::other::kMenuHistory, nullptr},
          {"MnuProPassWord", text::other::kMenuPassword, nullptr},
          {"MnuProCheck", text::other::kMenuCheckConnection, nullptr},
          {"MnuProFindCable", text::other::kMenuFindCable, nullptr},
          {"MnuProFleet", text::other::kMenuFleet, nullptr}}},
        {"MnuView",
         text::other::kMenuView,
         {{"MnuViewToolBar", text::other::kMenuToolbar, &MainWindow::ToggleToolBar},
          {"MnuViewStatusBar", text::other::kMenuStatusBar, &MainWindow::ToggleStatusBar}}},
        {"MnuHelp",
         text::other::kMenuHelp,
         {{"MnuHelpContent", text::other::kMenuContents, nullptr},
          {"MnuHelpAbout", text::other::kMenuAbout, nullptr},
          {"MnuHelpAutoTest", text::other::kMenuProductionExport, nullptr}}},
    };
    menuBar()->setObjectName("MenuBar");
    for (const auto& m : menus) {
        QMenu* menu = menuBar()->addMenu(QString::number(m.text));
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        for (const auto& item : m.items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::number(item.text));
            a->setObjectName(item.name);
            if (item.command) connect(a, &QAction::triggered, this, item.command);
        }
    }
    const std::vector<std::pair<const char*, DialogId>> dialogItems = {
        {"mnuFilePrint", DialogId::PrintSelection},
        {"MnuViewSetMode", DialogId::FunctionOptions},
        {"MnuViewDTMF", DialogId::Dtmf},
        {"MnuView2Tone", DialogId::TwoTone},
        {"MnuView5Tone", DialogId::FiveTone},
        {"MnuViewScan", DialogId::Scan},
        {"MnuViewAlert", DialogId::Alert},
        {"MnuCommBook", DialogId::CommunicationBook},
        {"mnuTestData", DialogId::TestData},
        {"MnuHelpAutoTest", DialogId::ProductionExport},
        {"MnuModelInfo", DialogId::ModelBand},
        {"MnuSetCom", DialogId::SerialPort},
        {"MnuSetLanguage", DialogId::Language},
        {"MnuProPassWord", DialogId::ProgrammingPassword},
        {"MnuProCheck", DialogId::ConnectionCheck},
        {"MnuProFindCable", DialogId::FindCable},
        {"MnuProFleet", DialogId::Fleet},
        {"MnuProHistory", DialogId::History},
        {"MnuHelpAbout", DialogId::About},
        {"MnuHelpContent", DialogId::Help},
    };
    for (const auto& [name, id] : dialogItems)
        connect(MenuAction(name), &QAction::triggered, this, [this, id = id] { OpenDialog(id); });
    using RowEdit = ChannelList::RowEdit;
    const std::pair<const char*, RowEdit> clipItems[] = {{"MnuCHCut", RowEdit::Cut},
                                                         {"MnuCHCopy", RowEdit::Copy},
                                                         {"MnuCHPaste", RowEdit::Paste},
                                                         {"MnuCHDelete", RowEdit::Delete}};
    for (const auto& [name, edit] : clipItems)
        connect(MenuAction(name), &QAction::triggered, this,
                [this, e = edit] { list_->SetCHEdit(e); });
    // The desktop's usual keys where the radio's own program had none.
    const std::pair<const char*, QKeySequence> fileKeys[] = {
        {"mnuFileNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnuFileOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuFileSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuFileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"mnuFilePrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuFileExit", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const auto& [name, key] : fileKeys) MenuAction(name)->setShortcut(key);
    MenuAction("MnuCHCut")->setShortcut(QKeySequence::Cut);
    MenuAction("MnuCHCopy")->setShortcut(QKeySequence::Copy);
    MenuAction("MnuCHPaste")->setShortcut(QKeySequence::Paste);
    MenuAction("MnuCHDelete")->setShortcut(QKeySequence::Delete);
    MenuAction("MnuCHInsert")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert));
    MenuAction("MnuCHRemove")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    MenuAction("mnuEditUndo")->setShortcut(QKeySequence::Undo);
    MenuAction("mnuEditRedo")
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(MenuAction("MnuCHInsert"), &QAction::triggered, this,
            [this] { list_->InsertRowCommand(); });
    connect(MenuAction("MnuCHRemove"), &QAction::triggered, this,
            [this] { list_->RemoveRowCommand(); });
    connect(MenuAction("MnuCHSortFre"), &QAction::triggered, this,
            [this] { list_->SortCommand(SortKey::Frequency); });
    connect(MenuAction("MnuCHSortName"), &QAction::triggered, this,
            [this] { list_->SortCommand(SortKey::Name); });
    connect(MenuAction("MnuViewRadio"), &QAction::triggered, this, NoAction);
    MenuAction("MnuViewToolBar")->setCheckable(true);
    MenuAction("MnuViewStatusBar")->setCheckable(true);
    MenuAction("MnuProVerify")->setCheckable(true);
    MenuAction("MnuProVerify")->setChecked(VerifyAfterWriteSetting(ws_.paths));
    MenuAction("MnuProPreview")->setCheckable(true);
    MenuAction("MnuProPreview")->setChecked(PreviewBeforeWriteSetting(ws_.paths));
}

QAction* MainWindow::MenuAction(const char* name) const {
    for (auto* a : menuBar()->findChildren<QAction*>(name)) return a;
    return nullptr;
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
        QAction* item = MenuAction(t.menuItem);
        QAction* button = toolBar_->addAction(MakeToolIcon(t.icon, style()), QString());
        button->setObjectName(t.key);
        button->setToolTip(item->text());  // the text number, localised later
        connect(button, &QAction::triggered, item, &QAction::trigger);
    }
}

void MainWindow::BuildCentre() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("imgSplitter");
    splitter_->setChildrenCollapsible(false);
    // Dragging moves a bar; the window is laid out again when it is released.
    splitter_->setOpaqueResize(false);
    tree_ = new QTreeWidget(splitter_);
    tree_->setObjectName("tvTreeView");
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(kSplitterEdge);
    // No label stands beside the tree and the list: their names are their own.
    tree_->setAccessibleName(QString::number(text::other::kTreeName));
    connect(tree_, &QTreeWidget::itemClicked, this, &MainWindow::OnTreeClick);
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
    nextPane->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(nextPane, &QAction::triggered, this, [this] {
        if (list_->hasFocus())
            tree_->setFocus(Qt::ShortcutFocusReason);
        else
            list_->setFocus(Qt::ShortcutFocusReason);
    });
    addAction(nextPane);
    connect(list_, &ChannelList::EditRequested, this,
            [this](int channel) { OpenDialog(DialogId::ChannelEditor, channel); });
    list_->SetChangeHook([this](const StepName& name, const std::function<void()>& change) {
        ApplyChange(name, change);
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &MainWindow::ShowGridMenu);
    // The clipboard and row keys act on the list only, never while the tree has the focus.
    for (const char* name :
         {"MnuCHCut", "MnuCHCopy", "MnuCHPaste", "MnuCHDelete", "MnuCHInsert", "MnuCHRemove"}) {
        MenuAction(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        list_->addAction(MenuAction(name));
    }
    splitter_->addWidget(tree_);
    splitter_->addWidget(list_);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
}

void MainWindow::Form_Load() {
    ApplyFeatureVisibility();
    LocalizeWindow(this, ws_);
    MenuAction("MnuViewToolBar")->setChecked(true);
    MenuAction("MnuViewStatusBar")->setChecked(true);
    LoadGeometry();
    LoadShowTree();
    ShowListByData();
    UpdateUndoActions();
}

void MainWindow::ApplyFeatureVisibility() {
    const auto& st = ws_.state;
    MenuAction("mnuTestData")->setVisible(st.FactoryMode);
    MenuAction("MnuHelpAutoTest")->setVisible(st.FactoryMode);
    MenuAction("MnuView5Tone")->setVisible(st.Features.FiveTone == 1);
    MenuAction("MnuView2Tone")->setVisible(st.Features.TwoTone == 1);
    MenuAction("MnuViewDTMF")->setVisible(st.Features.Dtmf == 1);
}

void MainWindow::LoadShowTree() {
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, QStringList(QString(kAppTitle)));
    root->setData(0, Qt::UserRole, QString("N0"));
    for (const auto& n : NodeDefs()) {
        if (!NodePresent(n.key, ws_.state)) continue;
        auto* item = new QTreeWidgetItem(root, QStringList(OtherText(ws_, n.text)));
        item->setData(0, Qt::UserRole, QString(n.key));
    }
    root->setExpanded(true);
    fileFilter_ = ToQ(ConfigurationFileFilter(ws_.state.LanguageIndex)).section('|', 0, 0);
}

void MainWindow::OnTreeClick(QTreeWidgetItem* item) {
    QString key = item->data(0, Qt::UserRole).toString();
    if (key == "N1") return list_->setFocus();
    for (const auto& n : NodeDefs())
        if (key == n.key && n.dialog != DialogId::Count) return OpenDialog(n.dialog);
}

void MainWindow::ShowListByData() {
    ShowCaption();
    list_->ShowListByData();
}

// A "*" after the file name while the working data differ from the saved.
void MainWindow::ShowCaption() {
    setWindowTitle(QString("%1:[%2][%3:%4%5]")
                       .arg(kAppTitle, ToQ(ws_.state.BandText),
                            OtherText(ws_, text::other::kCaptionFile), ToQ(ws_.files.DataFileName),
                            IsModified(ws_) ? "*" : ""));
}

void MainWindow::ReShowGrid(int channel) {
    list_->ReShowGrid(channel);
}

void MainWindow::Form_ReLoad() {
    LocalizeWindow(this, ws_);
    LoadShowTree();
    ShowListByData();
    UpdateUndoActions();
    NameControls(this);
}

void MainWindow::SizeControls(int x) {
    int total = splitter_->width() > 0 ? splitter_->width() : width();
    x = std::clamp(x, kSplitterEdge, std::max(kSplitterEdge, total - kSplitterEdge));
    splitter_->setSizes({x, std::max(0, total - x)});
}

int MainWindow::SplitterPosition() const {
    return splitter_->sizes().value(0);
}

void MainWindow::ToggleToolBar() {
    int x = SplitterPosition();
    toolBar_->setVisible(MenuAction("MnuViewToolBar")->isChecked());
    SizeControls(x);
}

// Applies at once and is remembered; a settings file that cannot be written
// leaves the choice for this run only.
void MainWindow::ToggleVerify() {
    bool verify = MenuAction("MnuProVerify")->isChecked();
    link_->Session().SetVerifyAfterWrite(verify);
    SaveVerifyAfterWrite(ws_.paths, verify);
}

void MainWindow::TogglePreview() {
    SavePreviewBeforeWrite(ws_.paths, MenuAction("MnuProPreview")->isChecked());
}

void MainWindow::ToggleStatusBar() {
    int x = SplitterPosition();
    statusBar()->setVisible(MenuAction("MnuViewStatusBar")->isChecked());
    SizeControls(x);
}

void MainWindow::OpenDialog(DialogId id, int arg) {
    const auto open = [&] { DialogRegistry::Instance().Open(id, *this, arg); };
    if (!EditsWorkingData(id)) return open();
    ApplyChange(DialogStepName(id, arg), open);
}

void MainWindow::EditCurrentChannel() {
    if (list_->Row() > 0) OpenDialog(DialogId::ChannelEditor, list_->Row());
}

std::unique_ptr<QSettings> MainWindow::OpenSettings() const {
    if (settingsFile_.isEmpty()) return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(settingsFile_, QSettings::IniFormat);
}

void MainWindow::LoadGeometry() {
    auto s = OpenSettings();
    QRect screen = QApplication::primaryScreen()
                       ? QApplication::primaryScreen()->availableGeometry()
                       : QRect(0, 0, 1024, 768);
    s->beginGroup("Settings");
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
    const QRect place = ClampToScreen(QRect(left, top, std::max(w, kMinWidth), std::max(h, 100)),
                                      at ? at->availableGeometry() : screen);
    move(place.topLeft());
    resize(place.size());
    // The first time the window takes the whole screen, frame included: a
    // client area of the screen's size would push the status bar off it.
    if (!sized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::SaveGeometry() {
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
    if (!laidOut_) {
        SizeControls(kDefaultTreeWidth);
        list_->setFocus();
    }
    laidOut_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!CommandExit(ws_, prompt_, Dialogs())) {
        event->ignore();
        return;
    }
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
    close();
}

}  // namespace tevra
