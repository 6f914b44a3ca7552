#pragma once
// The connection check: present, permission, free, open, echo, radio and
// identity, up to the first step that fails. It opens only the port it is
// given and sends the radio nothing but the embedded-information read.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/workspace.h"
#include "core/link/port_check.h"
#include "platform/background_step.h"

namespace tevra {

struct ConnectionCheck {
    std::vector<CheckStep> steps;
    std::optional<RadioSeen> radio;  // when the echo step was reached
    bool killed = false;
    bool stunned = false;

    bool Passed() const { return AllPassed(steps) && steps.back().step == "identity"; }
};

// One check at a time that never holds the event loop: the system's ports
// are looked at on a thread of their own, the radio is asked through the
// event loop. The radio's password is the workspace's.
class ConnectionCheckRun : public QObject {
public:
    explicit ConnectionCheckRun(Workspace& ws, QObject* parent = nullptr);
    // A radio read under way is stopped.
    ~ConnectionCheckRun() override;

    bool Running() const { return static_cast<bool>(done_); }
    // `asked`: "COMn" or a device path. `done` gets the steps on this
    // object's thread, always after Start has returned. Only when not Running.
    void Start(const std::string& asked, std::function<void(ConnectionCheck)> done);

private:
    struct Ports;
    struct Radio;

    void OnPorts(const Ports& ports);
    void ReadRadio(const std::string& device);
    void OnRadioRead();
    void Finish();

    Workspace& ws_;
    BackgroundStep survey_;
    std::string asked_;
    ConnectionCheck check_;
    std::function<void(ConnectionCheck)> done_;
    std::unique_ptr<Radio> radio_;
};

// The same check for a program without a window: runs the event loop until
// it ends.
ConnectionCheck CheckConnection(Workspace& ws, const std::string& asked);

}  // namespace tevra
