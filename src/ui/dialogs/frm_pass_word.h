#pragma once
// The programming password dialog.
#include <QDialog>

#include "data/workspace.h"

class QLineEdit;

namespace tevra {

class FrmPassWord : public QDialog {
    Q_OBJECT
public:
    FrmPassWord(Workspace& ws, QWidget* parent = nullptr);
    // Set once the dialog has opened; the link reads it after it closes.
    bool Done() const { return done_; }

private:
    void OnOk();

    Workspace& ws_;
    QLineEdit* text_;
    bool done_ = false;
};

}  // namespace tevra
