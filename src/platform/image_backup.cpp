#include "platform/image_backup.h"

#include <QDateTime>
#include <fstream>

#include "platform/program_folder.h"

namespace tevra {

std::filesystem::path DefaultBackupFolder() {
    return UserDataFolder() / "backups";
}

BackupFolder::BackupFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

void BackupFolder::Keep(std::span<const uint8_t> image, std::string_view kind) {
    last_.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    auto stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    auto file = folder_ / (stamp + "-" + std::string(kind) + ".img");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    if (out.flush()) last_ = file;
}

}  // namespace tevra
