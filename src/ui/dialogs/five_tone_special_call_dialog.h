#pragma once
// The 5-Tone special call: builds a data, ANI or PTT-ID code string and puts
// it into a call code of the 5-Tone editor's copy (target 0) or into its
// PTT-ID begin (1) or end (2) code box. Nothing reaches the working data
// before the 5-Tone editor's OK.
//
// Controls (objectName):
//   Combo1_0 call code number (Label1_0 its label)   Combo1_1 call kind
//   Frame1 data call: Text1_0 called ID, Text2 message
//   Frame2 ANI: Text1_1 called ID, Combo3 separator
//   CommandOK, CommandCancel
#include <QDialog>

#include "core/editors/tone5_edit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tevra {

class FiveToneDialog;

class FiveToneSpecialCallDialog : public QDialog {
    Q_OBJECT
public:
    FiveToneSpecialCallDialog(FiveToneDialog& owner, int target);

private:
    void CreateControls();
    QGroupBox* DataFrame();
    QGroupBox* AniFrame();
    void ShowKind();
    SpecialKind Kind() const;
    QString Option(int key) const;
    void OnOk();
    void StoreInGrid(const SpecialCall& call);

    FiveToneDialog& owner_;
    const int target_;
    QLabel* numberLabel_ = nullptr;
    QComboBox* number_ = nullptr;
    QComboBox* kind_ = nullptr;
    QGroupBox* dataFrame_ = nullptr;
    QGroupBox* aniFrame_ = nullptr;
    QLineEdit* dataCalled_ = nullptr;
    QLineEdit* message_ = nullptr;
    QLineEdit* aniCalled_ = nullptr;
    QComboBox* separator_ = nullptr;
};

}  // namespace tevra
