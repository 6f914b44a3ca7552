// The channel editor: the edit record loaded into the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "ui/dialogs/frm_ch_edit.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Record texts are bytes; one byte per character keeps them unchanged.
QString Bytes(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

void SelectEntry(QComboBox* list, int index) {
    list->setCurrentIndex(EntryOrFirst(index, list->count()));
}

// The entry showing the code number; when none does, the first entry if
// `firstWhenMissing`, else nothing.
void SelectCode(QComboBox* list, int code, bool firstWhenMissing) {
    int i = list->findData(code);
    list->setCurrentIndex(i >= 0 ? i : (firstWhenMissing && list->count() > 0 ? 0 : -1));
}

bool ReceiveIsSet(const UFreData& c) {
    auto value = c.RxFre.Value();
    return !value.empty() && value != kUnsetFrequency;
}

}  // namespace

void FrmCHEdit::LoadRecord(const UFreData& c) {
    loading_ = true;
    for (auto* list : codes_) list->hide();
    for (const auto* tone : {&rx_, &tx_})
        for (QWidget* w : {static_cast<QWidget*>(tone->ctcss), static_cast<QWidget*>(tone->dcs),
                           static_cast<QWidget*>(tone->invert)})
            w->hide();
    LoadFrequencies(c);
    LoadName(c);
    LoadLists(c);
    LoadSignalling(c);
    LoadTone(rx_, c.RxToneType, c.RxCtcss, c.RxDcs, c.RxDcsInvert);
    LoadTone(tx_, c.TxToneType, c.TxCtcss, c.TxDcs, c.TxDcsInvert);
    LoadChecks(c);
    loading_ = false;
    SetSqlList();
    SelectSquelch(c.SqlMode);
    SetAvailable(ReceiveIsSet(c));
}

void FrmCHEdit::LoadFrequencies(const UFreData& c) {
    auto& prompt = prompt_;
    auto rx = FreDataToText(c.RxFre.Raw(), ws_.state, prompt);
    auto offset = OffsetDataToText(c.OffsetFre.Raw(), prompt);
    rxFre_->setText(ToQ(rx));
    SelectEntry(offsetDir_, c.OffsetDir);
    offset_->setText(ToQ(offset));
    txFre_->setText(ToQ(TransmitTextOf(rx, c.OffsetDir, offset)));
}

void FrmCHEdit::LoadName(const UFreData& c) {
    for (std::size_t i = 0; i < kNameBoxes; ++i) name_[i]->setText(Bytes(NameBoxText(c.ChName, i)));
}

void FrmCHEdit::LoadLists(const UFreData& c) {
    SelectEntry(step_, c.StepIndex);
    SelectEntry(bandWidth_, c.BandWidth);
    txPower_->setCurrentIndex(TxPowerEntry(c.TxPower));
    SelectEntry(dtmfPttId_, c.DTMFPttId);
    SelectEntry(tone5PttId_, c.Tone5PttId);
    SelectEntry(scrambler_, c.Scrambler);
    SelectEntry(busyLock_, c.BusyLock);
    extraDisplay_->setCurrentIndex(ExtraDisplayEntry(c.ExtraDisplay));
}

// The lists of the kinds not chosen keep the stored codes too, so that OK
// writes back what was there.
void FrmCHEdit::LoadSignalling(const UFreData& c) {
    int kind = c.Signalling >= 1 && c.Signalling <= 3 ? c.Signalling : 0;
    SelectEntry(signalling_, signalling_->findData(kind));
    kind = SignallingKind();
    SelectEntry(codes_[0], c.DTMFCode);
    SelectCode(codes_[1], c.Tone2Code, kind == 2);
    SelectCode(codes_[2], c.Tone5Code, kind == 3);
    if (kind > 0) codes_[static_cast<std::size_t>(kind - 1)]->show();
}

void FrmCHEdit::LoadTone(const ToneControls& tone, int type, int ctcss, int dcs, int invert) {
    SelectEntry(tone.type, type);
    SelectEntry(tone.ctcss, ctcss);
    SelectEntry(tone.dcs, dcs);
    tone.invert->setChecked(invert != 0);
    ShowToneLists(tone);
}

void FrmCHEdit::LoadChecks(const UFreData& c) {
    txInhibit_->setChecked(c.TxInhibit != 0);
    reverse_->setChecked(c.Reverse != 0);
    talkAround_->setChecked(c.TalkAround != 0);
    compander_->setChecked(c.Compander != 0);
    scanSkip_->setChecked(c.ScanSkip != 0);
    pttIdDecode_->setChecked(c.PttIdDecode != 0);
    pttIdCode_->setText(Bytes(c.PttIdCode.Value()));
}

// Without a receive frequency only that can be typed; PA, PB and the VFO
// have no PTT ID of their own.
void FrmCHEdit::SetAvailable(bool available) {
    QList<QWidget*> fields;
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
