#pragma once
// The connection check: present, permission, free, open, echo, radio and
// identity, up to the first step that fails. It opens only the port it is
// given and sends the radio nothing but the embedded-information read.
#include <optional>
#include <string>
#include <vector>

#include "core/data/workspace.h"
#include "core/link/port_check.h"

namespace tevra {

struct ConnectionCheck {
    std::vector<CheckStep> steps;
    std::optional<RadioSeen> radio;  // when the echo step was reached
    bool killed = false;
    bool stunned = false;

    bool Passed() const { return AllPassed(steps) && steps.back().step == "identity"; }
};

// `asked`: "COMn" or a device path. Runs the Qt event loop while the radio
// is asked; the radio's password is the workspace's.
ConnectionCheck CheckConnection(Workspace& ws, const std::string& asked);

}  // namespace tevra
