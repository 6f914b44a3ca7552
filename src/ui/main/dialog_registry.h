#pragma once
// The one place through which the main window opens its dialogs and the
// windows it shows beside itself. A window plugs in with one line in
// ui/dialogs/dialog_table.cpp:
//     r.Register(DialogId::Dtmf, [](MainWindow& m, int) { DtmfDialog(m.ws(), m.prompt(),
//     &m).exec(); });
// Until then the id opens a short "not available yet" notice.
#include <array>
#include <functional>

namespace tevra {

class MainWindow;

enum class DialogId {
    // The editors: OK changes the working data, one undo step.
    ChannelEditor,  // the argument is the channel number (1..203)
    Dtmf,
    FunctionOptions,
    Scan,
    Alert,
    CommunicationBook,
    RadioInfo,  // the embedded information already held
    TwoTone,
    FiveTone,
    TestData,
    ProductionExport,
    PrintSelection,
    // The tools: settings, the link and windows beside the main window; any
    // change of the working data they make is a new start, not an edit.
    ModelBand,
    SerialPort,
    Language,
    ProgrammingPassword,
    ConnectionCheck,
    FindCable,
    Fleet,
    History,  // a new window beside the main window each time
    About,
    Help,  // the one help window, shown again with the chosen language's file
    Count
};

// True for the editors, whose OK is recorded as an undo step.
bool EditsWorkingData(DialogId id);

// The dialog's class name, as the notice names it.
const char* DialogClassName(DialogId id);

// Opens the window, modally unless its id says otherwise; `arg` is the
// channel number for the channel editor and 0 otherwise. The opener hands the
// window what it uses, and callbacks where the main window must be refreshed.
using DialogOpener = std::function<void(MainWindow& main, int arg)>;

class DialogRegistry {
public:
    // The registry holding every dialog of dialog_table.cpp.
    static DialogRegistry& Instance();

    void Register(DialogId id, DialogOpener opener);
    bool Has(DialogId id) const;
    // The opener registered for the id (empty when none).
    DialogOpener Opener(DialogId id) const;
    void Open(DialogId id, MainWindow& main, int arg = 0) const;

private:
    std::array<DialogOpener, static_cast<std::size_t>(DialogId::Count)> openers_;
};

// Fills the registry with the dialogs that exist (dialog_table.cpp).
void RegisterStandardDialogs(DialogRegistry& registry);

}  // namespace tevra
