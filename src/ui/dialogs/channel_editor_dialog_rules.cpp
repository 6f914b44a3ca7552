// The channel editor: what a change of one control does to the others.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/dialogs/channel_editor_dialog.h"
#include "ui/main/qt_texts.h"

namespace tevra {

// Every handler connected here returns early or does nothing while loading_ is set, so LoadRecord
// can fill the controls without triggering these rules.
void ChannelEditorDialog::ConnectRules() {
    connect(rxFre_, &QLineEdit::textChanged, this, &ChannelEditorDialog::OnRxTextChanged);
    connect(signalling_, &QComboBox::currentIndexChanged, this,
            &ChannelEditorDialog::OnSignallingChanged);
    connect(rx_.type, &QComboBox::currentIndexChanged, this, [this] { OnToneTypeChanged(rx_); });
    connect(tx_.type, &QComboBox::currentIndexChanged, this, [this] { OnToneTypeChanged(tx_); });
    connect(dtmfPttId_, &QComboBox::currentIndexChanged, this,
            [this] { OnPttIdChanged(dtmfPttId_, tone5PttId_); });
    connect(tone5PttId_, &QComboBox::currentIndexChanged, this,
            [this] { OnPttIdChanged(tone5PttId_, dtmfPttId_); });
    connect(reverse_, &QCheckBox::toggled, this,
            [this] { OnDirectionFlagToggled(reverse_, talkAround_); });
    connect(talkAround_, &QCheckBox::toggled, this,
            [this] { OnDirectionFlagToggled(talkAround_, reverse_); });
}

void ChannelEditorDialog::OnRxTextChanged() {
    // Empty receive text disables every field except the receive frequency itself.
    if (!loading_) SetAvailable(!rxFre_->text().isEmpty());
}

void ChannelEditorDialog::OnSignallingChanged() {
    if (loading_) return;
    for (auto* list : codes_) list->hide();
    if (int kind = SignallingKind(); kind > 0) {
        auto* list = codes_[static_cast<std::size_t>(kind - 1)];
        list->show();
        list->setEnabled(true);
        // The newly shown list starts on its first code, or on no selection when it is empty, for
        // example when no 2-Tone codes are in use.
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    }
    // The squelch subset depends on whether any signalling is chosen.
    SetSqlList();
}

// The transmit lists follow their type only while the frequencies can be
// edited; the squelch list follows always.
void ChannelEditorDialog::OnToneTypeChanged(const ToneControls& tone) {
    if (loading_) return;
    SetSqlList();
    if (&tone == &tx_ && !offsetDir_->isEnabled()) return;
    const int type = tone.type->currentIndex();
    // Choosing CTCSS resets to the first tone. Choosing DCS resets to the first code and enables
    // the invert box unchecked.
    if (type == 1) tone.ctcss->setCurrentIndex(0);
    if (type == 2) {
        tone.dcs->setCurrentIndex(0);
        tone.invert->setEnabled(true);
        tone.invert->setChecked(false);
    }
    ShowToneLists(tone);
}

void ChannelEditorDialog::ShowToneLists(const ToneControls& tone) {
    const int type = tone.type->currentIndex();
    tone.ctcss->setVisible(type == 1);
    tone.dcs->setVisible(type == 2);
    tone.invert->setVisible(type == 2);
}

// At most one kind of PTT ID is sent.
void ChannelEditorDialog::OnPttIdChanged(QComboBox* changed, QComboBox* other) {
    if (!loading_ && changed->currentIndex() > 0) other->setCurrentIndex(0);
}

// Reverse and talk-around exclude each other.
void ChannelEditorDialog::OnDirectionFlagToggled(QCheckBox* changed, QCheckBox* other) {
    if (loading_) return;
    if (changed->isChecked()) other->setChecked(false);
    SetSqlList();
}

void ChannelEditorDialog::SetSqlList() {
    // The current mode is remembered by its master index; with an empty list it falls back to 0.
    const int remembered = sqlMode_->currentData().isValid() ? sqlMode_->currentData().toInt() : 0;
    const int tone =
        DecodingToneType(rx_.type->currentIndex(), tx_.type->currentIndex(), reverse_->isChecked());
    // The blocker silences the list's signals until it goes out of scope, so clearing and
    // refilling the list emit no index changes.
    QSignalBlocker block(sqlMode_);
    sqlMode_->clear();
    for (int master : SquelchSubset(tone, SignallingKind() > 0))
        sqlMode_->addItem(OtherText(ws_, kSqlModeTexts[static_cast<std::size_t>(master)]), master);
    // The remembered mode is chosen again if it is still in the subset; otherwise the first entry
    // is.
    SelectSquelch(remembered);
}

void ChannelEditorDialog::SelectSquelch(int masterIndex) {
    int i = sqlMode_->findData(masterIndex);
    // A mode missing from the list gives -1, which falls back to the first entry.
    sqlMode_->setCurrentIndex(i >= 0 ? i : 0);
}

int ChannelEditorDialog::SignallingKind() const {
    auto kind = signalling_->currentData();
    // With no entry selected the data is invalid, and the kind counts as 0 (none).
    return kind.isValid() ? kind.toInt() : 0;
}

}  // namespace tevra
