// The channel editor: the edit record loaded into the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Record texts are bytes; one byte per character keeps them unchanged.
QString Bytes(const std::string& s) {
    // This pairs with the toLatin1 in the OK code, so a loaded name returns the same bytes when it
    // is saved.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A receive frequency counts as set only when it is neither empty nor the kUnsetFrequency marker.
// The result decides which controls LoadRecord leaves enabled.
bool ReceiveIsSet(const UFreData& c) {
    auto value = c.RxFre.Value();
    return !value.empty() && value != kUnsetFrequency;
}

}  // namespace

void ChannelEditorDialog::LoadRecord(const UFreData& c) {
    // While loading_ is set, the handlers connected in ConnectRules ignore the changes below.
    // Without it, OnSignallingChanged would reset the stored code to the first entry, and
    // OnRxTextChanged would enable or disable fields from the half-loaded text.
    loading_ = true;
    // Every code list and tone list is hidden first. ShowSignalling and ShowToneLists then show
    // only the ones the record selects.
    for (auto* list : codes_) list->hide();
    for (const auto* tone : {&rx_, &tx_})
        for (QWidget* w : {static_cast<QWidget*>(tone->ctcss), static_cast<QWidget*>(tone->dcs),
                           static_cast<QWidget*>(tone->invert)})
            w->hide();
    FreNotices notices;
    const auto v = EditValuesOf(c, ws_.working.radio, ws_.state, notices);
    // Notices gathered while deriving the values are reported before the controls show them.
    TellFreNotices(CheckContext(), notices);
    ShowFrequencies(v);
    for (std::size_t i = 0; i < kNameBoxes; ++i) name_[i]->setText(Bytes(v.nameBoxes[i]));
    ShowLists(v);
    ShowSignalling(v);
    ShowTone(rx_, v.rxToneType, v.rxCtcss, v.rxDcs, v.rxDcsInvert);
    ShowTone(tx_, v.txToneType, v.txCtcss, v.txDcs, v.txDcsInvert);
    ShowChecks(v);
    // SetSqlList builds the squelch list from the tone types, reverse and signalling, so it must
    // run after those are shown. SelectSquelch then picks the stored mode by its data, falling
    // back to the first entry.
    loading_ = false;
    SetSqlList();
    SelectSquelch(v.sqlMode);
    // Availability follows the stored receive frequency, not the shown text, and runs last so it
    // overrides every enabled state set above.
    SetAvailable(ReceiveIsSet(c));
}

void ChannelEditorDialog::ShowFrequencies(const ChannelEditValues& v) {
    rxFre_->setText(ToQ(v.rxText));
    offsetDir_->setCurrentIndex(v.offsetDir);
    offset_->setText(ToQ(v.offsetText));
    txFre_->setText(ToQ(v.txText));
}

void ChannelEditorDialog::ShowLists(const ChannelEditValues& v) {
    step_->setCurrentIndex(v.stepIndex);
    bandWidth_->setCurrentIndex(v.bandWidth);
    txPower_->setCurrentIndex(v.txPower);
    dtmfPttId_->setCurrentIndex(v.dtmfPttId);
    tone5PttId_->setCurrentIndex(v.tone5PttId);
    scrambler_->setCurrentIndex(v.scrambler);
    busyLock_->setCurrentIndex(v.busyLock);
    extraDisplay_->setCurrentIndex(v.extraDisplayEntry);
}

// The lists of the kinds not chosen keep the stored codes too, so that OK
// writes back what was there.
void ChannelEditorDialog::ShowSignalling(const ChannelEditValues& v) {
    // findData gives -1 when the stored kind is not offered; std::max turns that into index 0,
    // which means none.
    signalling_->setCurrentIndex(std::max(signalling_->findData(v.signalling), 0));
    codes_[0]->setCurrentIndex(v.dtmfCode);
    // A stored code not in use in the radio has no entry, so the list gets index -1 and no
    // selection; ChosenCode then returns -1.
    codes_[1]->setCurrentIndex(codes_[1]->findData(v.tone2Code));
    codes_[2]->setCurrentIndex(codes_[2]->findData(v.tone5Code));
    // Only the list for the stored kind is shown, at index kind minus one.
    if (v.signalling > 0) codes_[static_cast<std::size_t>(v.signalling - 1)]->show();
}

void ChannelEditorDialog::ShowTone(const ToneControls& tone, int type, int ctcss, int dcs,
                                   bool invert) {
    tone.type->setCurrentIndex(type);
    tone.ctcss->setCurrentIndex(ctcss);
    tone.dcs->setCurrentIndex(dcs);
    tone.invert->setChecked(invert);
    ShowToneLists(tone);
}

void ChannelEditorDialog::ShowChecks(const ChannelEditValues& v) {
    txInhibit_->setChecked(v.txInhibit);
    reverse_->setChecked(v.reverse);
    talkAround_->setChecked(v.talkAround);
    compander_->setChecked(v.compander);
    scanSkip_->setChecked(v.scanSkip);
    pttIdDecode_->setChecked(v.pttIdDecode);
    pttIdCode_->setText(Bytes(v.pttIdCode));
}

// Without a receive frequency only that can be typed; PA, PB and the VFO
// have no PTT ID of their own.
void ChannelEditorDialog::SetAvailable(bool available) {
    QList<QWidget*> fields;
    // This collects every line edit, list and check box owned by the dialog, hidden ones included.
    for (auto* w : findChildren<QLineEdit*>()) fields << w;
    for (auto* w : findChildren<QComboBox*>()) fields << w;
    for (auto* w : findChildren<QCheckBox*>()) fields << w;
    for (auto* w : fields)
        if (w != rxFre_) w->setEnabled(available);
    const bool pttId = available && number_ <= kMemoryChannels;
    pttIdCode_->setEnabled(pttId);
    pttIdDecode_->setEnabled(pttId);
}

}  // namespace tevra
