#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

namespace tevra {
namespace {

bool IsWritableFolder(const std::filesystem::path& folder) {
    return QFileInfo(QString::fromStdString(folder.string())).isWritable();
}

void SeedFrom(const ProgramPaths& shipped, const ProgramPaths& user) {
    std::error_code ec;
    std::filesystem::create_directories(user.MySetup().parent_path(), ec);
    if (!std::filesystem::exists(user.MySetup()))
        std::filesystem::copy_file(shipped.MySetup(), user.MySetup(), ec);
    if (!std::filesystem::exists(user.FeatureFile()))
        std::filesystem::copy_file(shipped.FeatureFile(), user.FeatureFile(), ec);
}

}  // namespace

ProgramPaths LocateProgramPaths() {
    std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
    auto paths = ProgramPaths::At(folder);
    if (IsWritableFolder(folder)) return paths;
    auto user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
    ProgramPaths userPaths{folder, user};
    SeedFrom(paths, userPaths);
    return userPaths;
}

}  // namespace tevra
