#pragma once
// The DTMF dialog. It works on the working DTMF settings directly: opening
// repairs out-of-range stored values (kept even on Cancel), OK stores every
// field. The special-call button composes an ID-bearing code into the code
// box last entered.
//
// Controls (objectName):
//   Text1_0 .. Text1_15 memory codes M1-M16   Text1_16 / Text1_17 PTT ID begin / end
//   Text1_18 / Text1_19 remote kill / stun    Text2 DTMF ID
//   Combo1_0 ANI   Combo1_1 send time   Combo1_2 PTT ID mode (hidden)
//   Combo1_3 middle character   Combo1_4 group character   Combo1_5 decode response
//   Combo1_6 first-digit delay  Combo1_7 pre-send delay   Combo1_8 reset time
//   Combo1_9 post-send delay    Combo1_10 pause time      Check1 side tone
//   CommandSpecial, CommandOK, CommandCancel
#include <QDialog>
#include <array>
#include <functional>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/editors/dtmf_edit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tevra {

class DtmfDialog : public QDialog {
    Q_OBJECT
public:
    explicit DtmfDialog(Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

    // The code box last entered (0 on opening).
    int16_t CurDTMFEditID() const { return curEditId_; }
    QLineEdit* CodeBox(int n) const { return codes_.at(n); }
    QString MiddleCharText() const;
    QString DtmfIdText() const;
    void OpenSpecialCall();

private:
    enum List {
        Ani,
        SendTime,
        PttIdMode,
        Middle,
        Group,
        Decode,
        FirstDelay,
        PreDelay,
        Reset,
        PostDelay,
        Pause,
        ListCount
    };

    void CreateControls();
    void FillLists();
    void LayOut();
    void ShowValues();
    void OnIdLeft();
    void OnMiddleChanged();
    void UpdateIdBearingCodes(const std::function<std::string(const std::string&)>& update);
    void OnOk();
    void Store();

    Prompt& prompt_;
    Workspace& ws_;
    DTMFData& data_;
    int16_t curEditId_ = 0;
    std::array<QLineEdit*, kDtmfCodeBoxes> codes_{};
    std::array<QComboBox*, ListCount> lists_{};
    QLineEdit* id_ = nullptr;
    QCheckBox* sideTone_ = nullptr;
};

}  // namespace tevra
