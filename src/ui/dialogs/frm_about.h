/*
 * Declares the about dialog, which keeps references to the workspace and prompt, so both must
 * outlive it.
 */
#pragma once
// The about box.
#include <QDialog>

#include "core/app/prompt.h"
#include "core/data/workspace.h"

namespace tevra {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const Workspace& ws, Prompt& prompt, QWidget* parent = nullptr);

private:
    void StartSysInfo();
    const Workspace& ws_;
    Prompt& prompt_;
};

}  // namespace tevra
