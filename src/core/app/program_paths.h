#pragma once
// Where the program's files live. The program folder holds what ships beside
// the executable; the settings folder holds what the program writes (the same
// folder when it is writable, otherwise a per-user copy).
#include <filesystem>
#include <string>

namespace tevra {

struct ProgramPaths {
    std::filesystem::path programFolder;
    std::filesystem::path settingsFolder;

    std::filesystem::path LanguageFile(const std::string& name) const {
        return programFolder / "language" / name;
    }
    std::filesystem::path MySetup() const { return settingsFolder / "language" / "mysetup.ini"; }
    std::filesystem::path FeatureFile() const { return settingsFolder / "Setting.ini"; }
    std::filesystem::path FactoryMarker() const { return programFolder / "TestData.ini"; }
    std::filesystem::path InitFolder() const { return programFolder / "Init"; }
    std::filesystem::path InProgramFolder(const std::string& name) const {
        return programFolder / name;
    }

    // Both folders the same: a portable program folder.
    static ProgramPaths At(const std::filesystem::path& folder) { return {folder, folder}; }
};

}  // namespace tevra
