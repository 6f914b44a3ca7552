#pragma once
// The program folder (beside the executable) and the folder for the files
// the program writes.
#include "app/program_paths.h"

namespace tevra {

// Uses the executable's folder; when it is not writable, the settings files
// move to the per-user configuration folder, seeded from the shipped copies.
ProgramPaths LocateProgramPaths();

}  // namespace tevra
