#pragma once
// The language dialog: English or Chinese for this run.
#include <QDialog>

#include "core/data/workspace.h"

class QComboBox;

namespace tevra {

class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    LanguageDialog(Workspace& ws, QWidget* parent = nullptr);

private:
    void OnOk();

    Workspace& ws_;
    QComboBox* combo_;
};

}  // namespace tevra
