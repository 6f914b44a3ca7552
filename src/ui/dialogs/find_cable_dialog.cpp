/*
 * Finds the cable's serial port by difference. The first Next surveys the ports in the background
 * and asks the user to plug the cable in. A second Next starts a timer that resurveys every
 * kPollMs until a new port appears or kPolls looks have passed. One new port is offered directly;
 * several fill a list to choose from. Use stores the chosen port through StoreFoundPort and sets
 * the workspace's COM port. stage_ tells Next and the survey callbacks which step they are in.
 */
#include "ui/dialogs/find_cable_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "platform/port_details.h"
#include "ui/dialogs/serial_port_dialog.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {

// With no survey given, the system's ports are described from the workspace paths.
FindCableDialog::FindCableDialog(Workspace& ws, QWidget* parent, PortSurvey survey)
    : QDialog(parent),
      ws_(ws),
      survey_(survey ? std::move(survey) : [&ws] { return DescribePorts(ws.paths); }) {
    setObjectName("FrmFindCable");
    setWindowTitle(OtherText(ws, text::other::kFindCableTitle));
    instruction_ = new QLabel(OtherText(ws, text::other::kFindCableUnplug), this);
    instruction_->setObjectName("Instruction");
    instruction_->setWordWrap(true);
    instruction_->setMinimumWidth(420);
    choice_ = new QComboBox(this);
    choice_->setObjectName("cmbPorts");
    choice_->setAccessibleName(OtherText(ws, text::other::kPort));
    choice_->hide();
    auto* buttons = new QDialogButtonBox(this);
    next_ = buttons->addButton(OtherText(ws, text::other::kFindCableNext),
                               QDialogButtonBox::ActionRole);
    next_->setObjectName("cmdNext");
    use_ =
        buttons->addButton(OtherText(ws, text::other::kFindCableUse), QDialogButtonBox::AcceptRole);
    use_->setObjectName("cmdUse");
    ShowButtons();
    auto* cancel =
        buttons->addButton(OtherText(ws, text::other::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("CommandCancel");
    connect(next_, &QPushButton::clicked, this, &FindCableDialog::OnNext);
    connect(use_, &QPushButton::clicked, this, &FindCableDialog::OnUse);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    timer_ = new QTimer(this);
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &FindCableDialog::Poll);
    // Closing the dialog, by any button, stops the polling.
    connect(this, &QDialog::finished, timer_, &QTimer::stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addWidget(choice_);
    layout->addWidget(buttons);
}

// The button box shows its buttons and makes its accept button the default
// when it is shown.
void FindCableDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowButtons();
}

void FindCableDialog::ShowButtons() {
    const bool found = !found_.empty();
    // Only one of Next and Use is visible at a time, and the visible one becomes the default
    // button.
    next_->setVisible(!found);
    use_->setVisible(found);
    use_->setEnabled(found);
    (found ? use_ : next_)->setDefault(true);
}

void FindCableDialog::Say(const QString& text) {
    instruction_->setText(text);
    GrowToFit(this);
}

QString FindCableDialog::PortText(const PortDetails& port) const {
    return VisibleQ("COM" + std::to_string(port.number) + " (" + NameToStore(port) + ", ") +
           ChipFamilyQ(ws_, port.usb) + ")";
}

void FindCableDialog::OnNext() {
    // On the second Next, the before-survey has already been started by the first, and Poll waits
    // while it is still running.
    if (stage_ == 1) {
        stage_ = 2;
        next_->setEnabled(false);
        Say(OtherText(ws_, text::other::kFindCableLooking));
        pollsLeft_ = kPolls;
        timer_->start();
        return Poll();
    }
    // From the start, or again after nothing appeared.
    before_.reset();
    found_.clear();
    ShowButtons();
    choice_->hide();
    // stage_ 1 makes the next press of Next start polling rather than start over.
    stage_ = 1;
    Say(OtherText(ws_, text::other::kFindCablePlugIn));
    surveying_.Run<std::vector<PortDetails>>(
        survey_, [this](std::vector<PortDetails> ports) { before_ = std::move(ports); });
}

// The ports before the cable are in before the first look after it.
void FindCableDialog::Poll() {
    if (stage_ != 2 || surveying_.Busy()) return;
    surveying_.Run<std::vector<PortDetails>>(
        survey_, [this](const std::vector<PortDetails>& after) { Compare(after); });
}

void FindCableDialog::Compare(const std::vector<PortDetails>& after) {
    if (stage_ != 2) return;
    auto appeared = AppearedPorts(*before_, after);
    // Each empty look uses up one poll. 40 looks 250 ms apart give the adapter about ten seconds
    // to appear.
    if (appeared.empty() && --pollsLeft_ > 0) return;
    timer_->stop();
    stage_ = 3;
    next_->setEnabled(true);
    // Setting stage 0 makes the next Next start over with a fresh before-survey.
    if (appeared.empty()) {
        stage_ = 0;
        Say(OtherText(ws_, text::other::kFindCableNothing));
        return;
    }
    found_ = std::move(appeared);
    // Two at once (an adapter with two ports, or another device plugged in
    // meanwhile): the user says which is the cable.
    choice_->clear();
    for (const auto& port : found_) choice_->addItem(PortText(port));
    // With a single port the list stays hidden but still holds that port at index 0, which OnUse
    // reads.
    choice_->setVisible(found_.size() > 1);
    Say(found_.size() > 1
            ? OtherText(ws_, text::other::kFindCableSeveral)
            : OtherText(ws_, text::other::kFindCableFound).arg(PortText(found_.front())));
    ShowButtons();
    if (found_.size() > 1)
        choice_->setFocus();
    else
        use_->setFocus();
}

void FindCableDialog::OnUse() {
    int chosen = choice_->currentIndex();
    // An empty or unselected list leaves nothing to use.
    if (chosen < 0 || chosen >= static_cast<int>(found_.size())) return;
    const auto& port = found_[static_cast<std::size_t>(chosen)];
    // If the port cannot be stored, the dialog stays open with a message and ComPort is not
    // changed.
    if (!StoreFoundPort(ws_.paths, port)) {
        Say(OtherText(ws_, text::other::kFindCableNotStored));
        return;
    }
    ws_.state.ComPort = static_cast<int16_t>(port.number);
    accept();
}

}  // namespace tevra
