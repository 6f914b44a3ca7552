#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/data/files/record_io.h"
#include "core/io/safe_write.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

bool HasLanguageFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "language", ec);
}

bool IsWritableFolder(const fs::path& folder) {
    return QFileInfo(QString::fromStdString(folder.string())).isWritable();
}

// A relative or empty value is ignored, as every XDG-aware program does:
// a relative path would depend on the folder the program was started from.
fs::path XdgFolder(const char* variable, const char* homeRelative) {
    const QString value = qEnvironmentVariable(variable);
    const QString base =
        QDir::isAbsolutePath(value) ? value : QDir::homePath() + "/" + homeRelative;
    return fs::path(base.toStdString()) / "tevra";
}

// Written whole, so that a first start cut short cannot leave half a file
// that every later start would keep; a new file, so that the copy of a
// read-only shipped file is the user's to change.
void SeedFile(const fs::path& shipped, const fs::path& copy) {
    constexpr std::size_t kShippedFileMaxBytes = 1 << 20;
    std::error_code ec;
    if (fs::exists(copy, ec)) return;
    if (auto bytes = ReadBytesAt(shipped, 0, kShippedFileMaxBytes))
        (void)WriteFile(Replacement(copy, *bytes));
}

}  // namespace

fs::path FindDataFolder(const fs::path& executableFolder) {
    if (HasLanguageFiles(executableFolder)) return executableFolder;
    auto installed = (executableFolder / ".." / "share" / "tevra").lexically_normal();
    return HasLanguageFiles(installed) ? installed : executableFolder;
}

fs::path UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

fs::path UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

ProgramPaths PerUserPaths(const fs::path& dataFolder, const fs::path& userFolder) {
    const auto shipped = ProgramPaths::At(dataFolder);
    const ProgramPaths user{dataFolder, userFolder};
    std::error_code ec;
    fs::create_directories(user.MySetup().parent_path(), ec);
    SeedFile(shipped.MySetup(), user.MySetup());
    SeedFile(shipped.FeatureFile(), user.FeatureFile());
    return user;
}

ProgramPaths ProgramPathsFor(const fs::path& executableFolder, const fs::path& userFolder) {
    const auto folder = FindDataFolder(executableFolder);
    if (folder == executableFolder && IsWritableFolder(folder)) return ProgramPaths::At(folder);
    return PerUserPaths(folder, userFolder);
}

ProgramPaths LocateProgramPaths() {
    return ProgramPathsFor(QCoreApplication::applicationDirPath().toStdString(),
                           UserConfigFolder());
}

}  // namespace tevra
