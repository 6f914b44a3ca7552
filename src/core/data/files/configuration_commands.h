#pragma once
// New, open and save of a configuration: the file operations behind the
// commands of file_commands.h.
#include <optional>
#include <string>

#include "core/app/prompt.h"
#include "core/data/workspace.h"
#include "core/io/safe_write.h"

namespace tevra {

// The defaults of a new configuration; loads the initial file unless
// SkipInitFile is set. `prompt` shows the fallback file's header error.
void NewConfiguration(Workspace& ws, Prompt& prompt);
// The start-up form: SkipInitFile is set there, so nothing can be asked.
void NewConfiguration(Workspace& ws);

// Reads the configuration and its channel file into the snapshot and then the
// working data; the band of the file becomes the current band. A file that
// cannot be read whole shows MsgFileError and leaves every piece of the
// current configuration as it was. A channel file with fewer records than the
// configuration counts sets the count to the records there, records the
// expected count in ChannelsExpected and says so (ChannelFileShortText).
// A save of the pair cut short between its renames is first finished or
// undone, and said (FinishInterruptedSave).
bool OpenConfiguration(Workspace& ws, const std::string& path, Prompt& prompt);

// Finishes a save of `path` that was cut short between its renames, or keeps
// the old files and removes its leftovers (FinishInterruptedWrite); the
// message saying which, empty when there was none.
std::string FinishInterruptedSave(const Workspace& ws, const std::string& path);

// The warning of a channel file short of the configuration's channel count.
std::string ChannelFileShortText(const Workspace& ws, int expected, int found);

// Copies the working data to the snapshot and writes it to DataFileName with
// its channel file (and test-data file in factory mode), all of them or none.
// When a file cannot be written it restores the previous snapshot, so the
// configuration still counts as modified, leaves every file as it was and
// returns the file that failed with the reason; Untitled is unchanged.
std::optional<WriteFailure> WriteConfiguration(Workspace& ws);
// The same, showing a failure as MsgFileError with the file and the reason.
bool SaveConfiguration(Workspace& ws, Prompt& prompt);

}  // namespace tevra
