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

// The data folder of this executable, with the settings in it when it is
// writable and in UserConfigFolder() otherwise.
ProgramPaths LocateProgramPaths();

}  // namespace tevra
