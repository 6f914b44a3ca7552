#pragma once
// Program > Check Connection...: the connection check's steps, each with its
// result and, when it fails, the fix.
#include <QDialog>
#include <functional>

#include "core/data/workspace.h"
#include "platform/connection_check.h"

class QLabel;
class QTreeWidget;

namespace tevra {

using ConnectionChecker = std::function<ConnectionCheck()>;

class ConnectionCheckDialog : public QDialog {
    Q_OBJECT
public:
    // An empty checker checks the port in use (ComPort).
    explicit ConnectionCheckDialog(Workspace& ws, QWidget* parent = nullptr,
                                   ConnectionChecker checker = {});
    // Runs the check and shows its steps (the Check button does the same).
    void Check();

private:
    Workspace& ws_;
    ConnectionChecker checker_;
    QTreeWidget* steps_;
    QLabel* fix_;
};

}  // namespace tevra
