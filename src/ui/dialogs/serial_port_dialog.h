#pragma once
// The serial port dialog: pick the port by its "COMn" name.
#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/data/workspace.h"
#include "core/link/port_check.h"

class QComboBox;
class QLabel;
class QTimer;

namespace tevra {

// The numbers of the serial ports present, in the platform's order.
using PortLister = std::function<std::vector<int>()>;
PortLister SystemPortLister(const ProgramPaths& paths);
// What the system tells about port n; nullopt when it is not there.
using PortDescriber = std::function<std::optional<PortDetails>(int)>;
PortDescriber SystemPortDescriber(const ProgramPaths& paths);

// The chip family of a USB adapter, "unknown" in the user's language.
QString ChipFamilyQ(const Workspace& ws, const std::optional<UsbId>& usb);

// The ports present as "COMn" entries by number, with the chosen port
// where it is not plugged in, marked so.
std::vector<std::pair<int, QString>> PortEntries(const Workspace& ws,
                                                 const std::vector<int>& present, int chosen);

class SerialPortDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    // An empty lister means the system's serial ports, and with it an empty
    // describer the system's details of them.
    SerialPortDialog(Workspace& ws, QWidget* parent = nullptr, PortLister lister = {},
                     PortDescriber describer = {});

    int PortID() const { return portId_; }
    // Refills the list from the ports present (the timer calls it too).
    void Refresh();

private:
    std::vector<std::pair<int, QString>> Entries() const;
    void Fill(const std::vector<std::pair<int, QString>>& entries, int wanted);
    void OnPicked(int index);
    void ShowDetails();
    void OnOk();

    Workspace& ws_;
    PortLister lister_;
    PortDescriber describer_;
    QComboBox* combo_;
    QLabel* details_;
    QTimer* timer_;
    int portId_ = 0;
};

}  // namespace tevra
