#pragma once
// Program > Find the Cable...: the port that appears when the cable is
// plugged in becomes the port, by its stable name where it has one.
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/workspace.h"
#include "core/link/port_check.h"
#include "platform/background_step.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tevra {

// The serial ports present with what the system tells of them; called on a
// thread of its own, one survey at a time.
using PortSurvey = std::function<std::vector<PortDetails>()>;

class FindCableDialog : public QDialog {
    Q_OBJECT
public:
    // A plugged-in adapter takes a moment before the system lists it.
    static constexpr int kPollMs = 250;
    static constexpr int kPolls = 40;

    // An empty survey means the system's ports.
    explicit FindCableDialog(Workspace& ws, QWidget* parent = nullptr, PortSurvey survey = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Use this port shows, and is the default, only once a port is found;
    // until then Next is.
    void ShowButtons();
    void OnNext();
    void Poll();
    void Compare(const std::vector<PortDetails>& after);
    void OnUse();
    // The instruction, with the window grown to show all of it.
    void Say(const QString& text);
    QString PortText(const PortDetails& port) const;

    Workspace& ws_;
    PortSurvey survey_;
    BackgroundStep surveying_;
    QLabel* instruction_;
    QPushButton* next_;
    QPushButton* use_;
    QComboBox* choice_;  // when several ports appeared at once
    QTimer* timer_;
    int stage_ = 0;  // 0 unplugged?, 1 plugged in?, 2 looking, 3 found or not
    int pollsLeft_ = 0;
    std::optional<std::vector<PortDetails>> before_;
    std::vector<PortDetails> found_;
};

}  // namespace tevra
