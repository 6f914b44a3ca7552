#pragma once
// The one place through which the main window opens the editor dialogs.
// A dialog plugs in with one line in ui/dialogs/dialog_table.cpp:
//     r.Register(DialogId::Dtmf, [](MainWindow& m, int) { DtmfDialog(m.ws(), m.prompt(),
//     &m).exec(); });
// Until then the id opens a short "not available yet" notice.
#include <array>
#include <functional>

namespace tevra {

class MainWindow;

enum class DialogId {
    ChannelEditor,      // FrmCHEdit; the argument is the channel number (1..203)
    Dtmf,               // DtmfDialog
    FunctionOptions,    // FunctionOptionsDialog
    Scan,               // ScanDialog
    Alert,              // AlertDialog
    CommunicationBook,  // CommunicationBookDialog
    RadioInfo,          // RadioInfoDialog: the embedded information already held
    TwoTone,            // TwoToneDialog
    FiveTone,           // FiveToneDialog
    TestData,           // TestDataDialog
    ProductionExport,   // ProductionExportDialog
    PrintSelection,     // PrintSelectionDialog
    Count
};

// The dialog's class name, as the notice names it.
const char* DialogClassName(DialogId id);

// Opens the dialog modally; `arg` is the channel number for the channel editor
// and 0 otherwise. The opener hands the dialog what it uses, and callbacks
// where the main window must be refreshed after OK.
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
