#pragma once
// The initial configurations shipped in the program's Init folder: one
// configuration and channel file per model and band code, and the fallback
// file "KZ-307_3.dat" that carries its channels after a model/version header.
#include <filesystem>
#include <string>

#include "core/app/prompt.h"
#include "core/data/workspace.h"

namespace tevra {

inline constexpr const char* kFallbackInitialFile = "KZ-307_3.dat";
inline constexpr const char* kFallbackModel = "KZ-307";
inline constexpr const char* kFallbackVersion = "V300";
inline constexpr std::size_t kFallbackHeaderSize = 8 + 5;

// Init/<ModelName>_<BandCode>.dat of the current model and band.
std::filesystem::path InitialConfigurationPath(const Workspace& ws);
std::filesystem::path FallbackInitialPath(const ProgramPaths& paths);

// The initial configuration of the current band when it exists, otherwise
// the fallback file.
void LoadInitialFile(Workspace& ws, Prompt& prompt);

// A configuration and channel file as the initial data. The band stays the
// current one; unless FactoryFres is 1 or SilentNew is set only the VFO
// channel is kept. Errors are silent and leave the working data as they are
// (the snapshot then becomes a copy of them).
bool OpenInitialConfiguration(Workspace& ws, const std::string& path);

// The fallback file: its settings are taken, its channels replaced by the
// default VFO. A wrong header shows MsgFileError; other errors are silent.
bool ImportInitialFile(Workspace& ws, const std::string& path, Prompt& prompt);

// Writes a file in the fallback layout (used to make the shipped files).
bool WriteFallbackInitialFile(const std::filesystem::path& file, const RadioData& radio,
                              const ChannelTable& channels);

}  // namespace tevra
