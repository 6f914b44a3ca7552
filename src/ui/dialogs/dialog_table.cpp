// The editor dialogs the main window can open: one line per dialog. The
// dialogs never see the main window; each gets here only what it uses.
#include "core/data/sections/channel.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_auto_test.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_emg.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_print_list.h"
#include "ui/dialogs/frm_scan.h"
#include "ui/dialogs/frm_test_data.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/frm_main.h"

namespace tevra {

void RegisterStandardDialogs(DialogRegistry& r) {
    r.Register(DialogId::ChannelEditor, [](frmMain& m, int channel) {
        if (channel < 1 || channel > kChannelVFO) return;  // no such channel: nothing opens
        FrmCHEdit(m.ws(), m.prompt(), &m, channel, [&m](int c) { m.ReShowGrid(c); }).exec();
    });
    r.Register(DialogId::Option,
               [](frmMain& m, int) { FrmOption(m.ws(), &m, [&m] { m.LoadShowTree(); }).exec(); });
    r.Register(DialogId::Dtmf, [](frmMain& m, int) { FrmDTMF(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::Scan, [](frmMain& m, int) { FrmScan(m.ws(), &m).exec(); });
    r.Register(DialogId::Alert, [](frmMain& m, int) { FrmAlert(m.ws(), &m).exec(); });
    r.Register(DialogId::CommuBook,
               [](frmMain& m, int) { FrmCommuBook(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::Emg, [](frmMain& m, int) { FrmEMG(m.ws(), &m).exec(); });
    r.Register(DialogId::TwoTone,
               [](frmMain& m, int) { Frm2Tone(m.ws(), &m, [&m] { m.ShowListByData(); }).exec(); });
    r.Register(DialogId::FiveTone, [](frmMain& m, int) {
        Frm5Tone(m.ws(), m.prompt(), &m, [&m] { m.ShowListByData(); }).exec();
    });
    r.Register(DialogId::PrintList,
               [](frmMain& m, int) { FrmPrintList(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::TestData,
               [](frmMain& m, int) { FrmTestData(m.ws(), m.prompt(), &m).exec(); });
    r.Register(DialogId::AutoTest,
               [](frmMain& m, int) { Frm_AutoTest(m.ws(), m.prompt(), &m).exec(); });
}

}  // namespace tevra
