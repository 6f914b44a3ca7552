#include "platform/image_backup.h"

#include <QDateTime>
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/program_folder.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// The time in the name of a backup, in milliseconds since 1970 UTC; nothing
// for any other name, so pruning never removes anything else. Names are
// UTC, "20261214T003612.123Z-read.img"; older ones were local time,
// "20261214-003612-123-read.img", taken in today's time zone as best known.
std::optional<qint64> BackupTime(const std::string& name) {
    struct Pattern {
        std::string_view shape;  // d: a digit
        const char* timeFormat;  // after the date and one separator
        Qt::TimeSpec spec;
    };
    static constexpr Pattern kPatterns[] = {
        {"ddddddddTdddddd.dddZ-", "HHmmss.zzz", Qt::UTC},
        {"dddddddd-dddddd-ddd-", "HHmmss-zzz", Qt::LocalTime},
    };
    for (const auto& p : kPatterns) {
        if (name.size() <= p.shape.size()) continue;
        bool fits = true;
        for (std::size_t i = 0; i < p.shape.size() && fits; ++i) {
            const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
            fits = p.shape[i] == 'd' ? digit : name[i] == p.shape[i];
        }
        const auto kind = name.substr(p.shape.size());
        if (!fits || (kind != "read.img" && kind != "write.img")) continue;
        const auto date = QDate::fromString(QString::fromStdString(name.substr(0, 8)), "yyyyMMdd");
        const auto time = QTime::fromString(QString::fromStdString(name.substr(9, 10)),
                                            QString::fromLatin1(p.timeFormat));
        if (!date.isValid() || !time.isValid()) return std::nullopt;
        return QDateTime(date, time, p.spec).toMSecsSinceEpoch();
    }
    return std::nullopt;
}

}  // namespace

fs::path DefaultBackupFolder() {
    return UserDataFolder() / "backups";
}

BackupFolder::BackupFolder(fs::path folder, int keep, std::function<qint64()> now)
    : folder_(std::move(folder)), keep_(std::max(keep, 1)), now_(std::move(now)) {
    if (!now_) now_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void BackupFolder::Keep(std::span<const uint8_t> image, std::string_view kind) {
    last_.clear();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!ec) fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    std::optional<WriteFailure> failure;
    fs::path file;
    if (ec) failure = WriteFailure{folder_, ec.message()};
    // UTC, so a time-zone or summer-time change never makes it sort as old.
    const qint64 now = now_();
    constexpr int kAttempts = 1000;
    for (int later = 0; !ec && later < kAttempts; ++later) {
        const auto stamp = QDateTime::fromMSecsSinceEpoch(now + later, Qt::UTC)
                               .toString("yyyyMMdd'T'HHmmss.zzz'Z'")
                               .toStdString();
        file = folder_ / (stamp + "-" + std::string(kind) + ".img");
        auto backup = Creation(file, image);
        backup.newMode = 0600;
        failure = WriteFile(backup);
        std::error_code taken;
        if (!failure || !fs::exists(file, taken)) break;
    }
    if (failure) {
        if (report_) report_(*failure);
        return;
    }
    last_ = file;
    if (spared_) spared_->insert(file);
    Prune();
}

// By the time in their names: a clock set back or forward changes no order
// but the new backup's, and that one is never removed.
void BackupFolder::Prune() const {
    std::vector<std::pair<qint64, fs::path>> backups;
    std::size_t spared = 0;  // they count, but stay
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.path() == last_ || !entry.is_regular_file(ec)) continue;
        if (auto time = BackupTime(entry.path().filename().string())) {
            if (spared_ && spared_->count(entry.path()))
                ++spared;
            else
                backups.emplace_back(*time, entry.path());
        }
    }
    const auto room = static_cast<std::size_t>(keep_ - 1);
    const auto others = room - std::min(spared, room);
    if (backups.size() <= others) return;
    std::sort(backups.begin(), backups.end());
    backups.resize(backups.size() - others);
    for (const auto& old : backups) fs::remove(old.second, ec);
}

}  // namespace tevra
