/*
 * Edits the radio's DTMF settings in place. The constructor builds the code boxes and lists, fills
 * them, lays them out and localizes them, then repairs and shows the stored values. OK checks the
 * kill and stun codes and writes every field back into the same working data. The first
 * kDtmfIdBearingBoxes code boxes carry the DTMF ID and middle character, so leaving the ID box or
 * changing the middle character rewrites them. Focus on a code box records its index, which the
 * special-call dialog reads back through CurDTMFEditID and CodeBox to know where its code goes.
 */
#include "ui/dialogs/dtmf_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/dtmf_special_call_dialog.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// Converts to the single-byte strings the DTMF core functions take; Qt turns characters outside
// Latin-1 into '?'.
std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}
QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text);
}

// Items for the middle and group lists, one per character of kDtmfCharLetters in order. With
// withOff an Off item comes first, so every letter sits one index later.
ValueList Letters(bool withOff) {
    ValueList list;
    if (withOff) list.push_back({Other(text::other::kOff)});
    for (const char* c = kDtmfCharLetters; *c; ++c) list.push_back({Lit(std::string(1, *c))});
    return list;
}

// Each n from `from` to `to` becomes n/10 and n%10 joined by a point: 0 gives "0.0", 25 gives
// "2.5", 250 gives "25.0". The reset list therefore holds 251 items, and item i reads as i tenths.
ValueList TenthsList(int from, int to) {
    ValueList list;
    for (int n = from; n <= to; ++n)
        list.push_back({Lit(std::to_string(n / 10) + "." + std::to_string(n % 10))});
    return list;
}

// Off is item 0 and the NumberList(5, 75) entries follow it, so each number's item is one past its
// place in that list. ShowValues and Store convert through DtmfPauseTimeEntry and
// DtmfPauseTimeOfEntry.
ValueList PauseTimes() {
    ValueList list{{Other(text::other::kOff)}};
    for (auto& entry : NumberList(5, 75)) list.push_back(entry);
    return list;
}

}  // namespace

// data_ refers to ws.working.radio.Dtmf itself, so the repairs in ShowValues and the writes in
// Store land in the working configuration. The middle-list signal is connected only after
// ShowValues, so setting its stored index does not rewrite the code boxes.
DtmfDialog::DtmfDialog(Workspace& ws, Prompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), ws_(ws), data_(ws.working.radio.Dtmf) {
    setObjectName("FrmDTMF");
    setWindowTitle("DTMF");
    CreateControls();
    FillLists();
    LayOut();
    LocalizeWindow(this, ws_);
    MoveFocusOnEnter(this);
    ShowValues();
    connect(lists_[Middle], &QComboBox::currentIndexChanged, this, &DtmfDialog::OnMiddleChanged);
    codes_[0]->setFocus();
}

void DtmfDialog::CreateControls() {
    for (int n = 0; n < kDtmfCodeBoxes; ++n) {
        auto* box = new MappedTextBox(DtmfCodeKey, this);
        box->setObjectName(QString("Text1_%1").arg(n));
        // Box n becomes Text1_n. Boxes from kDtmfKillBox on take the DTMFCode<14> length, the
        // others the DTMFCode<24> length.
        box->setMaxLength(n >= kDtmfKillBox ? DTMFCode<14>::kMaxLength : DTMFCode<24>::kMaxLength);
        // Only gaining focus updates curEditId_, so it keeps the last code box entered even after
        // focus moves on to a list or a button.
        OnFocusChange(box, [this, n](bool gained) {
            if (gained) curEditId_ = static_cast<int16_t>(n);
        });
        codes_[n] = box;
    }
    id_ = new FilteredTextBox(DigitOnly, this);
    id_->setObjectName("Text2");
    id_->setMaxLength(static_cast<int>(kDtmfIdLength));
    // Leaving the ID box pads it and rewrites the ID-bearing codes through OnIdLeft.
    OnFocusChange(id_, [this](bool gained) {
        if (!gained) OnIdLeft();
    });
    // The enum order gives both the array slot and the object name: Ani is Combo1_0 and Pause is
    // Combo1_10.
    for (int i = 0; i < ListCount; ++i) lists_[i] = NewList(this, QString("Combo1_%1").arg(i));
    sideTone_ = new QCheckBox(OtherText(ws_, text::other::kSideTone), this);
    sideTone_->setObjectName("Check1");
}

// Each list's items line up with the stored numbers it shows. Store relies on these exact orders
// and counts when it turns indexes back into values.
void DtmfDialog::FillLists() {
    FillList(lists_[Ani], {{Other(text::other::kOff)}, {Other(text::other::kOn)}}, ws_);
    FillList(lists_[SendTime], DtmfSendTimes(), ws_);
    FillList(lists_[PttIdMode],
             {{Other(text::other::kOff)},
              {Other(text::other::kBegin)},
              {Other(text::other::kEnd)},
              {Other(text::other::kBeginAndEnd)}},
             ws_);
    FillList(lists_[Middle], Letters(false), ws_);
    FillList(lists_[Group], Letters(true), ws_);
    FillList(lists_[Decode],
             {{Other(text::other::kDtmfResponseNone)},
              {Other(text::other::kDtmfResponseRing)},
              {Other(text::other::kDtmfResponseRingAndReply)}},
             ws_);
    FillList(lists_[FirstDelay], NumberList(0, 2500, 10), ws_);
    FillList(lists_[PreDelay], NumberList(10, 2500, 10), ws_);
    FillList(lists_[Reset], TenthsList(0, 250), ws_);
    FillList(lists_[PostDelay], NumberList(10, 2500, 10), ws_);
    FillList(lists_[Pause], PauseTimes(), ws_);
}

void DtmfDialog::LayOut() {
    auto* memory = new QGroupBox(OtherText(ws_, text::other::kMemoryCodes), this);
    auto* memoryGrid = new QGridLayout(memory);
    // k % 8 picks the row and (k / 8) * 2 the column pair, so M1–M8 fill columns 0–1 and M9–M16
    // fill columns 2–3. The hint then spans row 8 across all four columns.
    for (int k = 0; k < 16; ++k)
        AddLabelled(memoryGrid, k % 8, (k / 8) * 2, QString("M%1").arg(k + 1), codes_[k]);
    auto* hint = new QLabel(OtherText(ws_, text::other::kDtmfCharactersHint), memory);
    hint->setWordWrap(true);
    memoryGrid->addWidget(hint, 8, 0, 1, 4);

    auto* codes = new QGridLayout;
    const std::array<QString, 4> captions = {LangText(ws_, "OPTION", text::option::kPttIdBeginCode),
                                             LangText(ws_, "OPTION", text::option::kPttIdEndCode),
                                             LangText(ws_, "OPTION", text::option::kRemoteKill),
                                             LangText(ws_, "OPTION", text::option::kRemoteStun)};
    // codes_[16] to codes_[19] are PTT ID begin, PTT ID end, remote kill and remote stun, in the
    // same order ShowValues and Store use.
    for (int i = 0; i < 4; ++i) AddLabelled(codes, i, 0, captions[i], codes_[16 + i]);

    auto* params = new QGridLayout;
    params->setHorizontalSpacing(7);  // the labels stand 100 twips off their lists
    const std::pair<int, QWidget*> rows[] = {{text::other::kAni, lists_[Ani]},
                                             {text::other::kDigitDuration, lists_[SendTime]},
                                             {text::other::kDtmfId, id_},
                                             {text::other::kSeparator, lists_[Middle]},
                                             {text::other::kGroupCode, lists_[Group]},
                                             {text::other::kDecodeResponse, lists_[Decode]},
                                             {text::other::kFirstDigitDelay, lists_[FirstDelay]},
                                             {text::other::kPreSendDelay, lists_[PreDelay]},
                                             {text::other::kAutoResetTime, lists_[Reset]},
                                             {text::other::kPostSendDelay, lists_[PostDelay]},
                                             {text::other::kPauseTime, lists_[Pause]},
                                             {text::other::kDtmfPttId, lists_[PttIdMode]}};
    int row = 0;
    for (const auto& [text, field] : rows) {
        auto* label = AddLabelled(params, row++, 0, OtherText(ws_, text), field);
        // The PTT ID mode row keeps its list and label, but both are hidden. Store still writes
        // the list's current index, which ShowValues set from the data.
        if (field == lists_[PttIdMode]) label->hide();
    }
    lists_[PttIdMode]->hide();
    // The ID box is kept no wider than a list, so it does not widen the parameter column.
    id_->setMaximumWidth(lists_[Ani]->sizeHint().width());
    params->addWidget(sideTone_, row++, 1);
    params->setRowStretch(row, 1);

    auto* special = new QPushButton(OtherText(ws_, text::other::kSpecialCallButton), this);
    special->setObjectName("CommandSpecial");
    connect(special, &QPushButton::clicked, this, &DtmfDialog::OpenSpecialCall);
    auto* buttons = MakeOkCancel(this, ws_);
    // The standard accept is replaced by OnOk, so the kill/stun check can keep the dialog open.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &DtmfDialog::OnOk);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(special);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* left = new QVBoxLayout;
    left->addWidget(memory);
    left->addLayout(codes);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(params);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // Each code box gets room for at least 26 digit widths in the dialog's font.
    for (auto* box : codes_) box->setMinimumWidth(fontMetrics().horizontalAdvance('0') * 26);
}

void DtmfDialog::ShowValues() {
    // The repair runs first so that the stored numbers used as item indexes below fall inside
    // their lists.
    NormaliseDtmfForDialog(data_);
    lists_[Ani]->setCurrentIndex(data_.Ani);
    lists_[SendTime]->setCurrentIndex(data_.SendTime);
    lists_[PttIdMode]->setCurrentIndex(data_.PttIdMode);
    lists_[Decode]->setCurrentIndex(data_.DecodeResponse);
    lists_[FirstDelay]->setCurrentIndex(data_.FirstDigitDelay);
    id_->setText(FromLatin1(data_.Id.Value()));
    // The middle list starts at stored value 10: MiddleChar 12 shows item 2, the third letter of
    // kDtmfCharLetters. Store adds the 10 back.
    lists_[Middle]->setCurrentIndex(data_.MiddleChar - 10);
    lists_[Group]->setCurrentIndex(DtmfGroupCharEntry(data_.GroupChar));
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k)
        codes_[k]->setText(FromLatin1(DtmfCodeShown(data_.Memory[k])));
    codes_[16]->setText(FromLatin1(DtmfCodeShown(data_.PttIdBegin)));
    codes_[17]->setText(FromLatin1(DtmfCodeShown(data_.PttIdEnd)));
    codes_[18]->setText(FromLatin1(DtmfCodeShown(data_.RemoteKill)));
    codes_[19]->setText(FromLatin1(DtmfCodeShown(data_.RemoteStun)));
    // Delay, reset and pause values go through entry functions because their stored numbers are
    // not plain item indexes. Store, for example, writes the delays as index plus one.
    lists_[PreDelay]->setCurrentIndex(DtmfDelayEntry(data_.PreSendDelay));
    lists_[PostDelay]->setCurrentIndex(DtmfDelayEntry(data_.PostSendDelay));
    lists_[Reset]->setCurrentIndex(DtmfResetTimeEntry(data_.ResetTime));
    lists_[Pause]->setCurrentIndex(DtmfPauseTimeEntry(data_.PauseTime));
    sideTone_->setChecked(data_.SideTone == 1);
}

QString DtmfDialog::MiddleCharText() const {
    return lists_[Middle]->currentText();
}

QString DtmfDialog::DtmfIdText() const {
    return id_->text();
}

// Only the first kDtmfIdBearingBoxes code boxes are rewritten. Each one passes its current text
// through update and shows the result.
void DtmfDialog::UpdateIdBearingCodes(
    const std::function<std::string(const std::string&)>& update) {
    for (int n = 0; n < kDtmfIdBearingBoxes; ++n)
        codes_[n]->setText(FromLatin1(update(Latin1(codes_[n]->text()))));
}

void DtmfDialog::OnIdLeft() {
    // The padded ID is shown in the box first, so the box and the rewritten codes carry the same
    // ID.
    const std::string id = PadDtmfId(Latin1(id_->text()));
    id_->setText(FromLatin1(id));
    // The first byte of the middle list's text is the separator character handed to CodeForNewId.
    const char middle = Latin1(MiddleCharText()).c_str()[0];
    UpdateIdBearingCodes([&](const std::string& code) { return CodeForNewId(code, middle, id); });
}

// Runs on every middle-list change after construction. The ID is taken from the box as it stands,
// without padding.
void DtmfDialog::OnMiddleChanged() {
    const std::string id = Latin1(id_->text());
    const char middle = Latin1(MiddleCharText()).c_str()[0];
    UpdateIdBearingCodes(
        [&](const std::string& code) { return CodeForNewMiddle(code, id, middle); });
}

void DtmfDialog::OpenSpecialCall() {
    // Nothing opens unless the last code box entered is an ID-bearing one, so the special-call
    // dialog writes only into such a box.
    if (curEditId_ < 0 || curEditId_ >= kDtmfIdBearingBoxes) return;
    DtmfSpecialCallDialog(*this, ws_).exec();
}

void DtmfDialog::OnOk() {
    const QString kill = codes_[kDtmfKillBox]->text();
    // Empty kill and stun codes may match. Equal non-empty ones stop OK: focus goes to the kill
    // box, and the dialog stays open with nothing stored.
    if (!kill.isEmpty() && kill == codes_[kDtmfStunBox]->text()) {
        codes_[kDtmfKillBox]->setFocus();
        prompt_.Tell(FromQ(OtherText(ws_, text::other::kKillEqualsStun)));
        return;
    }
    Store();
    accept();
}

void DtmfDialog::Store() {
    data_.Ani = static_cast<int16_t>(lists_[Ani]->currentIndex());
    data_.SendTime = static_cast<int16_t>(lists_[SendTime]->currentIndex());
    data_.PttIdMode = static_cast<int16_t>(lists_[PttIdMode]->currentIndex());
    // The ID is padded here as well, so the stored ID is padded whatever the box holds.
    data_.Id.Set(PadDtmfId(Latin1(id_->text())));
    // These undo the shown offsets: the middle index gets 10 added, and the pre- and post-send
    // delay indexes get one added.
    data_.MiddleChar = static_cast<int16_t>(lists_[Middle]->currentIndex() + 10);
    data_.GroupChar = static_cast<int16_t>(DtmfGroupCharOfEntry(lists_[Group]->currentIndex()));
    data_.DecodeResponse = static_cast<int16_t>(lists_[Decode]->currentIndex());
    data_.FirstDigitDelay = static_cast<int16_t>(lists_[FirstDelay]->currentIndex());
    data_.PreSendDelay = static_cast<int16_t>(lists_[PreDelay]->currentIndex() + 1);
    data_.ResetTime = static_cast<int16_t>(lists_[Reset]->currentIndex());
    data_.PostSendDelay = static_cast<int16_t>(lists_[PostDelay]->currentIndex() + 1);
    data_.PauseTime = static_cast<int16_t>(DtmfPauseTimeOfEntry(lists_[Pause]->currentIndex()));
    data_.SideTone = sideTone_->isChecked() ? 1 : 0;
    for (std::size_t k = 0; k < kDtmfMemoryCodes; ++k)
        StoreDtmfCode(data_.Memory[k], Latin1(codes_[k]->text()));
    StoreDtmfCode(data_.PttIdBegin, Latin1(codes_[16]->text()));
    StoreDtmfCode(data_.PttIdEnd, Latin1(codes_[17]->text()));
    StoreDtmfCode(data_.RemoteKill, Latin1(codes_[18]->text()));
    StoreDtmfCode(data_.RemoteStun, Latin1(codes_[19]->text()));
}

}  // namespace tevra
