#include "platform/image_backup.h"

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/program_folder.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// Names this folder writes, so pruning never removes anything else.
bool IsBackupName(const std::string& name) {
    constexpr std::string_view kStamp = "dddddddd-dddddd-ddd-";
    if (name.size() <= kStamp.size()) return false;
    for (std::size_t i = 0; i < kStamp.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if ((kStamp[i] == 'd') != digit || (!digit && name[i] != '-')) return false;
    }
    const auto kind = name.substr(kStamp.size());
    return kind == "read.img" || kind == "write.img";
}

}  // namespace

fs::path DefaultBackupFolder() {
    return UserDataFolder() / "backups";
}

BackupFolder::BackupFolder(fs::path folder, int keep)
    : folder_(std::move(folder)), keep_(std::max(keep, 1)) {}

void BackupFolder::Keep(std::span<const uint8_t> image, std::string_view kind) {
    last_.clear();
    auto stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    auto file = folder_ / (stamp + "-" + std::string(kind) + ".img");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!ec) fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    std::optional<WriteFailure> failure;
    if (ec) {
        failure = WriteFailure{folder_, ec.message()};
    } else {
        auto backup = Replacement(file, image);
        backup.newMode = 0600;
        failure = WriteFile(backup);
    }
    if (failure) {
        if (report_) report_(*failure);
        return;
    }
    last_ = file;
    Prune();
}

void BackupFolder::Prune() const {
    std::vector<fs::path> backups;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.is_regular_file(ec) && IsBackupName(entry.path().filename().string()))
            backups.push_back(entry.path());
    if (backups.size() <= static_cast<std::size_t>(keep_)) return;
    std::sort(backups.begin(), backups.end());
    backups.resize(backups.size() - static_cast<std::size_t>(keep_));
    for (const auto& old : backups) fs::remove(old, ec);
}

}  // namespace tevra
