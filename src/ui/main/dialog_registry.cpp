/*
 * Maps each dialog id to its class name and to an opener function. The single registry is built on
 * the first Instance() call, and RegisterStandardDialogs fills it then. Open runs the id's opener
 * when one is registered and otherwise shows a notice naming the class.
 */
#include "ui/main/dialog_registry.h"

#include "ui/main/main_window.h"

namespace tevra {
namespace {

constexpr auto kClassNames = std::to_array<const char*>({
    "ChannelEditorDialog",
    "DtmfDialog",
    "FunctionOptionsDialog",
    "ScanDialog",
    "AlertDialog",
    "CommunicationBookDialog",
    "RadioInfoDialog",
    "TwoToneDialog",
    "FiveToneDialog",
    "TestDataDialog",
    "ProductionExportDialog",
    "PrintSelectionDialog",
    "ModelBandDialog",
    "SerialPortDialog",
    "LanguageDialog",
    "ProgrammingPasswordDialog",
    "ConnectionCheckDialog",
    "FindCableDialog",
    "FleetDialog",
    "HistoryWindow",
    "AboutDialog",
    "HelpWindow",
});
// The name table must keep one entry per id, in enum order.
static_assert(kClassNames.size() == static_cast<std::size_t>(DialogId::Count));

std::size_t Slot(DialogId id) {
    return static_cast<std::size_t>(id);
}

}  // namespace

bool EditsWorkingData(DialogId id) {
    // Relies on enum order: every editor id comes before ModelBand.
    return id < DialogId::ModelBand;
}

const char* DialogClassName(DialogId id) {
    return Slot(id) < kClassNames.size() ? kClassNames[Slot(id)] : "";
}

DialogRegistry& DialogRegistry::Instance() {
    // A function-local static, built once on first use; C++ makes that first initialisation
    // thread-safe.
    static DialogRegistry registry = [] {
        DialogRegistry r;
        RegisterStandardDialogs(r);
        return r;
    }();
    return registry;
}

void DialogRegistry::Register(DialogId id, DialogOpener opener) {
    // An id outside the table, such as Count, is ignored.
    if (Slot(id) < openers_.size()) openers_[Slot(id)] = std::move(opener);
}

bool DialogRegistry::Has(DialogId id) const {
    return Slot(id) < openers_.size() && static_cast<bool>(openers_[Slot(id)]);
}

DialogOpener DialogRegistry::Opener(DialogId id) const {
    return Has(id) ? openers_[Slot(id)] : DialogOpener();
}

void DialogRegistry::Open(DialogId id, MainWindow& main, int arg) const {
    if (Has(id)) return openers_[Slot(id)](main, arg);
    // An unregistered id shows only an information notice.
    main.prompt().Tell(std::string(DialogClassName(id)) + ": not available yet", Icon::Information);
}

}  // namespace tevra
