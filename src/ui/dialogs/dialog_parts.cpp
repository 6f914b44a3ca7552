#include "ui/dialogs/dialog_parts.h"

#include <QDialog>
#include <QPushButton>

#include "ui/main/localize.h"

namespace tevra {

QDialogButtonBox* MakeOkCancel(QDialog* dialog, const Workspace& ws) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName("CommandOK");
    box->button(QDialogButtonBox::Cancel)->setObjectName("CommandCancel");
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    SetOkCancelCaptions(box, ws);
    return box;
}

}  // namespace tevra
