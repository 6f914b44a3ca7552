/*
 * Turns each finished link operation into one history entry, appends it as a compact JSON line,
 * and reads such lines back for listings. LinkHistory sits between the link and the BackupFolder.
 * Keep passes an image to the folder and remembers the file written. Record then builds the entry
 * from the outcome and the workspace, names that backup, clears it and appends. The kTexts table
 * pairs each text member with its JSON key, so writing and parsing cover the same fields. Reading
 * skips a damaged line by its number instead of failing.
 */
#include "platform/link_history.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>

#include "core/editors/emg_show.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// A write is named "restore" when the outcome says so, else by the name given to NameWrites. Idle
// gives an empty operation, which ParseHistoryLine later rejects as naming nothing.
std::string OperationName(const LinkOutcome& outcome, const std::string& writeName) {
    switch (outcome.operation) {
        case Operation::Read:
            return "read";
        case Operation::Write:
            return outcome.restore ? "restore" : writeName;
        case Operation::ReadInfo:
            return "info";
        case Operation::Idle:
            break;
    }
    return "";
}

// Any result that is neither Done nor Stopped reads "failed".
const char* ResultName(LinkOutcome::Result result) {
    switch (result) {
        case LinkOutcome::Result::Done:
            return "done";
        case LinkOutcome::Result::Stopped:
            return "stopped";
        case LinkOutcome::Result::Failed:
            break;
    }
    return "failed";
}

// One row per string member of HistoryEntry; band and verified are not strings and are handled
// apart in HistoryLine and ParseHistoryLine.
constexpr HistoryText kTexts[] = {
    {"time", &HistoryEntry::time},
    {"operation", &HistoryEntry::operation},
    {"port", &HistoryEntry::port},
    {"model", &HistoryEntry::model},
    {"version", &HistoryEntry::version},
    {"serial", &HistoryEntry::serial},
    {"dealer", &HistoryEntry::dealer},
    {"sha256", &HistoryEntry::sha256},
    {"configuration", &HistoryEntry::configuration},
    {"backup", &HistoryEntry::backup},
    {"result", &HistoryEntry::result},
    {"message", &HistoryEntry::message},
};

}  // namespace

std::span<const HistoryText> HistoryTexts() {
    return kTexts;
}

fs::path DefaultHistoryFile() {
    return DefaultBackupFolder() / "history.jsonl";
}

std::string HistoryLine(const HistoryEntry& entry) {
    QJsonObject json;
    // Empty texts are left out, and a missing key parses back as an empty string, so an entry with
    // a time and an operation reads back equal to itself.
    for (const auto& t : kTexts)
        if (!(entry.*t.member).empty())
            json.insert(t.name, QString::fromStdString(entry.*t.member));
    if (entry.band) json.insert("band", *entry.band);
    if (entry.verified) json.insert("verified", true);
    return QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
}

std::optional<HistoryEntry> ParseHistoryLine(std::string_view line) {
    QJsonParseError error{};
    auto document = QJsonDocument::fromJson(
        QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
    // Invalid JSON, or valid JSON that is not an object (an array, a bare number), is not an
    // entry.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const auto json = document.object();
    HistoryEntry entry;
    for (const auto& t : kTexts) {
        auto value = json.value(t.name);
        // A key present with a non-string value, such as "port": 3, makes the whole line damaged
        // rather than quietly empty.
        if (!value.isUndefined() && !value.isString()) return std::nullopt;
        entry.*t.member = value.toString().toStdString();
    }
    // Without a time and an operation a line names nothing that happened.
    if (entry.time.empty() || entry.operation.empty()) return std::nullopt;
    // Band is taken only when it is a JSON number; otherwise the entry has none.
    if (auto band = json.value("band"); band.isDouble()) entry.band = band.toInt();
    entry.verified = json.value("verified").toBool();
    return entry;
}

HistoryRead ReadHistory(const fs::path& file) {
    HistoryRead read;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives no entries and no failure.
    if (!fs::exists(file, ec)) return read;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.failure = std::error_code(errno, std::generic_category()).message();
        return read;
    }
    std::string line;
    // The number counts every line read, blank ones included, so damagedLines matches the file's
    // own line numbers; blank lines are skipped without counting as damage.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (auto entry = ParseHistoryLine(line))
            read.entries.push_back(std::move(*entry));
        else
            read.damagedLines.push_back(number);
    }
    // bad() marks a read error, not the normal end of file, so the entries gathered before it are
    // still returned along with the failure.
    if (in.bad()) read.failure = "the file could not be read to its end";
    return read;
}

std::vector<const HistoryEntry*> HistoryListing(const std::vector<HistoryEntry>& entries,
                                                std::string_view serial,
                                                std::string_view operation) {
    std::vector<const HistoryEntry*> shown;
    shown.reserve(entries.size());
    // Walking from the end gives newest first because lines are appended in order; the pointers
    // point into `entries` and hold only while that vector is unchanged.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((serial.empty() || it->serial == serial) &&
            (operation.empty() || it->operation == operation))
            shown.push_back(&*it);
    return shown;
}

std::string HistoryRadio(const HistoryEntry& entry, const HistoryRadioWords& words) {
    // With no model the radio is named by words.noAnswer, and band, version and serial are still
    // appended after it.
    std::string radio = entry.model.empty() ? words.noAnswer : entry.model;
    if (entry.band) radio += " " + words.band + " " + std::to_string(*entry.band);
    if (!entry.version.empty()) radio += " " + entry.version;
    if (!entry.serial.empty()) radio += " " + words.serial + " " + entry.serial;
    return radio;
}

std::optional<WriteFailure> AppendHistory(const fs::path& file, const HistoryEntry& entry) {
    std::error_code ec;
    const auto folder = file.parent_path();
    // Only a folder this call creates is made owner-only; an existing folder keeps its
    // permissions.
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (!ec) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) return WriteFailure{folder, ec.message()};
    }
    return AppendLine(file, HistoryLine(entry), 0600);
}

bool BackupGone(const HistoryEntry& entry) {
    std::error_code ec;
    // An entry without a backup is never gone; an error while checking counts as gone, since
    // exists then returns false.
    return !entry.backup.empty() && !fs::exists(entry.backup, ec);
}

std::string Sha256Hex(std::span<const uint8_t> bytes) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::string RadioSerial(const CommData& image) {
    EMGData information;
    EMGFromImage(image, information);
    return EMGShownText(information.SerialNumber);
}

LinkHistory::LinkHistory(const Workspace& ws, BackupFolder& backups, fs::path file)
    : ws_(ws), backups_(backups), file_(std::move(file)) {}

// After a failed Keep the folder's LastFile is empty, so the entry names no backup.
void LinkHistory::Keep(std::span<const uint8_t> image, std::string_view kind) {
    backups_.Keep(image, kind);
    backup_ = backups_.LastFile();
}

void LinkHistory::Record(const LinkOutcome& outcome) {
    HistoryEntry entry;
    entry.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    entry.operation = OperationName(outcome, writeName_);
    // Without SetPort the workspace's port number names the port: 3 gives "COM3".
    entry.port = port_.empty() ? "COM" + std::to_string(ws_.state.ComPort) : port_;
    if (outcome.radio) {
        entry.model = outcome.radio->model;
        entry.version = outcome.radio->version;
        entry.band = outcome.radio->band;
    }
    // A read brings the embedded information with the rest of the image.
    std::optional<EMGData> information;
    // Every operation but Write counts as a read here, ReadInfo included, so a finished one takes
    // its serial and dealer from the workspace image.
    const bool read = outcome.operation != Operation::Write;
    if (read && outcome.result == LinkOutcome::Result::Done) {
        information.emplace();
        EMGFromImage(ws_.image, *information);
    } else if (outcome.information) {
        // A write names the radio whose information it read first.
        information.emplace();
        EMGFromImage(*outcome.information, *information);
    }
    if (information) {
        entry.serial = EMGShownText(information->SerialNumber);
        entry.dealer = EMGShownText(information->DealerCode);
    }
    if (!outcome.bytes.empty()) entry.sha256 = Sha256Hex(outcome.bytes);
    // Only a plain write of a saved configuration names its file; a restore or an untitled
    // workspace leaves configuration empty.
    if (outcome.operation == Operation::Write && !outcome.restore && !ws_.files.Untitled)
        entry.configuration = fs::absolute(ws_.files.DataFileName).string();
    entry.backup = backup_.string();
    // Clearing stops a later operation that kept no backup from naming this one.
    backup_.clear();
    entry.result = ResultName(outcome.result);
    entry.message = outcome.message;
    entry.verified = outcome.verified;
    // Last() and LastImage() are set before appending, so they describe this operation even when
    // the file write fails and is reported.
    last_ = entry;
    lastImage_.assign(outcome.bytes.begin(), outcome.bytes.end());
    if (auto failure = AppendHistory(file_, entry); failure && report_) report_(*failure);
}

}  // namespace tevra
