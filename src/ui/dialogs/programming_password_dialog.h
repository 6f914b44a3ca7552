#pragma once
// The programming password dialog.
#include <QDialog>

#include "core/data/workspace.h"

class QLineEdit;

namespace tevra {

class ProgrammingPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // `refused`: the radio has just refused the stored password, which the
    // dialog says above its box.
    ProgrammingPasswordDialog(Workspace& ws, QWidget* parent = nullptr, bool refused = false);
    // Set once the dialog has opened; the link reads it after it closes.
    bool Done() const { return done_; }

private:
    void OnOk();

    Workspace& ws_;
    QLineEdit* text_;
    bool done_ = false;
};

}  // namespace tevra
