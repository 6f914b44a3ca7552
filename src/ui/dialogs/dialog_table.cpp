// The editor dialogs the main window can open: one line per dialog.
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_print_list.h"
#include "ui/main/dialog_registry.h"
#include "ui/main/frm_main.h"

namespace tevra {

void RegisterStandardDialogs([[maybe_unused]] DialogRegistry& r) {
    r.Register(DialogId::PrintList, FrmPrintList::Open);
    r.Register(DialogId::TwoTone, Frm2Tone::Open);
    r.Register(DialogId::FiveTone, Frm5Tone::Open);
}

}  // namespace tevra
