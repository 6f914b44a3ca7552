#pragma once
// The start-up sequence and the shutdown saving, without any window: the
// GUI adds the splash, the help file and the window geometry around them.
#include <ostream>
#include <vector>

#include "core/data/workspace.h"

namespace tevra {

// Runs the start-up steps on a fresh workspace. `presentPorts` are the
// numbers of the serial ports present (for the port check).
void RunStartup(Workspace& ws, const std::vector<int>& presentPorts, std::ostream& warn);

// Writes the feature flags to Setting.ini; false when that fails.
bool SaveStateOnExit(const Workspace& ws);

// The port check: a chosen port stays chosen, plugged in or not (the port
// dialog shows it as not plugged in); without a choice the first present
// port is taken, or 0 when there is none.
int CheckedComPort(int configured, const std::vector<int>& presentPorts);

}  // namespace tevra
