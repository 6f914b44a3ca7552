/*
 * Runs a connection check on a chosen serial port and lists its steps, each with its result and
 * details. The constructor builds the port list, the step list, a hidden label for the fix and the
 * Check and Close buttons. Check() marks a check as under way and passes the port name and a
 * completion callback to checker_. When the callback runs, it clears the busy state, fills the
 * step list through ShowSteps and refills the port list. The default checker forwards to run_, and
 * the default lister comes from the workspace paths.
 */
#include "ui/dialogs/connection_check_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// clang-format off
constexpr std::pair<const char*, int> kStepNames[] = {
    {"present", text::other::kStepPresent},
    {"permission", text::other::kStepPermission},
    {"free", text::other::kStepFree},
    {"open", text::other::kStepOpen},
    {"echo", text::other::kStepEcho},
    {"radio", text::other::kStepRadio},
    {"identity", text::other::kStepIdentity},
};
// clang-format on

QString StepName(const Workspace& ws, const std::string& step) {
    // A step key listed in kStepNames is shown in the current language; an unknown key is shown as
    // it stands.
    for (const auto& [name, key] : kStepNames)
        if (step == name) return OtherText(ws, key);
    return ToQ(step);
}

}  // namespace

ConnectionCheckDialog::ConnectionCheckDialog(Workspace& ws, QWidget* parent,
                                             ConnectionChecker checker, PortLister lister)
    : QDialog(parent),
      ws_(ws),
      run_(new ConnectionCheckRun(ws, this)),
      lister_(lister ? std::move(lister) : SystemPortLister(ws.paths)) {
    // The default checker captures this and calls run_, which is parented to the dialog, so both
    // live exactly as long as the dialog.
    checker_ = checker
                   ? std::move(checker)
                   : [this](const std::string& asked, std::function<void(ConnectionCheck)> done) {
                         run_->Start(asked, std::move(done));
                     };
    setObjectName("FrmCheckConnection");
    setWindowTitle(OtherText(ws, text::other::kCheckTitle));
    auto* portLabel = new QLabel(OtherText(ws, text::other::kPort), this);
    portLabel->setObjectName("lblPort");
    port_ = new QComboBox(this);
    port_->setObjectName("cmbPort");
    port_->setMinimumWidth(200);
    portLabel->setBuddy(port_);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(portLabel);
    portRow->addWidget(port_);
    portRow->addStretch(1);
    // The list is still empty here, so FillPorts preselects the port in use (ComPort).
    FillPorts();
    steps_ = new QTreeWidget(this);
    steps_->setObjectName("Steps");
    steps_->setAccessibleName(OtherText(ws, text::other::kCheckSteps));
    steps_->setRootIsDecorated(false);
    steps_->setWordWrap(true);
    steps_->setHeaderLabels({OtherText(ws, text::other::kCheckColumnStep),
                             OtherText(ws, text::other::kCheckColumnResult),
                             OtherText(ws, text::other::kCheckColumnDetails)});
    steps_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    steps_->setMinimumSize(640, 260);
    auto* buttons = new QDialogButtonBox(this);
    auto* check =
        buttons->addButton(OtherText(ws, text::other::kCheckButton), QDialogButtonBox::ActionRole);
    check->setObjectName("cmdCheck");
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("cmdClose");
    connect(check, &QPushButton::clicked, this, &ConnectionCheckDialog::Check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list cuts long lines at its edge; the fix is whole below it.
    fix_ = new QLabel(this);
    fix_->setObjectName("Fix");
    fix_->setWordWrap(true);
    fix_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Empty, it would be a nameless stop for a screen reader.
    fix_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(steps_);
    layout->addWidget(fix_);
    layout->addWidget(buttons);
}

void ConnectionCheckDialog::FillPorts() {
    // The list is empty only on the first fill, which shows the stored ComPort; later refills keep
    // whatever port the user chose, e.g. port 3 stays chosen if it is still listed.
    int shown = port_->currentIndex() < 0 ? ws_.state.ComPort : port_->currentData().toInt();
    port_->clear();
    for (const auto& [n, text] : PortEntries(ws_, lister_(), ws_.state.ComPort))
        port_->addItem(text, n);
    int i = port_->findData(shown);
    // A port that is no longer listed falls back to the first entry.
    port_->setCurrentIndex(i < 0 ? 0 : i);
}

void ConnectionCheckDialog::Check() {
    // checking_ is cleared only in the completion callback, so clicks during a pending check are
    // dropped.
    if (checking_) return;
    // With no port at all the check says so, and how to find the cable.
    const int n = port_->currentIndex() < 0 ? 0 : port_->currentData().toInt();
    checking_ = true;
    steps_->clear();
    fix_->clear();
    fix_->hide();
    // The window still answers meanwhile: Close works, a screen reader reads.
    setCursor(Qt::BusyCursor);
    // The callback may run before checker_ returns or later, so every piece of busy state is set
    // before this call.
    checker_("COM" + std::to_string(n), [this](ConnectionCheck check) {
        checking_ = false;
        unsetCursor();
        ShowSteps(check);
        FillPorts();  // a cable plugged in meanwhile is offered next time
    });
}

void ConnectionCheckDialog::ShowSteps(const ConnectionCheck& check) {
    for (const auto& step : check.steps) {
        auto details = VisibleQ(step.detail);
        // A step with a fix gets it appended to its details. The label below shows the fix of the
        // last such step, because each one overwrites the text before it.
        if (!step.fix.empty()) {
            const auto fix = OtherText(ws_, text::other::kCheckFix).arg(VisibleQ(step.fix));
            details += "\n" + fix;
            fix_->setText(fix);
            fix_->show();
        }
        auto* item = new QTreeWidgetItem(
            steps_,
            {StepName(ws_, step.step),
             OtherText(ws_, step.ok ? text::other::kCheckOk : text::other::kCheckFailed), details});
        // The untranslated step key is kept on the row, so the row can be found whatever language
        // is shown.
        item->setData(0, Qt::UserRole, ToQ(step.step));
        item->setToolTip(2, details);
    }
    GrowToFit(this);
}

}  // namespace tevra
