#pragma once
// The model and band dialog. Changing the band resets the configuration.
#include <QDialog>

class QComboBox;

namespace tevra {

class frmMain;

class FrmModel : public QDialog {
    Q_OBJECT
public:
    explicit FrmModel(frmMain& main);

private:
    void OnOk();

    frmMain& main_;
    QComboBox* model_;
    QComboBox* band_;
};

}  // namespace tevra
