#include "ui/dialogs/find_cable_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "platform/port_details.h"
#include "ui/main/qt_texts.h"

namespace tevra {

FindCableDialog::FindCableDialog(Workspace& ws, QWidget* parent, PortSurvey survey)
    : QDialog(parent),
      ws_(ws),
      survey_(survey ? std::move(survey) : [&ws] { return DescribePorts(ws.paths); }) {
    setObjectName("FrmFindCable");
    setWindowTitle(OtherText(ws, text::other::kFindCableTitle));
    instruction_ = new QLabel(OtherText(ws, text::other::kFindCableUnplug), this);
    instruction_->setObjectName("Instruction");
    instruction_->setWordWrap(true);
    instruction_->setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(this);
    next_ = buttons->addButton(OtherText(ws, text::other::kFindCableNext),
                               QDialogButtonBox::ActionRole);
    next_->setObjectName("cmdNext");
    use_ =
        buttons->addButton(OtherText(ws, text::other::kFindCableUse), QDialogButtonBox::AcceptRole);
    use_->setObjectName("cmdUse");
    use_->hide();
    auto* cancel =
        buttons->addButton(OtherText(ws, text::other::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("CommandCancel");
    connect(next_, &QPushButton::clicked, this, &FindCableDialog::OnNext);
    connect(use_, &QPushButton::clicked, this, &FindCableDialog::OnUse);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    timer_ = new QTimer(this);
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &FindCableDialog::Poll);
    connect(this, &QDialog::finished, timer_, &QTimer::stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addWidget(buttons);
}

void FindCableDialog::OnNext() {
    if (stage_ == 1) {
        stage_ = 2;
        next_->setEnabled(false);
        instruction_->setText(OtherText(ws_, text::other::kFindCableLooking));
        pollsLeft_ = kPolls;
        timer_->start();
        return Poll();
    }
    // From the start, or again after nothing appeared.
    before_.reset();
    found_.reset();
    use_->hide();
    stage_ = 1;
    instruction_->setText(OtherText(ws_, text::other::kFindCablePlugIn));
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
    if (appeared.empty() && --pollsLeft_ > 0) return;
    timer_->stop();
    stage_ = 3;
    next_->setEnabled(true);
    if (appeared.empty()) {
        stage_ = 0;
        instruction_->setText(OtherText(ws_, text::other::kFindCableNothing));
        return;
    }
    found_ = appeared.front();
    auto name = "COM" + std::to_string(found_->number) + " (" + NameToStore(*found_) + ", " +
                ChipFamily(found_->usb) + ")";
    instruction_->setText(OtherText(ws_, text::other::kFindCableFound).arg(ToQ(name)));
    next_->hide();
    use_->show();
}

void FindCableDialog::OnUse() {
    if (!found_) return;
    if (!StoreFoundPort(ws_.paths, *found_)) {
        instruction_->setText(OtherText(ws_, text::other::kFindCableNotStored));
        return;
    }
    ws_.state.ComPort = static_cast<int16_t>(found_->number);
    accept();
}

}  // namespace tevra
