#pragma once
// The serial port dialog: pick the port by its "COMn" name.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/data/workspace.h"

class QComboBox;
class QTimer;

namespace tevra {

// The numbers of the serial ports present, in the platform's order.
using PortLister = std::function<std::vector<int>()>;
PortLister SystemPortLister(const ProgramPaths& paths);

class FrmComSet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    // An empty lister means the system's serial ports.
    FrmComSet(Workspace& ws, QWidget* parent = nullptr, PortLister lister = {});

    int PortID() const { return portId_; }
    // Refills the list from the ports present (the timer calls it too).
    void Refresh();

private:
    QStringList PortNames() const;
    void Fill(const QStringList& names, int wanted);
    void OnPicked(int index);
    void OnOk();

    Workspace& ws_;
    PortLister lister_;
    QComboBox* combo_;
    QTimer* timer_;
    int portId_ = 0;
};

}  // namespace tevra
