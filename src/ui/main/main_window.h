#pragma once
// The program's main window: menus, toolbar, the section tree, the channel
// list and the status bar. Every command of the program starts here.
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/app/prompt.h"
#include "core/data/files/file_commands.h"
#include "core/data/workspace.h"
#include "core/editors/undo_history.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/undo_step_name.h"

class QAction;
class QMenu;
class QSettings;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tevra {

class ChannelList;
class MainLink;
class Port;
struct HistoryActions;
struct HistoryEntry;

// Every item of the menu bar, by what it does; the menu table in
// main_window.cpp gives each its object name, text, action and keys.
enum class MenuCommand {
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileCompare,
    FileImportCsv,
    FileExportCsv,
    FilePrint,
    FileExit,
    ModelBand,
    ChannelCut,
    ChannelCopy,
    ChannelPaste,
    ChannelDelete,
    ChannelInsertRow,
    ChannelRemoveRow,
    ChannelSortByFrequency,
    ChannelSortByName,
    EditUndo,
    EditRedo,
    EditChannel,
    FunctionOptions,
    RadioSettings,
    Dtmf,
    TwoTone,
    FiveTone,
    Scan,
    Alert,
    CommunicationBook,
    ReadRadioInfo,
    TestData,
    SerialPort,
    Language,
    Initialise,
    ProgramRead,
    ProgramWrite,
    VerifyAfterWrite,
    PreviewBeforeWrite,
    History,
    Password,
    CheckConnection,
    FindCable,
    Fleet,
    ToolBar,
    StatusBar,
    HelpContents,
    HelpAbout,
    ProductionExport,
    Count
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settingsFile` names the per-user settings file for the window
    // geometry and the language; empty means the application's own settings
    // store.
    MainWindow(Workspace& ws, Prompt& prompt, const QString& settingsFile = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& ws() { return ws_; }
    Prompt& prompt() { return prompt_; }
    ChannelList* channelList() { return list_; }

    // Rebuilds the tree from the flags and language, and the file filter.
    void LoadShowTree();
    // Shows or hides the menu items that depend on the feature flags and
    // factory mode; called on load and after every radio identification.
    void ApplyFeatureVisibility();
    // Redraws the channel list and sets the window caption.
    void ShowListByData();
    // The caption alone: band and file name.
    void ShowCaption();
    // Redraws the list row of one channel.
    void ReShowGrid(int channel);
    // After a language change: localise again, rebuild tree and list.
    void Form_ReLoad();
    // Keeps the current language as this user's for the next start.
    void RememberLanguage();
    // Lays the controls out with the splitter at x pixels.
    void SizeControls(int x);
    int SplitterPosition() const;

    // The configuration file filter, set by LoadShowTree.
    QString FileFilter() const { return fileFilter_; }
    // The chooser the file commands use; replaceable in tests.
    using FileChooser = std::function<QString(bool save, const QString& preset)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The chooser of the channel import and export (CSV files); replaceable in tests.
    using CsvChooser = std::function<QString(bool save)>;
    void SetCsvChooser(CsvChooser chooser) { chooseCsv_ = std::move(chooser); }
    // Puts `conf` in place of the working configuration as one undo step
    // named `stepName` and redraws the list. Commands that replace the
    // working data as a whole go through here.
    void ReplaceWorkingConfiguration(const StepName& stepName, const Configuration& conf);

    // After the working data were replaced as a whole: the list shows them.
    void AfterNewData(bool replaced);
    // Opens a configuration as File > Open does once the file is chosen.
    void OpenFile(const std::string& path);
    // Opens a window of the registry with this window as its owner; an
    // editor's OK is one undo step.
    void OpenDialog(DialogId id, int arg = 0);
    // Opens the channel editor on the list's current row.
    void EditCurrentChannel();

    // Runs the radio commands (menus and toolbar). Read and write return at
    // once with the progress dialog up; the conversation runs on the event loop.
    void StartRead();
    // With Preview before Write on, the radio is read first and the write
    // runs only when the differences window is accepted.
    void StartWrite();
    void ReadRadioInfo();

    // File > Compare With...: the current configuration against a
    // configuration file (.dat with its .fre), an image (.img) or the radio.
    // The differences window stays open beside the main window.
    void CompareWithFile(const std::string& path);
    void CompareWithRadio();
    // What the history window's buttons do with an entry's backup.
    HistoryActions HistoryCommands();
    // The radio link; tests put a simulated port in place of the serial ports.
    MainLink& Link() { return *link_; }
    void SetPortFactory(
        const std::function<std::unique_ptr<Port>(std::function<void(std::span<const uint8_t>)>)>&
            makePort);

    // The save command (asks before overwriting; untitled runs save-as).
    void SaveCommand() { SaveNow(); }
    // The same; false when nothing was saved.
    bool SaveNow();

    // Runs a change of the working configuration as one undo step named
    // `name` ("paste of 5 channels"); no step when nothing changed. Every
    // command that changes the working data goes through here.
    void ApplyChange(const StepName& name, const std::function<void()>& change);
    void Undo();
    void Redo();
    // New data (new, open, read): nothing before it can be undone.
    void ClearUndoHistory();
    const UndoHistory& History() const { return history_; }

    QMenu* createPopupMenu() override;

    // The menu bar's action of the command.
    QAction* Action(MenuCommand command) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void BuildMenus();
    void BuildToolBar();
    void BuildCentre();
    void OnTreeClick(QTreeWidgetItem* item);
    void ToggleToolBar();
    void ToggleStatusBar();
    void ToggleVerify();
    void TogglePreview();
    void CmdCompareWith();
    // The differences of `other` from the current configuration in a window
    // of their own; `compared` names `other`, an image as read or a configuration.
    void ShowDifferences(const Workspace& other, bool otherIsImage, const QString& compared);
    // The history entry's backup as an untitled configuration, as after a read.
    void OpenBackup(const HistoryEntry& entry);
    std::optional<CommData> ReadBackup(const HistoryEntry& entry);
    void LoadGeometry();
    void SaveGeometry();
    std::unique_ptr<QSettings> OpenSettings() const;

    // Commands.
    FileDialogs Dialogs();
    void CmdNew();
    void CmdOpen();
    void CmdSaveAs();
    void CmdInit();
    void CmdExit();
    void CmdImportChannels();
    void CmdExportChannels();
    void UpdateUndoActions();
    // The undo step of a dialog's OK: "changes in <the dialog's menu text>".
    static StepName DialogStepName(DialogId id, int arg);
    void ShowGridMenu(const QPoint& at);

    Workspace& ws_;
    Prompt& prompt_;
    QString settingsFile_;
    QString fileFilter_;
    FileChooser chooseFile_;
    CsvChooser chooseCsv_;
    QTreeWidget* tree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    ChannelList* list_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::array<QAction*, static_cast<std::size_t>(MenuCommand::Count)> actions_{};
    std::unique_ptr<MainLink> link_;
    bool laidOut_ = false;
    UndoHistory history_;
    int changing_ = 0;  // ApplyChange calls in progress
};

}  // namespace tevra
