/*
 * Shows one fixed model entry and a list of band names, built by mapping each list index to a band
 * code and each code to its text. On accept, a band different from the current one is applied only
 * after the user confirms a warning about clearing frequencies. A new configuration is then made,
 * and the newData callback runs so the caller can refresh.
 */
#include "ui/dialogs/model_band_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/data/files/configuration_commands.h"
#include "core/data/sections/band.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {

ModelBandDialog::ModelBandDialog(Workspace& ws, Prompt& prompt, QWidget* parent,
                                 std::function<void()> newData)
    : QDialog(parent), ws_(ws), prompt_(prompt), newData_(std::move(newData)) {
    setObjectName("FrmModel");
    setWindowTitle(OtherText(ws, text::other::kModelBandTitle));
    FitTitle(this);
    model_ = new QComboBox(this);
    model_->setObjectName("Combo1");
    model_->addItem(ToQ(std::string(kModelListEntry)));
    model_->setCurrentIndex(0);
    band_ = new QComboBox(this);
    band_->setObjectName("Combo2");
    for (int i = 0; i < kBandListSize; ++i)
        band_->addItem(ToQ(std::string(BandStringOfCode(BandCodeOfListIndex(i)))));
    band_->setCurrentIndex(BandListIndexOfCode(ws.state.BandCode));
    auto* label1 = new QLabel(OtherText(ws, text::other::kModel), this);
    label1->setObjectName("Label1");
    auto* label2 = new QLabel(OtherText(ws, text::other::kFrequencyBand), this);
    label2->setObjectName("Label2");
    auto* form = new QFormLayout;
    form->addRow(label1, model_);
    form->addRow(label2, band_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancel(this, ws));
    connect(this, &QDialog::accepted, this, &ModelBandDialog::OnOk);
}

void ModelBandDialog::OnOk() {
    int code = BandCodeOfListIndex(std::max(0, band_->currentIndex()));
    // Accepting with the same band selected does nothing, so the current configuration is kept.
    if (code == ws_.state.BandCode) return;
    auto answer = prompt_.Ask(FromQ(MessageQ(ws_, Msg::ClearFrequencies)), Buttons::OkCancel,
                              Icon::Exclamation, FromQ(MessageQ(ws_, Msg::Warning)));
    if (answer != Answer::Ok) return;
    // The band code and text are set before NewConfiguration so that it finds the new band in the
    // state. newData runs last, once the new data is in place.
    SetBandCode(ws_.state, code);
    ws_.state.BandText = FromQ(band_->currentText());
    NewConfiguration(ws_, prompt_);
    newData_();
}

}  // namespace tevra
