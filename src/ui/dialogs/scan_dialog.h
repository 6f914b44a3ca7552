#pragma once
// The scan dialog. It edits a private copy of the scan settings; the
// corrections made on opening (scan tone flag, a revert choice the priority
// mode does not offer) are stored at once, the user's edits only on OK.
//
// Controls (objectName):
//   Combo1_0 scan mode   Combo1_1 priority mode   Combo1_2 / Combo1_3 priority channel 1 / 2
//   Combo1_4 revert choice   Combo1_5 / Combo1_6 look-back time A / B
//   Combo1_7 / Combo1_8 receive / transmit resume delay
//   Combo1_9 scan type (hidden)   Combo1_10 wait time (hidden)   Check1 scan tone
//   CommandOK, CommandCancel
#include <QDialog>
#include <array>

#include "core/data/sections/scan.h"
#include "core/data/workspace.h"

class QCheckBox;
class QComboBox;

namespace tevra {

class ScanDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanDialog(Workspace& ws, QWidget* parent = nullptr);

    // Fills the revert list with the entries the priority mode offers.
    void InitRevertList();

private:
    enum List {
        ScanMode,
        PriorityMode,
        Channel1,
        Channel2,
        Revert,
        LookBackA,
        LookBackB,
        RxResume,
        TxResume,
        ScanType,
        WaitTime,
        ListCount
    };

    void FillLists();
    void LayOut();
    void ShowValues();
    void SelectRevert(int choice);
    void ApplyEnabling();
    void OnPriorityModeChanged();
    int ChosenRevert() const;
    void OnOk();

    Workspace& ws_;
    ScanData copy_;
    std::array<QComboBox*, ListCount> lists_{};
    QCheckBox* scanTone_ = nullptr;
};

}  // namespace tevra
