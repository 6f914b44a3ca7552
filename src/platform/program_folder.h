#pragma once
// Where the programs find their data and keep the files they write. The
// program and tevra-cli share every folder here.
#include <filesystem>

#include "core/app/program_paths.h"

namespace tevra {

// The data folder of a program in `executableFolder`: that folder when the
// language files are beside the executable (a portable program folder),
// otherwise ../share/tevra (an installed program) when they are there. With
// neither, the executable's folder, so that messages name where they belong.
std::filesystem::path FindDataFolder(const std::filesystem::path& executableFolder);

// $XDG_CONFIG_HOME/tevra (default ~/.config/tevra): the settings when the
// data folder is not writable.
std::filesystem::path UserConfigFolder();
// $XDG_DATA_HOME/tevra (default ~/.local/share/tevra): the image backups.
std::filesystem::path UserDataFolder();

// Data from `dataFolder`, settings in `userFolder`; a settings file missing
// there is copied from the shipped one and made writable by its owner.
ProgramPaths PerUserPaths(const std::filesystem::path& dataFolder,
                          const std::filesystem::path& userFolder);

// The data folder of a program in `executableFolder`, with the settings kept
// beside the executable only in a portable program folder the user may write.
// An installed program's data belong to its package, so its settings are in
// `userFolder` whoever runs it, root included.
ProgramPaths ProgramPathsFor(const std::filesystem::path& executableFolder,
                             const std::filesystem::path& userFolder);
// The same for this executable, with UserConfigFolder().
ProgramPaths LocateProgramPaths();

}  // namespace tevra
