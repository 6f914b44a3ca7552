#pragma once
// The configuration commands the main window and the CLI call.
#include <string>

#include "app/prompt.h"
#include "data/workspace.h"

namespace tevra {

// The defaults of a new configuration; loads the initial file unless
// SkipInitFile is set.
void NewConfiguration(Workspace& ws);

// Reads the configuration and its channel file into the snapshot and then the
// working data. A file that cannot be read whole shows MsgFileError and
// leaves every piece of the current configuration as it was.
bool OpenConfiguration(Workspace& ws, const std::string& path, Prompt& prompt);

// Copies the working data to the snapshot and writes it to DataFileName.
bool SaveConfiguration(Workspace& ws, Prompt& prompt);

}  // namespace tevra
