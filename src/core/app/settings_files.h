#pragma once
// The three small settings files beside the program: mysetup.ini (port and
// factory settings), Setting.ini (feature flags) and the factory marker.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/app/process_state.h"
#include "core/app/program_paths.h"

namespace tevra {

// The text TestData.ini must hold to turn factory mode on. It is a setting
// ("FactoryMarker" in section "factory" of mysetup.ini) with this default.
inline constexpr const char* kDefaultFactoryMarker = "BP-750_0413_Yrlvm_PlppGdxtzwCdgw";

// Reads comPort, Handshaking, StopBit and FactoryFres. A missing file or a
// missing or non-numeric key keeps the default and is reported on `warn`.
void LoadMySetup(const ProgramPaths& paths, ProcessState& state, std::ostream& warn);
bool SaveComPort(const ProgramPaths& paths, int comPort);
std::string FactoryMarkerSetting(const ProgramPaths& paths);

// "VerifyAfterWrite" in section "link" of mysetup.ini: 1 reads a write back
// and compares it; anything else (or no key) is off.
bool VerifyAfterWriteSetting(const ProgramPaths& paths);
bool SaveVerifyAfterWrite(const ProgramPaths& paths, bool verify);
// "PreviewBeforeWrite" there: 1 reads the radio first and shows what a write
// would change; the write runs only when confirmed.
bool PreviewBeforeWriteSetting(const ProgramPaths& paths);
bool SavePreviewBeforeWrite(const ProgramPaths& paths, bool preview);

// The folder the file dialogs last chose a file in ("LastFolder" in section
// "folders" of mysetup.ini); empty when none is stored.
std::string LastFolder(const ProgramPaths& paths);
bool SaveLastFolder(const ProgramPaths& paths, const std::string& folder);

// How many radio image backups are kept: "BackupKeep" in section "backup" of
// mysetup.ini, a whole number from 1; anything else gives the default.
inline constexpr int kDefaultBackupKeep = 100;
int BackupKeepSetting(const ProgramPaths& paths);

// Four little-endian int16 at offset 0; missing, short or unreadable -> zeros.
FeatureFlags ReadFeatureFlags(const std::filesystem::path& file);
// Replaces the 8 bytes at offset 0, creating the file when absent.
bool WriteFeatureFlags(const std::filesystem::path& file, const FeatureFlags& flags);

// True exactly when the first 128 bytes, trailing spaces removed and cut at
// the first NUL, equal `marker`.
bool ReadFactoryMarker(const std::filesystem::path& file, const std::string& marker);

}  // namespace tevra
