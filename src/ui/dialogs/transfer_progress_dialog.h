#pragma once
// The progress dialog of a read or write. It closes when the operation
// finishes; its Stop button, close box and Escape only ask for a stop
// (StopRequested), which the link confirms and carries out.
#include <QDialog>

#include "core/data/workspace.h"

class QLabel;
class QProgressBar;

namespace tevra {

class TransferProgressDialog : public QDialog {
    Q_OBJECT
public:
    TransferProgressDialog(const Workspace& ws, bool writing, QWidget* parent = nullptr);

    void SetProgressValue(int v);
    int Value() const;
    // Closes the dialog; the only way it closes.
    void Finish();

signals:
    void StopRequested();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* bar_;
    QLabel* percent_;
    bool finishing_ = false;
};

}  // namespace tevra
