// The editor dialogs the main window can open: one line per dialog. The
// dialogs never see the main window; each gets here only what it uses.
#include "core/data/sections/channel.h"
#include "ui/dialogs/alert_dialog.h"
#include "ui/dialogs/communication_book_dialog.h"
#include "ui/dialogs/dtmf_dialog.h"
#include "ui/dialogs/five_tone_dialog.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/dialogs/function_options_dialog.h"
#include "ui/dialogs/print_selection_dialog.h"
#include "ui/dialogs/production_export_dialog.h"
#include "ui/dialogs/radio_info_dialog.h"
#include "ui/dialogs/scan_dialog.h"
#include "ui/dialogs/test_data_dialog.h"
#include "ui/dialogs/two_tone_dialog.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/main_window.h"

namespace tevra {

void RegisterStandardDialogs(DialogRegistry& r) {
    r.Register(DialogId::ChannelEditor, [](MainWindow& m, int channel) {
        if (channel < 1 || channel > kChannelVFO) return;  // no such channel: nothing opens
        FrmCHEdit(m.ws(), m.prompt(), &m, channel, [&m](int c) { m.ReShowGrid(c); }).exec();
    });
    r.Register(DialogId::FunctionOptions, [](MainWindow& m, int) {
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
}

}  // namespace tevra
