#pragma once
// Program > Check Connection...: the connection check's steps, each with its
// result and, when it fails, the fix.
#include <QDialog>
#include <functional>

#include "core/data/workspace.h"
#include "platform/connection_check.h"
#include "ui/dialogs/serial_port_dialog.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace tevra {

// Checks the port `asked` ("COMn") and hands its steps to `done`, at once or
// later.
using ConnectionChecker =
    std::function<void(const std::string& asked, std::function<void(ConnectionCheck)> done)>;

class ConnectionCheckDialog : public QDialog {
    Q_OBJECT
public:
    // The port chooser starts at the port in use (ComPort); another port
    // chosen here is checked, not stored. An empty checker runs the real
    // check, an empty lister lists the system's ports.
    explicit ConnectionCheckDialog(Workspace& ws, QWidget* parent = nullptr,
                                   ConnectionChecker checker = {}, PortLister lister = {});
    // Starts the check of the chosen port and shows its steps when it ends
    // (the Check button does the same); ignored while a check is under way.
    void Check();

private:
    void ShowSteps(const ConnectionCheck& check);
    void FillPorts();

    Workspace& ws_;
    ConnectionCheckRun* run_;
    ConnectionChecker checker_;
    PortLister lister_;
    QComboBox* port_;
    bool checking_ = false;
    QTreeWidget* steps_;
    QLabel* fix_;
};

}  // namespace tevra
