/*
 * Shows the progress of a read or write and turns every attempt to leave into a StopRequested
 * signal. The Stop button, Escape (through reject) and the close box all emit it. Only Finish,
 * which sets finishing_ before done(Accepted), lets the dialog close. The owner moves the bar
 * through SetProgressValue.
 */
#include "ui/dialogs/transfer_progress_dialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {

TransferProgressDialog::TransferProgressDialog(const Workspace& ws, bool writing, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FrmProgress");
    setWindowTitle(MessageQ(ws, writing ? Msg::TitleWrite : Msg::TitleRead));
    FitTitle(this);
    auto* label = new QLabel(MessageQ(ws, Msg::Completion), this);
    label->setObjectName("Label1");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar1");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    percent_ = new QLabel("0%", this);
    percent_->setObjectName("Label2");
    percent_->setMinimumWidth(40);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(bar_, 1);
    row->addWidget(percent_);
    auto* stop = new QPushButton(OtherText(ws, text::other::kStopButton), this);
    stop->setObjectName("cmdStop");
    // Without auto-default, Enter does not press Stop.
    stop->setAutoDefault(false);
    connect(stop, &QPushButton::clicked, this, &TransferProgressDialog::StopRequested);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(stop, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TransferProgressDialog::SetProgressValue(int v) {
    // The bar is clamped to 0..100 while the label shows v as given, so 120 gives a full bar
    // beside "120%".
    bar_->setValue(std::clamp(v, 0, 100));
    percent_->setText(QString("%1%").arg(v));
}

int TransferProgressDialog::Value() const {
    return bar_->value();
}

void TransferProgressDialog::Finish() {
    finishing_ = true;
    done(QDialog::Accepted);
}

void TransferProgressDialog::reject() {
    // Escape comes here; the dialog stays open and only asks for a stop.
    emit StopRequested();
}

void TransferProgressDialog::closeEvent(QCloseEvent* event) {
    // Only a close that Finish started is allowed; any other close is refused and asks for a stop.
    if (finishing_) return event->accept();
    event->ignore();
    emit StopRequested();
}

}  // namespace tevra
