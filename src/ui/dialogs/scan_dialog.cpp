/*
 * Edits the radio's scan settings in a window of eleven lists and a scan tone box. On opening,
 * NormaliseScanForDialog corrects the workspace's scan data in place, then the dialog works on
 * copy_; OK copies every list back into copy_ and stores it whole, so Cancel keeps only the
 * corrections. The revert list depends on the priority mode: its entries are rebuilt whenever that
 * mode changes, keeping the former choice when it is still offered. ApplyEnabling greys out the
 * lists the scan and priority modes leave unused.
 */
#include "ui/dialogs/scan_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/text_numbers.h"
#include "core/editors/scan_alert_edit.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/text_keys.h"
#include "ui/main/localize.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

constexpr int kWaitTimeBase = 2;  // wait time entry 0 is 2 x 25 ms

}  // namespace

ScanDialog::ScanDialog(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName("FrmScan");
    setWindowTitle(OtherText(ws_, text::other::kScanTitle));
    for (int i = 0; i < ListCount; ++i) lists_[i] = NewList(this, QString("Combo1_%1").arg(i));
    scanTone_ = new QCheckBox(OtherText(ws_, text::other::kScanTone), this);
    scanTone_->setObjectName("Check1");
    // The lists are filled before ShowValues selects entries in them.
    FillLists();
    LayOut();
    LocalizeWindow(this, ws_);
    MoveFocusOnEnter(this);
    // Corrects the stored settings, not copy_, so the corrections stay even if the user cancels.
    NormaliseScanForDialog(ws_.working.radio.Scan);
    copy_ = ws_.working.radio.Scan;
    ShowValues();
    // Connected only after ShowValues, so its own selections fire no handlers; ShowValues calls
    // ApplyEnabling itself.
    connect(lists_[ScanMode], &QComboBox::currentIndexChanged, this, &ScanDialog::ApplyEnabling);
    connect(lists_[PriorityMode], &QComboBox::currentIndexChanged, this,
            &ScanDialog::OnPriorityModeChanged);
}

void ScanDialog::FillLists() {
    FillList(lists_[ScanMode], ScanModeWords(), ws_);
    FillList(lists_[PriorityMode], ScanPriorityModes(), ws_);
    FillChannelList(lists_[Channel1], ws_);
    FillChannelList(lists_[Channel2], ws_);
    // Built by NumberEntries from each field's description with the bounds given here; ShowValues
    // and OnOk use the stored value directly as the list index.
    FillList(lists_[LookBackA], NumberEntries(FieldOf<&ScanData::LookBackA>(kScanFields), 0, 45),
             ws_);
    FillList(lists_[LookBackB], NumberEntries(FieldOf<&ScanData::LookBackB>(kScanFields), 0, 45),
             ws_);
    FillList(lists_[RxResume], NumberEntries(FieldOf<&ScanData::RxResumeDelay>(kScanFields), 0, 49),
             ws_);
    FillList(lists_[TxResume], NumberEntries(FieldOf<&ScanData::TxResumeDelay>(kScanFields), 0, 49),
             ws_);
    FillList(lists_[ScanType], ScanTypes(), ws_);
    FillList(lists_[WaitTime],
             NumberEntries(FieldOf<&ScanData::WaitTime>(kScanFields), kWaitTimeBase, 255), ws_);
}

void ScanDialog::LayOut() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7);  // the labels stand 100 twips off their lists
    const int captions[ListCount] = {text::other::kScanMode,         text::other::kPriorityChannel,
                                     text::other::kPriorityChannel1, text::other::kPriorityChannel2,
                                     text::other::kRevertChannel,    text::other::kLookBackTimeA,
                                     text::other::kLookBackTimeB,    text::other::kRxResumeDelay,
                                     text::other::kTxResumeDelay,    text::other::kScanType,
                                     text::other::kWaitTime};
    for (int i = 0; i < ListCount; ++i) {
        auto* label = AddLabelled(grid, i, 0, OtherText(ws_, captions[i]), lists_[i]);
        // Scan type and wait time are laid out but hidden; OnOk still writes their current entries
        // back.
        if (i == ScanType || i == WaitTime) {
            label->hide();
            lists_[i]->hide();
        }
    }
    // The scan tone box sits under the last row, in the list column.
    grid->addWidget(scanTone_, ListCount, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancel(this, ws_));
    connect(this, &QDialog::accepted, this, &ScanDialog::OnOk);
}

void ScanDialog::ShowValues() {
    const std::pair<List, int> byIndex[] = {
        {ScanMode, copy_.ScanMode},      {PriorityMode, copy_.PriorityMode},
        {LookBackA, copy_.LookBackA},    {LookBackB, copy_.LookBackB},
        {RxResume, copy_.RxResumeDelay}, {TxResume, copy_.TxResumeDelay},
        {ScanType, copy_.ScanType},      {WaitTime, copy_.WaitTime - kWaitTimeBase}};
    for (const auto& [list, index] : byIndex) SelectEntryOrFirst(lists_[list], index);
    SelectChannel(lists_[Channel1], copy_.PriorityChannel1);
    SelectChannel(lists_[Channel2], copy_.PriorityChannel2);
    scanTone_->setChecked(copy_.ScanTone == 1);
    // Rebuilt after the priority mode is selected, because the revert entries offered depend on
    // it.
    InitRevertList();
    SelectRevert(copy_.RevertChoice);
    ApplyEnabling();
}

void ScanDialog::InitRevertList() {
    const auto full = ScanRevertList();
    lists_[Revert]->clear();
    for (int index : ScanRevertOffered(lists_[PriorityMode]->currentIndex())) {
        auto text = EntryText(full[index], [this](int key) { return FromQ(OtherText(ws_, key)); });
        // Each entry carries its index in the full revert list as item data, which is the value
        // RevertChoice holds.
        lists_[Revert]->addItem(ToQ(text), index);
    }
}

void ScanDialog::SelectRevert(int choice) {
    // findData gives -1 when the choice is not offered, and the first offered entry is taken
    // instead.
    lists_[Revert]->setCurrentIndex(std::max(0, lists_[Revert]->findData(choice)));
}

int ScanDialog::ChosenRevert() const {
    // An empty list has no current index and gives 0.
    return lists_[Revert]->currentIndex() >= 0 ? lists_[Revert]->currentData().toInt() : 0;
}

void ScanDialog::ApplyEnabling() {
    // Scan mode entry 1 turns scanning on; any other entry disables every other list and the tone
    // box.
    const bool on = lists_[ScanMode]->currentIndex() == 1;
    for (int i = 0; i < ListCount; ++i)
        if (i != ScanMode) lists_[i]->setEnabled(on);
    scanTone_->setEnabled(on);
    if (!on) return;
    const int mode = lists_[PriorityMode]->currentIndex();
    // Priority mode 1 uses channel 1, mode 2 channel 2 and mode 3 both: mode 2 enables only
    // Channel2.
    lists_[Channel1]->setEnabled(mode == 1 || mode == 3);
    lists_[Channel2]->setEnabled(mode == 2 || mode == 3);
}

void ScanDialog::OnPriorityModeChanged() {
    // Read before the list is rebuilt, since clearing it loses the current entry.
    const int kept = ChosenRevert();
    InitRevertList();
    SelectRevert(kept);
    // copy_ follows at once, so a choice the new mode drops is replaced by the first offered one.
    copy_.RevertChoice = static_cast<uint8_t>(ChosenRevert());
    ApplyEnabling();
}

void ScanDialog::OnOk() {
    // Each list index is stored as the value, narrowed to a byte.
    auto index = [this](List l) { return static_cast<uint8_t>(lists_[l]->currentIndex()); };
    copy_.ScanMode = index(ScanMode);
    copy_.PriorityMode = index(PriorityMode);
    copy_.LookBackA = index(LookBackA);
    copy_.LookBackB = index(LookBackB);
    copy_.RxResumeDelay = index(RxResume);
    copy_.TxResumeDelay = index(TxResume);
    copy_.ScanType = index(ScanType);
    copy_.WaitTime = static_cast<uint8_t>(lists_[WaitTime]->currentIndex() + kWaitTimeBase);
    copy_.ScanTone = scanTone_->isChecked() ? 1 : 0;
    copy_.PriorityChannel1 = ChosenChannel(lists_[Channel1]);
    copy_.PriorityChannel2 = ChosenChannel(lists_[Channel2]);
    copy_.RevertChoice = static_cast<uint8_t>(ChosenRevert());
    // Only here does the workspace receive the user's edits.
    ws_.working.radio.Scan = copy_;
}

}  // namespace tevra
