#pragma once
// The record of every radio: each read, write, restore and information read
// is one line of JSON in "history.jsonl" beside the image backups, appended
// whole (AppendLine), the same for the program and tevra-cli. Entries name
// serial numbers and dealer codes, so the file is the user's alone (0600),
// in the backups folder (0700). A damaged line is skipped, never fatal.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/data/sections/emg.h"
#include "core/data/workspace.h"
#include "core/io/safe_write.h"
#include "core/link/link_io.h"
#include "platform/image_backup.h"

namespace tevra {

struct HistoryEntry {
    std::string time;       // UTC, ISO 8601 with milliseconds
    std::string operation;  // read, write, restore, info, fleet
    std::string port;
    std::string model;  // the radio's identity as it reported it
    std::string version;
    std::optional<int> band;
    std::string serial;  // from the embedded information, when the operation read it
    std::string dealer;
    std::string sha256;         // of the image bytes read or written
    std::string configuration;  // the configuration file written
    std::string backup;         // the backup file kept
    std::string result;         // done, failed, stopped
    std::string message;        // what was shown when it failed or was stopped
    bool verified = false;

    bool operator==(const HistoryEntry&) const = default;
};

// The texts of an entry by their names in the file, for every writer of it.
struct HistoryText {
    const char* name;
    std::string HistoryEntry::*member;
};
std::span<const HistoryText> HistoryTexts();

std::filesystem::path DefaultHistoryFile();

std::string HistoryLine(const HistoryEntry& entry);
// nullopt for a line that is not one entry.
std::optional<HistoryEntry> ParseHistoryLine(std::string_view line);

struct HistoryRead {
    std::vector<HistoryEntry> entries;  // oldest first, as appended
    std::vector<int> damagedLines;      // counted from 1; skipped
    std::string failure;                // why the file could not be read; a missing file is empty
};
HistoryRead ReadHistory(const std::filesystem::path& file);

// The entries a listing shows, newest first: those of `serial` and of
// `operation` when given (empty: any).
std::vector<const HistoryEntry*> HistoryListing(const std::vector<HistoryEntry>& entries,
                                                std::string_view serial = {},
                                                std::string_view operation = {});
// The radio as a listing names it: "KZ-307 band 4 V300 serial SN-7".
// The words a radio is named with, English unless given.
struct HistoryRadioWords {
    std::string noAnswer = "(no answer)";
    std::string band = "band";
    std::string serial = "serial";
};
std::string HistoryRadio(const HistoryEntry& entry, const HistoryRadioWords& words = {});

// Creates the folder (0700) and the file (0600) when missing.
std::optional<WriteFailure> AppendHistory(const std::filesystem::path& file,
                                          const HistoryEntry& entry);

// Pruning removes backups but keeps their entries: a backup is gone when its
// file is.
bool BackupGone(const HistoryEntry& entry);

std::string Sha256Hex(std::span<const uint8_t> bytes);

// The serial number in the embedded information of `image`, as an entry names it.
std::string RadioSerial(const CommData& image);

// The history of one link. It stands in front of the backup folder, so an
// entry names the backup its operation kept.
class LinkHistory : public LinkJournal, public ImageBackup {
public:
    LinkHistory(const Workspace& ws, BackupFolder& backups,
                std::filesystem::path file = DefaultHistoryFile());
    // The port of the operations that follow, as the user named it; by
    // default the port number of the workspace, "COMn".
    void SetPort(std::string port) { port_ = std::move(port); }
    // The operation the entries of writes name: "write" unless told.
    void NameWrites(std::string name) { writeName_ = std::move(name); }
    void OnFailure(std::function<void(const WriteFailure&)> report) { report_ = std::move(report); }
    const std::filesystem::path& File() const { return file_; }
    // The last entry appended.
    const std::optional<HistoryEntry>& Last() const { return last_; }
    // The image bytes of the last operation: read, or written; empty when
    // none came whole.
    const std::vector<uint8_t>& LastImage() const { return lastImage_; }

    void Keep(std::span<const uint8_t> image, std::string_view kind) override;
    void Record(const LinkOutcome& outcome) override;

private:
    const Workspace& ws_;
    BackupFolder& backups_;
    std::filesystem::path file_;
    std::string port_;
    std::filesystem::path backup_;  // kept by the running operation
    std::function<void(const WriteFailure&)> report_;
    std::string writeName_ = "write";
    std::optional<HistoryEntry> last_;
    std::vector<uint8_t> lastImage_;
};

}  // namespace tevra
