// The windows the main window can open: one line per window. The windows
// never see the main window; each gets here only what it uses.
#include "core/data/sections/channel.h"
#include "platform/link_history.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/alert_dialog.h"
#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/dialogs/communication_book_dialog.h"
#include "ui/dialogs/connection_check_dialog.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/find_cable_dialog.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/fleet_dialog.h"
#include "ui/dialogs/function_options_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/history_window.h"
#include "ui/dialogs/language_dialog.h"
#include "ui/dialogs/model_band_dialog.h"
#include "ui/dialogs/print_selection_dialog.h"
#include "ui/dialogs/production_export_dialog.h"
#include "ui/dialogs/programming_password_dialog.h"
#include "ui/dialogs/radio_info_dialog.h"
#include "ui/dialogs/scan_dialog.h"
#include "ui/dialogs/serial_port_dialog.h"
#include "ui/dialogs/test_data_dialog.h"
#include "ui/dialogs/two_tone_dialog.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/main_window.h"
#include "ui/main/qt_texts.h"
#include "ui/main/qt_translations.h"

namespace tevra {
namespace {

// The help file in the chosen language, in the one help window.
void ShowHelp(MainWindow& m) {
    // Language index 2 picks one help file and every other index the other; both are looked up in
    // the program folder.
    const char* name = m.ws().state.LanguageIndex == 2 ? "KZP307NC.chm" : "KZP307NE.chm";
    // An existing help window child is reused, so at most one is opened through here.
    auto* window = m.findChild<HelpWindow*>();
    if (!window) window = new HelpWindow(&m);
    window->ShowFile(ToQ(m.ws().paths.InProgramFolder(name).string()));
}

// Beside the main window, gone when closed.
void ShowBeside(QWidget* window) {
    // Shown without exec, the window is owned by the main window until closed, then deleted.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace

// Maps each dialog id to a function taking the main window and an int. Only the channel editor
// uses the int, as its channel number.
void RegisterStandardDialogs(DialogRegistry& r) {
    r.Register(DialogId::ChannelEditor, [](MainWindow& m, int channel) {
        // Channel numbers run from 1 to kChannelVFO.
        if (channel < 1 || channel > kChannelVFO) return;  // no such channel: nothing opens
        // The editor calls back with a channel number so the main grid can show that channel
        // again.
        ChannelEditorDialog(m.ws(), m.prompt(), &m, channel, [&m](int c) {
            m.ReShowGrid(c);
        }).exec();
    });
    r.Register(DialogId::FunctionOptions, [](MainWindow& m, int) {
        // After the options change, the main window reloads its tree.
        FunctionOptionsDialog(m.ws(), &m, [&m] { m.LoadShowTree(); }).exec();
    });
    r.Register(DialogId::Dtmf,
               [](MainWindow& m, int) { DtmfDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::Scan, [](MainWindow& m, int) { ScanDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::Alert, [](MainWindow& m, int) { AlertDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::CommunicationBook,
               [](MainWindow& m, int) { CommunicationBookDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::RadioInfo, [](MainWindow& m, int) { RadioInfoDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::TwoTone, [](MainWindow& m, int) {
        // The callback makes the main window refresh its list from the data.
        TwoToneDialog(m.ws(), &m, [&m] { m.ShowListByData(); }).exec();
    });
    r.Register(DialogId::FiveTone, [](MainWindow& m, int) {
        FiveToneDialog(m.ws(), m.prompt(), &m, [&m] { m.ShowListByData(); }).exec();
    });
    r.Register(DialogId::PrintSelection,
               [](MainWindow& m, int) { PrintSelectionDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::TestData,
               [](MainWindow& m, int) { TestDataDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::ProductionExport,
               [](MainWindow& m, int) { ProductionExportDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::ModelBand, [](MainWindow& m, int) {
        // The callback tells the main window that new data arrived.
        ModelBandDialog(m.ws(), m.prompt(), &m, [&m] { m.AfterNewData(true); }).exec();
    });
    r.Register(DialogId::SerialPort,
               [](MainWindow& m, int) { SerialPortDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::Language, [](MainWindow& m, int) {
        // Only an accepted choice is applied. The language is remembered first, then the Qt
        // translations for that index are switched, and then the form texts are reloaded.
        if (LanguageDialog(m.ws(), &m).exec() != QDialog::Accepted) return;
        m.RememberLanguage();
        UseQtTranslations(m.ws().state.LanguageIndex);
        m.Form_ReLoad();
    });
    r.Register(DialogId::ProgrammingPassword,
               [](MainWindow& m, int) { ProgrammingPasswordDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::ConnectionCheck, [](MainWindow& m, int) {
        // Shown by exec() alone: a dialog already on screen would not become modal.
        ConnectionCheckDialog dialog(m.ws(), &m);
        // The check is started before exec, so it is already under way when the dialog opens; a
        // checker that answers at once fills the steps before the dialog is shown.
        dialog.Check();
        dialog.exec();
    });
    r.Register(DialogId::FindCable, [](MainWindow& m, int) { FindCableDialog(m.ws(), &m).exec(); });
    r.Register(DialogId::Fleet,
               [](MainWindow& m, int) { FleetDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::History, [](MainWindow& m, int) {
        // The history window is non-modal and sits beside the main window with the main window's
        // history commands.
        ShowBeside(new HistoryWindow(m.ws(), DefaultHistoryFile(), m.HistoryCommands(), &m));
    });
    r.Register(DialogId::About,
               [](MainWindow& m, int) { AboutDialog(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::Help, [](MainWindow& m, int) { ShowHelp(m); });
}

}  // namespace tevra
