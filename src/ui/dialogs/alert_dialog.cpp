/*
 * Edits a copy of the workspace's alert settings through twelve lists and a lone-worker check box,
 * and writes the whole copy back to ws.working.radio.Alert only when the dialog is accepted. The
 * constructor creates the widgets, fills the lists, lays them out, localizes, shows the copy's
 * values and only then connects the change handlers. Values map to lists in three ways: some
 * fields are the list index itself, the times are the index plus one, and the pre-alert and
 * lone-worker times are matched by their text.
 */
#include "ui/dialogs/alert_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

// ID code texts are handed to AlertIdCodeOfEntry as Latin-1 bytes.
std::string Latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

// findText gives -1 for a missing text and std::max turns that into 0; a PreAlertTime of 0, absent
// from the list 1..254, selects "1".
void SelectText(QComboBox* list, const QString& text) {
    list->setCurrentIndex(std::max(0, list->findText(text)));
}

}  // namespace

AlertDialog::AlertDialog(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), copy_(ws.working.radio.Alert) {
    setObjectName("FrmAlert");
    setWindowTitle(OtherText(ws_, text::other::kAlarmTitle));
    // Object names Combo1_0 to Combo1_11 follow the enum order of List.
    for (int i = 0; i < ListCount; ++i) lists_[i] = NewList(this, QString("Combo1_%1").arg(i));
    loneWorker_ = new QCheckBox(OtherText(ws_, text::other::kLoneWorkerEnable), this);
    loneWorker_->setObjectName("Check1");
    FillLists();
    LayOut();
    LocalizeWindow(this, ws_);
    MoveFocusOnEnter(this);
    ShowValues();
    // These handlers are connected after ShowValues, so the initial selections fire none of them;
    // ShowValues calls FillIdCodes and ApplyEnabling itself instead.
    for (List l : {AlarmType, ChannelChoice})
        connect(lists_[l], &QComboBox::currentIndexChanged, this, &AlertDialog::ApplyEnabling);
    connect(loneWorker_, &QCheckBox::toggled, this, &AlertDialog::ApplyEnabling);
    // A new ID code type refills the code list and reselects copy_.IdCode in it, not the code
    // picked before the change.
    connect(lists_[IdCodeType], &QComboBox::currentIndexChanged, this, &AlertDialog::FillIdCodes);
}

void AlertDialog::FillLists() {
    FillList(lists_[AlarmType], AlarmTypes(), ws_);
    FillList(lists_[IdCodeType], AlarmIdCodeTypes(), ws_);
    // These lists hold 1..255, so index 0 means 1: ShowValues subtracts one and OnOk adds it back,
    // and an AlarmTime of 10 sits at index 9.
    for (List l : {AlarmTime, TxTime, RxTime}) FillList(lists_[l], NumberList(1, 255), ws_);
    FillList(lists_[ChannelChoice], AlarmChannelChoices(), ws_);
    FillChannelList(lists_[Emergency], ws_);
    // Index 0 is "continuous" and values 1..255 follow it, so each cycle count sits at an index
    // equal to itself and AlarmCycle is stored as the index.
    ValueList cycle{{Other(text::other::kContinuous)}};
    for (auto& entry : NumberList(1, 255)) cycle.push_back(entry);
    FillList(lists_[AlarmCycle], cycle, ws_);
    // The pre-alert list starts at 1 and the response list at 5, so both are selected and read by
    // their text, not their index.
    FillList(lists_[PreAlert], NumberList(1, 254), ws_);
    FillList(lists_[LoneTime], NumberList(5, 255), ws_);
}

void AlertDialog::LayOut() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7);  // the labels stand 100 twips off their lists
    const std::pair<List, int> rows[] = {{AlarmType, text::other::kAlarmType},
                                         {IdCodeType, text::other::kIdCodeType},
                                         {IdCode, text::other::kIdCode},
                                         {AlarmTime, text::other::kAlarmTime},
                                         {TxTime, text::other::kTxTime},
                                         {RxTime, text::other::kRxTime},
                                         {ChannelChoice, text::other::kAlarmChannel},
                                         {Spare, text::other::kAlarmTone},
                                         {Emergency, text::other::kEmergencyChannel},
                                         {AlarmCycle, text::other::kAlarmCycles}};
    int row = 0;
    for (const auto& [list, text] : rows) {
        auto* label = AddLabelled(grid, row++, 0, OtherText(ws_, text), lists_[list]);
        // The Spare row has no data: its label is hidden here and its list below, and OnOk never
        // reads it.
        if (list == Spare) label->hide();
    }
    lists_[Spare]->hide();
    auto* frame = new QGroupBox(OtherText(ws_, text::other::kLoneWorker), this);
    frame->setObjectName("Frame1");
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setHorizontalSpacing(7);
    frameGrid->addWidget(loneWorker_, 0, 1);
    AddLabelled(frameGrid, 1, 0, OtherText(ws_, text::other::kPreAlertTime), lists_[PreAlert]);
    AddLabelled(frameGrid, 2, 0, OtherText(ws_, text::other::kResponseTime), lists_[LoneTime]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame);
    layout->addWidget(MakeOkCancel(this, ws_));
    // OnOk is tied to accepted, so only the OK path stores the copy.
    connect(this, &QDialog::accepted, this, &AlertDialog::OnOk);
}

void AlertDialog::ShowValues() {
    // For the first four lists the stored value is the index; the three times are offset by one,
    // as their lists start at 1.
    const std::pair<List, int> byIndex[] = {{AlarmType, copy_.AlarmType},
                                            {IdCodeType, copy_.IdCodeType},
                                            {ChannelChoice, copy_.ChannelChoice},
                                            {AlarmCycle, copy_.AlarmCycle},
                                            {AlarmTime, copy_.AlarmTime - 1},
                                            {TxTime, copy_.TxTime - 1},
                                            {RxTime, copy_.RxTime - 1}};
    for (const auto& [list, index] : byIndex) SelectEntryOrFirst(lists_[list], index);
    SelectChannel(lists_[Emergency], copy_.EmergencyChannel);
    SelectText(lists_[PreAlert], QString::number(copy_.PreAlertTime));
    SelectText(lists_[LoneTime], QString::number(copy_.LoneWorkerTime));
    // A LoneWorker value above 1 is reset to 0 in the copy, so OK then stores 0 even when the box
    // is left as shown.
    if (copy_.LoneWorker > 1) copy_.LoneWorker = 0;
    loneWorker_->setChecked(copy_.LoneWorker == 1);
    // FillIdCodes reads the ID code type list, so it must run after that list has been selected
    // above.
    FillIdCodes();
    ApplyEnabling();
}

void AlertDialog::FillIdCodes() {
    const int type = lists_[IdCodeType]->currentIndex();
    const auto entries = AlertIdCodeEntries(ws_.working.radio, type);
    FillList(lists_[IdCode], entries);
    lists_[IdCode]->setCurrentIndex(AlertIdCodeEntry(entries, type, copy_.IdCode));
}

void AlertDialog::ApplyEnabling() {
    // Alarm type index 0 enables only the alarm time; any other type disables it and enables the
    // ID code and transmit and receive times instead.
    const bool alarmOnly = lists_[AlarmType]->currentIndex() == 0;
    lists_[AlarmTime]->setEnabled(alarmOnly);
    for (List l : {IdCodeType, IdCode, TxTime, RxTime}) lists_[l]->setEnabled(!alarmOnly);
    // The emergency channel list is usable only when channel choice index 0 is selected.
    lists_[Emergency]->setEnabled(lists_[ChannelChoice]->currentIndex() == 0);
    lists_[PreAlert]->setEnabled(loneWorker_->isChecked());
    lists_[LoneTime]->setEnabled(loneWorker_->isChecked());
}

void AlertDialog::OnOk() {
    auto index = [this](List l) { return static_cast<uint8_t>(lists_[l]->currentIndex()); };
    copy_.AlarmType = index(AlarmType);
    copy_.IdCodeType = index(IdCodeType);
    copy_.ChannelChoice = index(ChannelChoice);
    copy_.AlarmCycle = index(AlarmCycle);
    copy_.AlarmTime = static_cast<uint8_t>(index(AlarmTime) + 1);
    copy_.TxTime = static_cast<uint8_t>(index(TxTime) + 1);
    copy_.RxTime = static_cast<uint8_t>(index(RxTime) + 1);
    copy_.LoneWorker = loneWorker_->isChecked() ? 1 : 0;
    const QComboBox* idCode = lists_[IdCode];
    // With no ID code selected, an empty text is passed, and AlertIdCodeOfEntry decides the stored
    // code.
    copy_.IdCode = static_cast<uint8_t>(AlertIdCodeOfEntry(
        copy_.IdCodeType, idCode->currentIndex() >= 0 ? Latin1(idCode->currentText()) : ""));
    copy_.EmergencyChannel = ChosenChannel(lists_[Emergency]);
    // The two times are the numbers shown in their lists, so "30" stores 30.
    copy_.PreAlertTime = static_cast<uint8_t>(lists_[PreAlert]->currentText().toInt());
    copy_.LoneWorkerTime = static_cast<uint8_t>(lists_[LoneTime]->currentText().toInt());
    // The whole struct is assigned at once, replacing every field of the workspace's alert
    // settings.
    ws_.working.radio.Alert = copy_;
}

}  // namespace tevra
