#pragma once
// Every image read from a radio or about to be written to one is kept as a
// timestamped file in "backups" below the user's data folder, the same for
// the program and tevra-cli. An image holds the radio's programming
// password, so the folder is the user's alone (0700) and so is each file
// (0600); only the newest backups are kept.
#include <QtGlobal>
#include <filesystem>
#include <functional>
#include <set>

#include "core/io/safe_write.h"
#include "core/link/link_io.h"

namespace tevra {

std::filesystem::path DefaultBackupFolder();

class BackupFolder : public ImageBackup {
public:
    // `now` gives the time in milliseconds since 1970 UTC (the clock unless given).
    explicit BackupFolder(std::filesystem::path folder = DefaultBackupFolder(), int keep = 100,
                          std::function<qint64()> now = {});
    // Writes <folder>/<yyyyMMddTHHmmss.zzzZ>-<kind>.img (UTC) whole or not at
    // all, as a new file: a name another writer took (another program in the
    // same millisecond) is never replaced, the next millisecond is taken
    // instead. Then removes the backups beyond `keep` whose names give the
    // oldest times, never the one just written. A failure does not stop the
    // transfer: LastFile() stays empty and the failure is reported.
    void Keep(std::span<const uint8_t> image, std::string_view kind) override;
    void OnFailure(std::function<void(const WriteFailure&)> report) { report_ = std::move(report); }
    // Backups pruning leaves alone (a running fleet's and its report's);
    // each backup written joins them. Several folders may share one set.
    void Spare(std::set<std::filesystem::path>* spared) { spared_ = spared; }
    const std::filesystem::path& LastFile() const { return last_; }

private:
    void Prune() const;

    std::filesystem::path folder_;
    int keep_;
    std::function<qint64()> now_;
    std::function<void(const WriteFailure&)> report_;
    std::set<std::filesystem::path>* spared_ = nullptr;
    std::filesystem::path last_;
};

}  // namespace tevra
