// The editor dialogs the main window can open: one line per dialog.
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_auto_test.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_emg.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_print_list.h"
#include "ui/dialogs/frm_scan.h"
#include "ui/dialogs/frm_test_data.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/frm_main.h"

namespace tevra {

void RegisterStandardDialogs([[maybe_unused]] DialogRegistry& r) {
    r.Register(DialogId::ChannelEditor, FrmCHEdit::Open);
    r.Register(DialogId::Option, FrmOption::Open);
    r.Register(DialogId::Dtmf, FrmDTMF::Open);
    r.Register(DialogId::Scan, FrmScan::Open);
    r.Register(DialogId::Alert, FrmAlert::Open);
    r.Register(DialogId::CommuBook, FrmCommuBook::Open);
    r.Register(DialogId::Emg, FrmEMG::Open);
    r.Register(DialogId::TwoTone, Frm2Tone::Open);
    r.Register(DialogId::FiveTone, Frm5Tone::Open);
    r.Register(DialogId::PrintList, FrmPrintList::Open);
    r.Register(DialogId::TestData, FrmTestData::Open);
    r.Register(DialogId::AutoTest, Frm_AutoTest::Open);
}

}  // namespace tevra
