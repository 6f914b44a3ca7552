/*
 * Lists "COMn" names from a port lister, selects the stored port, and asks the lister again every
 * kRefreshMs to refill the list when the set of names changes. portId_ holds the picked number
 * across refills. OK writes that number into the workspace state and saves it.
 */
#include "ui/dialogs/frm_com_set.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/settings_files.h"
#include "core/app/text_numbers.h"
#include "platform/port_list.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

// The number after "COM", or nothing when the rest is not a number.
std::optional<int> PortNumber(const QString& text) {
    bool ok = false;
    // The first three characters are skipped, whatever they are: "COM12" gives 12, and "COMx"
    // gives nothing.
    int n = text.mid(3).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

FrmComSet::FrmComSet(Workspace& ws, QWidget* parent, PortLister lister)
    : QDialog(parent), ws_(ws), lister_(lister ? std::move(lister) : SystemPortLister(ws.paths)) {
    setObjectName("FrmComSet");
    setWindowTitle(OtherText(ws, text::other::kSerialPortTitle));
    FitTitle(this);
    auto* label = new QLabel(OtherText(ws, text::other::kPort), this);
    label->setObjectName("Label1");
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->setMinimumWidth(140);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(MakeOkCancel(this, ws));
    connect(combo_, &QComboBox::activated, this, &FrmComSet::OnPicked);
    connect(this, &QDialog::accepted, this, &FrmComSet::OnOk);

    // The first fill tries to select the port stored in the workspace state.
    Fill(PortNames(), ws_.state.ComPort);
    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &FrmComSet::Refresh);
    // The polling stops once the dialog closes, whether by OK or by Cancel.
    connect(this, &QDialog::finished, timer_, &QTimer::stop);
    timer_->start();
}

QStringList FrmComSet::PortNames() const {
    QStringList names;
    for (int n : lister_()) names << QString("COM%1").arg(n);
    return names;
}

void FrmComSet::Fill(const QStringList& names, int wanted) {
    combo_->clear();
    combo_->addItems(names);
    // With no ports, nothing is selected and portId_ becomes 0.
    if (combo_->count() == 0) {
        portId_ = 0;
        return;
    }
    int i = combo_->findText(QString("COM%1").arg(wanted));
    // A port no longer present falls back to the first entry.
    combo_->setCurrentIndex(i < 0 ? 0 : i);
    portId_ = PortNumber(combo_->currentText()).value_or(0);
}

// Refilling an unchanged list would reset an open drop-down every second.
void FrmComSet::Refresh() {
    QStringList names = PortNames();
    QStringList shown;
    for (int i = 0; i < combo_->count(); ++i) shown << combo_->itemText(i);
    // A refill keeps the picked port selected when it is still listed.
    if (names != shown) Fill(names, portId_);
}

void FrmComSet::OnPicked(int index) {
    // Index -1 (nothing chosen) gives 0, as does a name without a number.
    portId_ = index < 0 ? 0 : PortNumber(combo_->itemText(index)).value_or(0);
}

void FrmComSet::OnOk() {
    // With nothing selected the state's port becomes 0, and nothing is saved.
    if (combo_->currentIndex() < 0) {
        ws_.state.ComPort = 0;
        return;
    }
    // A name without a number leaves the state and the saved setting unchanged.
    if (auto n = PortNumber(combo_->currentText())) {
        ws_.state.ComPort = static_cast<int16_t>(*n);
        SaveComPort(ws_.paths, *n);
    }
}

}  // namespace tevra

namespace tevra {

PortLister SystemPortLister(const ProgramPaths& paths) {
    // paths is captured by copy, and the ports are listed again on each call.
    return [paths] {
        std::vector<int> numbers;
        for (const auto& entry : ListPorts(paths)) numbers.push_back(entry.number);
        return numbers;
    };
}

}  // namespace tevra
