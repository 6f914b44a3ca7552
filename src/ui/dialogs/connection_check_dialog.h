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

// Runs a check and hands its steps to `done`, at once or later.
using ConnectionChecker = std::function<void(std::function<void(ConnectionCheck)> done)>;

class ConnectionCheckDialog : public QDialog {
    Q_OBJECT
public:
    // An empty checker checks the port in use (ComPort).
    explicit ConnectionCheckDialog(Workspace& ws, QWidget* parent = nullptr,
                                   ConnectionChecker checker = {});
    // Starts the check and shows its steps when it ends (the Check button
    // does the same); ignored while a check is under way.
    void Check();

private:
    void ShowSteps(const ConnectionCheck& check);

    Workspace& ws_;
    ConnectionCheckRun* run_;
    ConnectionChecker checker_;
    bool checking_ = false;
    QTreeWidget* steps_;
    QLabel* fix_;
};

}  // namespace tevra
