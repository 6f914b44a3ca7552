// The channel editor: OK writes the channel back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// toLatin1 turns each character back into one byte, and Qt writes '?' for any character outside
// Latin-1.
std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// The code number the chosen entry shows, -1 when none is chosen.
int ChosenCode(const QComboBox* list) {
    // This is used for lists whose entries carry a code number as data, where that number differs
    // from the entry's position.
    return list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

}  // namespace

FreCheckContext ChannelEditorDialog::CheckContext() const {
    return {ws_.state, ws_.paths, prompt_};
}

void ChannelEditorDialog::OnOk() {
    auto values = Values();
    auto result = SaveChannelEdit(ws_.working, number_, values, CheckContext());
    pttIdCode_->setText(QString::fromLatin1(values.pttIdCode.c_str()));
    // The save did not accept the receive text. The dialog stays open with that text selected so
    // it can be retyped.
    if (result.outcome == ChannelEditOutcome::VfoEmpty ||
        result.outcome == ChannelEditOutcome::NotANumber) {
        rxFre_->setFocus();
        rxFre_->selectAll();
        return;
    }
    // Both boxes show the frequencies exactly as the save left them.
    if (result.outcome == ChannelEditOutcome::Saved ||
        result.outcome == ChannelEditOutcome::Corrected) {
        rxFre_->setText(ToQ(result.frequencies.rxText));
        txFre_->setText(ToQ(result.frequencies.txText));
    }
    // A corrected channel keeps the dialog open, so the corrected frequencies can be seen before
    // OK is pressed again. Any other outcome goes on to close it.
    if (result.outcome == ChannelEditOutcome::Corrected) return;
    // The list row is redrawn first, then the channel references are repaired, and only then does
    // the dialog close.
    channelChanged_(number_);
    FixChannelRefs(ws_.working);
    accept();
}

ChannelEditValues ChannelEditorDialog::Values() const {
    ChannelEditValues v;
    v.rxText = Bytes(rxFre_->text());
    v.txText = Bytes(txFre_->text());
    for (std::size_t i = 0; i < kNameBoxes; ++i) v.nameBoxes[i] = Bytes(name_[i]->text());
    v.stepIndex = step_->currentIndex();
    v.bandWidth = bandWidth_->currentIndex();
    v.txPower = txPower_->currentIndex();
    v.rxToneType = rx_.type->currentIndex();
    v.txToneType = tx_.type->currentIndex();
    v.scrambler = scrambler_->currentIndex();
    v.dtmfPttId = dtmfPttId_->currentIndex();
    v.tone5PttId = tone5PttId_->currentIndex();
    v.busyLock = busyLock_->currentIndex();
    // The squelch list holds only the current subset of modes, so the stored value is the entry's
    // master index, not its position.
    v.sqlMode = ChosenCode(sqlMode_);
    v.extraDisplayEntry = extraDisplay_->currentIndex();
    v.signalling = SignallingKind();
    v.rxCtcss = rx_.ctcss->currentIndex();
    v.txCtcss = tx_.ctcss->currentIndex();
    v.rxDcs = rx_.dcs->currentIndex();
    v.txDcs = tx_.dcs->currentIndex();
    v.rxDcsInvert = rx_.invert->isChecked();
    v.txDcsInvert = tx_.invert->isChecked();
    // The DTMF list holds every code with data equal to its index, so the index is the code.
    v.dtmfCode = codes_[0]->currentIndex();
    v.tone2Code = ChosenCode(codes_[1]);
    v.tone5Code = ChosenCode(codes_[2]);
    v.txInhibit = txInhibit_->isChecked();
    v.reverse = reverse_->isChecked();
    v.talkAround = talkAround_->isChecked();
    v.compander = compander_->isChecked();
    v.scanSkip = scanSkip_->isChecked();
    v.pttIdDecode = pttIdDecode_->isChecked();
    v.pttIdCode = Bytes(pttIdCode_->text());
    return v;
}

}  // namespace tevra
