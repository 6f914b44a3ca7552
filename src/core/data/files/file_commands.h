#pragma once
// The file commands of the main window (new, initialise, open, save, save
// as) with their questions. The window wires its menu items and toolbar keys
// to these and supplies the file dialogs; it redraws its channel list when a
// command returns true for new, initialise or open.
#include <functional>
#include <optional>
#include <string>

#include "core/app/prompt.h"
#include "core/data/workspace.h"

namespace tevra {

struct FileDialogs {
    // The configuration file dialog for opening; nullopt when cancelled.
    std::function<std::optional<std::string>()> chooseOpen;
    // The configuration file dialog for saving, preset with the given name.
    std::function<std::optional<std::string>(const std::string& preset)> chooseSave;
};

// The filter of the configuration file dialog: MsgDataFile (*.dat)|*.dat.
std::string ConfigurationFileFilter(int languageIndex);

// The save question: "name" followed by MsgOverwrite, the name being the part
// of DataFileName after its last slash or backslash.
std::string OverwriteQuestion(const Workspace& ws);

// Each returns true when it replaced (new, initialise, open) or saved
// (save, save as) the configuration.
bool CommandNew(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);
bool CommandInitialise(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);
bool CommandOpen(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);
bool CommandSave(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);
bool CommandSaveAs(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);
// Before the program closes: with unsaved changes, language text other::kSaveBeforeExit
// with Yes (save) / No (discard) / Cancel. True when it may close: nothing
// unsaved, saved, or discarded; false on Cancel and when saving failed or
// was cancelled.
bool CommandExit(Workspace& ws, Prompt& prompt, const FileDialogs& dialogs);

}  // namespace tevra
