#pragma once
// The emergency alert dialog. It edits a private copy of the alert settings
// and stores it on OK; Cancel stores nothing.
//
// Controls (objectName):
//   Combo1_0 alarm type   Combo1_1 ID code type   Combo1_2 ID code
//   Combo1_3 / Combo1_4 / Combo1_5 alarm / transmit / receive time
//   Combo1_6 channel choice   Combo1_7 (hidden, no data)   Combo1_8 emergency channel
//   Combo1_9 alarm cycle   Frame1 lone worker: Check1, Combo1_10 pre-alert time,
//   Combo1_11 lone-worker time   CommandOK, CommandCancel
#include <QDialog>
#include <array>

#include "core/data/sections/alert.h"
#include "core/data/workspace.h"

class QCheckBox;
class QComboBox;

namespace tevra {

class AlertDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlertDialog(Workspace& ws, QWidget* parent = nullptr);

private:
    enum List {
        AlarmType,
        IdCodeType,
        IdCode,
        AlarmTime,
        TxTime,
        RxTime,
        ChannelChoice,
        Spare,
        Emergency,
        AlarmCycle,
        PreAlert,
        LoneTime,
        ListCount
    };

    void FillLists();
    void LayOut();
    void ShowValues();
    void FillIdCodes();
    void ApplyEnabling();
    void OnOk();

    Workspace& ws_;
    AlertData copy_;
    std::array<QComboBox*, ListCount> lists_{};
    QCheckBox* loneWorker_ = nullptr;
};

}  // namespace tevra
