#pragma once
// The DTMF special call: composes an ANI or PTT ID code from the DTMF
// dialog's middle character and DTMF ID and writes it into its current
// code box.
//
// Controls (objectName): Combo1 call type, Text1 called code (label Label2),
// CommandOK, CommandCancel.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tevra {

class DtmfDialog;
struct Workspace;

class DtmfSpecialCallDialog : public QDialog {
    Q_OBJECT
public:
    DtmfSpecialCallDialog(DtmfDialog& owner, const Workspace& ws);

private:
    void OnOk();

    DtmfDialog& owner_;
    QComboBox* type_ = nullptr;
    QLineEdit* called_ = nullptr;
    QLabel* calledLabel_ = nullptr;
};

}  // namespace tevra
