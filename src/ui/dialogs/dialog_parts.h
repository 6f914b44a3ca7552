#pragma once
// Pieces the small dialogs share.
#include <QDialogButtonBox>

#include "data/workspace.h"

class QDialog;

namespace tevra {

// OK and Cancel buttons named CommandOK and CommandCancel, captioned from
// the language file and wired to accept and reject.
QDialogButtonBox* MakeOkCancel(QDialog* dialog, const Workspace& ws);

}  // namespace tevra
