#pragma once
// Every image read from a radio or about to be written to one is kept as a
// timestamped file in "backups" below the user's data folder, the same for
// the program and tevra-cli.
#include <filesystem>

#include "link/link_io.h"

namespace tevra {

std::filesystem::path DefaultBackupFolder();

class BackupFolder : public ImageBackup {
public:
    explicit BackupFolder(std::filesystem::path folder = DefaultBackupFolder());
    // Writes <folder>/<yyyyMMdd-HHmmss-zzz>-<kind>.img; a failure is not
    // allowed to disturb the transfer and only leaves LastFile() empty.
    void Keep(std::span<const uint8_t> image, std::string_view kind) override;
    const std::filesystem::path& LastFile() const { return last_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path last_;
};

}  // namespace tevra
