// The editor dialogs the main window can open: one line per dialog.
#include "ui/main/dialog_registry.h"
#include "ui/main/frm_main.h"

namespace tevra {

void RegisterStandardDialogs([[maybe_unused]] DialogRegistry& r) {
}

}  // namespace tevra
