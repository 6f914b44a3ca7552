/*
 * Writes files so that each target holds its whole old content or its whole new content. Each
 * file's new bytes go to a locked, fsynced temporary beside it, which is then renamed over the
 * target, or hard-linked for a new file. A set of several files also gets an intent file listing
 * targets, temporaries and sizes; it is written before the first rename and removed after the
 * last, so FinishInterruptedWrite can later complete or undo a set whose writer died. Leftovers
 * are recognised by name and by a lock that no open descriptor holds. ScopedWriteFault and
 * ScopedWriteStop set process-wide hooks that make writes fail or stop.
 */
#include "core/io/safe_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace tevra {
namespace {

namespace fs = std::filesystem;

// A file the fault hook picks gets at most this many bytes before failing with ENOSPC.
constexpr std::size_t kFaultAfter = 4096;

// First line of every intent file; ReadIntent ignores any file that does not start with it.
constexpr std::string_view kIntentHeader = "tevra replacing";

// The fault hook set by ScopedWriteFault; empty means no file fails.
std::function<bool(const fs::path&)>& Fault() {
    static std::function<bool(const fs::path&)> fault;
    return fault;
}

// Index of the rename before which a write of several files stops; nullopt means it never stops.
std::optional<std::size_t>& Stop() {
    static std::optional<std::size_t> stop;
    return stop;
}

struct Temporary {
    fs::path target;
    fs::path temp;
    std::uint64_t size = 0;
    int fd = -1;  // held open, so its lock shows that the writer still runs
};

// The message is strerror of the errno value passed in.
WriteFailure Failed(const fs::path& file, int error) {
    return {file, std::strerror(error)};
}

// The file a symbolic link names, so the link itself stays a link.
fs::path Resolved(const fs::path& file) {
    std::error_code ec;
    // Follows one level of link only; on any error the path is used as given.
    if (!fs::is_symlink(file, ec)) return file;
    auto target = fs::read_symlink(file, ec);
    if (ec) return file;
    // A relative link target is joined to the link's folder; example: "a/conf.csv" pointing to
    // "../x.csv" gives "a/../x.csv".
    return target.is_absolute() ? target : file.parent_path() / target;
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    // Reaching the end is not a failure; only a read error (badbit) is.
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        auto n = ::write(fd, data, size);
        // A write interrupted by a signal is retried, and a short write continues with the rest.
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 counts as failure, so the loop cannot spin forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path Folder(const fs::path& file) {
    // A bare file name has an empty parent, so "." stands for the current folder.
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

std::string TemporaryPrefix(const fs::path& target) {
    // Example: target "chan.csv" gives ".chan.csv.tmp", and CreateTemporary adds random digits.
    return "." + target.filename().string() + ".tmp";
}

// Only names this file makes: ".NAME.tmp" and digits, beside NAME.
bool IsTemporaryOf(const fs::path& temp, const fs::path& target) {
    const auto prefix = TemporaryPrefix(target);
    const auto name = temp.filename().string();
    // Example: ".chan.csv.tmp42" matches "chan.csv"; ".chan.csv.tmp" and ".chan.csv.tmp4a" do not.
    return Folder(temp) == Folder(target) && name.size() > prefix.size() &&
           name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

fs::path IntentFile(const fs::path& firstTarget) {
    // Named after the first target of the set, so FinishInterruptedWrite must be given the same
    // first file; "chan.csv" gives ".chan.csv.replacing".
    return Folder(firstTarget) / ("." + firstTarget.filename().string() + ".replacing");
}

// A temporary of ours whose writer is gone: no lock on it any more.
bool Abandoned(const fs::path& temp) {
    // O_NOFOLLOW keeps a link named like a temporary from being followed, and O_NONBLOCK keeps the
    // open from waiting on a FIFO.
    int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The exclusive lock succeeds only when no writer's descriptor holds one; closing fd releases
    // the lock taken here.
    const bool abandoned = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandoned;
}

void RemoveAbandonedTemporaries(const fs::path& target) {
    // Paths are gathered first and removed afterwards, so the folder is not changed while it is
    // iterated.
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(Folder(target), ec), end; !ec && it != end; it.increment(ec))
        if (IsTemporaryOf(it->path(), target) && Abandoned(it->path()))
            leftovers.push_back(it->path());
    for (const auto& leftover : leftovers) ::unlink(leftover.c_str());
}

// Creates a new temporary beside `target`, locked; -1 with errno on failure.
int CreateTemporary(const fs::path& target, unsigned mode, fs::path& temp) {
    // O_EXCL never reuses an existing name; a taken name (EEXIST) draws a new number, up to 16
    // times, and any other error ends at once.
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = Folder(target) / (TemporaryPrefix(target) + std::to_string(random()));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The new content of one file in a temporary beside it.
std::optional<WriteFailure> WriteTemporary(const FileWrite& w, Temporary& out) {
    out.target = Resolved(w.file);
    struct stat old {};
    const bool exists = ::stat(out.target.c_str(), &old) == 0;
    // Create refuses an existing target with EEXIST, and a directory or device is refused too.
    if (exists && w.placement == FileWrite::Placement::Create) return Failed(w.file, EEXIST);
    if (exists && !S_ISREG(old.st_mode)) return WriteFailure{w.file, "not a regular file"};
    // The rename needs only the folder's permission, so this check keeps a file the user may not
    // write from being replaced.
    if (exists && ::access(out.target.c_str(), W_OK) != 0) return Failed(w.file, errno);

    std::vector<std::uint8_t> content;
    // Overlay starts from the old bytes; Replace and Create start empty.
    if (exists && w.placement == FileWrite::Placement::Overlay) {
        auto bytes = ReadWhole(out.target);
        if (!bytes) return Failed(w.file, errno ? errno : EIO);
        content = std::move(*bytes);
    }
    const auto end = static_cast<std::size_t>(w.offset) + w.bytes.size();
    // Content grows to offset plus size, and any gap is zero-filled; example: 4 bytes at offset
    // 100 onto a 50-byte file give 104 bytes, 50..99 zero.
    if (content.size() < end) content.resize(end);
    std::copy(w.bytes.begin(), w.bytes.end(),
              content.begin() + static_cast<std::ptrdiff_t>(w.offset));

    int fd = CreateTemporary(out.target, w.newMode, out.temp);
    if (fd < 0) return Failed(w.file, errno);
    out.size = content.size();
    int error = 0;
    // The hook's file gets a short write and ENOSPC, as a full disk would give.
    if (Fault() && Fault()(w.file)) {
        WriteAll(fd, content.data(), std::min(content.size(), kFaultAfter));
        error = ENOSPC;
    } else if (!WriteAll(fd, content.data(), content.size())) {
        error = errno ? errno : EIO;
    }
    // The temporary takes the old file's owner and permission bits, so the rename keeps them; a
    // failed chown is ignored, but a failed chmod fails the write.
    if (!error && exists) {
        // Best effort: a file of another owner keeps its owner when we may.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    // Flushed before any rename, so the target never names data that is not yet on disk.
    if (!error && ::fsync(fd) != 0) error = errno;
    // On success the descriptor stays open, holding the lock, until Release.
    out.fd = fd;
    if (!error) return std::nullopt;
    ::unlink(out.temp.c_str());
    ::close(fd);
    return Failed(w.file, error);
}

// The temporary becomes the target. A new file is linked, as link(2) never
// replaces what another writer made meanwhile; false with errno.
bool PutInPlace(const FileWrite& w, const Temporary& t) {
    // Replace and Overlay rename over the target, which swaps it in one step.
    if (w.placement != FileWrite::Placement::Create)
        return ::rename(t.temp.c_str(), t.target.c_str()) == 0;
    // With Create, an existing target makes link fail, and the temporary's own name is then
    // removed.
    if (::link(t.temp.c_str(), t.target.c_str()) != 0) return false;
    ::unlink(t.temp.c_str());
    return true;
}

void SyncFolder(const fs::path& file) {
    // The folder is fsynced so that renames, links and unlinks in it survive a crash; failures are
    // ignored.
    const auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// One spelling of a path, so the intent file and a later open agree on it.
fs::path Canonical(const fs::path& file) {
    std::error_code ec;
    auto canonical = fs::weakly_canonical(file, ec);
    // On error the path is used as given; FinishInterruptedWrite compares the listed targets with
    // paths spelled this way.
    return ec ? file : canonical;
}

struct IntentEntry {
    fs::path target;
    fs::path temp;
    std::uint64_t size = 0;
};

// A header line, then per file its target, its temporary and its size, a line each.
std::string IntentText(const std::vector<Temporary>& temps) {
    // Example: two files give seven lines, the header and then target, temporary and size for
    // each.
    std::string text = std::string(kIntentHeader) + "\n";
    for (const auto& t : temps)
        text += Canonical(t.target).string() + "\n" + Canonical(t.temp).string() + "\n" +
                std::to_string(t.size) + "\n";
    return text;
}

// Nothing when there is no intent file or it is not one of ours.
std::optional<std::vector<IntentEntry>> ReadIntent(const fs::path& intent) {
    struct stat st {};
    // lstat keeps a link from being followed, and a file larger than 64 KiB is ignored.
    if (::lstat(intent.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 65536)
        return std::nullopt;
    std::ifstream in(intent, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // It needs the header and at least one whole triple; example: seven lines give two entries,
    // and eight are refused.
    if (lines.size() < 4 || lines[0] != kIntentHeader || (lines.size() - 1) % 3 != 0)
        return std::nullopt;
    std::vector<IntentEntry> entries;
    for (std::size_t i = 1; i < lines.size(); i += 3) {
        const auto& size = lines[i + 2];
        // At most 18 decimal digits, so stoull cannot overflow or throw.
        if (size.empty() || size.size() > 18 ||
            size.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        entries.push_back({lines[i], lines[i + 1], std::stoull(size)});
    }
    return entries;
}

void Discard(std::vector<Temporary>& temps, std::size_t from) {
    // Entries before `from` are already renamed and have no temporary name left.
    for (std::size_t j = from; j < temps.size(); ++j) ::unlink(temps[j].temp.c_str());
}

void Release(std::vector<Temporary>& temps) {
    // Closing the descriptors drops their locks, so any temporary left on disk now counts as
    // abandoned.
    for (auto& t : temps) {
        if (t.fd >= 0) ::close(t.fd);
        t.fd = -1;
    }
}

// The intent file of an earlier write of this set whose writer died: the new
// set replaces all of its files, so it no longer has anything to finish.
void RemoveAbandonedIntent(const fs::path& intent) {
    auto entries = ReadIntent(intent);
    if (!entries) return;
    for (const auto& e : *entries) {
        std::error_code ec;
        // A listed temporary still present and locked means its writer still runs, and the intent
        // file is left alone; temporaries already renamed away do not count.
        if (fs::exists(fs::symlink_status(e.temp, ec)) && !Abandoned(e.temp)) return;
    }
    ::unlink(intent.c_str());
}

// Removed only while it still holds our own text: a later writer may have replaced it.
void RemoveIntent(const fs::path& intent, const std::string& text) {
    std::ifstream in(intent, std::ios::binary);
    std::ostringstream held;
    held << in.rdbuf();
    // The whole content is compared, so an intent file from another writer of the same set stays
    // in place.
    if (held.str() == text) ::unlink(intent.c_str());
    SyncFolder(intent);
}

}  // namespace

std::optional<WriteFailure> WriteFiles(std::span<const FileWrite> files) {
    // Leftovers are cleared before new temporaries are made, so only a writer that has died loses
    // its files.
    for (const auto& file : files) RemoveAbandonedTemporaries(Resolved(file.file));
    if (files.size() > 1) RemoveAbandonedIntent(IntentFile(Resolved(files.front().file)));
    std::vector<Temporary> temps;
    // Every temporary is written before any target changes; one failure discards them all, and no
    // target is touched.
    for (const auto& file : files) {
        Temporary temp;
        if (auto failure = WriteTemporary(file, temp)) {
            Discard(temps, 0);
            Release(temps);
            return failure;
        }
        temps.push_back(std::move(temp));
    }
    fs::path intent;
    std::string intentText;
    if (temps.size() > 1) {
        // The temporaries' names are made durable before an intent file lists them.
        for (const auto& t : temps) SyncFolder(t.temp);
        intent = IntentFile(temps.front().target);
        intentText = IntentText(temps);
        // The intent file is written through WriteFile as a single file, so it gets no intent file
        // of its own.
        auto record = Replacement(intent, intentText);
        record.newMode = 0600;
        if (auto failure = WriteFile(record)) {
            Discard(temps, 0);
            Release(temps);
            return failure;
        }
    }
    for (std::size_t i = 0; i < temps.size(); ++i) {
        // The stop hook returns with the temporaries and the intent file left on disk and their
        // locks released, as a writer that died before rename i would leave them.
        if (temps.size() > 1 && Stop() && *Stop() == i) {
            Release(temps);
            return WriteFailure{files[i].file, "interrupted"};
        }
        if (PutInPlace(files[i], temps[i])) continue;
        // errno is read before Discard and Release can change it. Targets renamed before i keep
        // their new content.
        auto failure = Failed(files[i].file, errno);
        Discard(temps, i);
        Release(temps);
        if (!intent.empty()) RemoveIntent(intent, intentText);
        return failure;
    }
    // Syncing every target's folder makes the renames durable before the intent file goes.
    for (const auto& t : temps) SyncFolder(t.target);
    if (!intent.empty()) RemoveIntent(intent, intentText);
    Release(temps);
    return std::nullopt;
}

InterruptedWrite FinishInterruptedWrite(std::span<const fs::path> files) {
    if (files.empty()) return InterruptedWrite::None;
    std::vector<fs::path> set;
    // Each file is spelled the way IntentText spelled it, so the membership check compares like
    // with like.
    for (const auto& file : files) set.push_back(Canonical(Resolved(file)));
    const auto intent = IntentFile(Resolved(files.front()));
    auto entries = ReadIntent(intent);
    if (!entries) return InterruptedWrite::None;
    enum class Left { Renamed, Whole, Damaged };
    std::vector<Left> left;
    for (const auto& e : *entries) {
        // An intent file that names a target outside the given set, or a temporary not named as
        // ours, is left alone.
        if (std::find(set.begin(), set.end(), e.target) == set.end() ||
            !IsTemporaryOf(e.temp, e.target))
            return InterruptedWrite::None;
        struct stat st {};
        // A missing temporary means its rename already happened.
        if (::lstat(e.temp.c_str(), &st) != 0) {
            left.push_back(Left::Renamed);
            continue;
        }
        // A temporary still locked means its writer still runs, and nothing is done.
        if (!Abandoned(e.temp)) return InterruptedWrite::None;
        // Whole means a regular file with the size the intent file recorded.
        const bool whole = S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == e.size;
        left.push_back(whole ? Left::Whole : Left::Damaged);
    }
    // The renames ran in order, so the renamed files come first.
    const auto renamed = static_cast<std::size_t>(
        std::find_if(left.begin(), left.end(), [](Left l) { return l != Left::Renamed; }) -
        left.begin());
    // Example: [Renamed, Whole, Damaged] gives renamed 1 and complete false, so temporaries 1 and
    // 2 are removed and the outcome is Mixed; [Whole, Whole] renames both and gives Completed.
    const bool complete = std::all_of(left.begin() + static_cast<std::ptrdiff_t>(renamed),
                                      left.end(), [](Left l) { return l == Left::Whole; });
    auto outcome = InterruptedWrite::Completed;
    for (std::size_t i = renamed; i < entries->size(); ++i) {
        const auto& e = (*entries)[i];
        if (outcome == InterruptedWrite::Completed && complete &&
            ::rename(e.temp.c_str(), e.target.c_str()) == 0)
            continue;
        ::unlink(e.temp.c_str());
        if (outcome == InterruptedWrite::Completed)
            outcome = i == 0 ? InterruptedWrite::Undone : InterruptedWrite::Mixed;
    }
    // The renames and removals are synced before the intent file is removed, so a crash here
    // leaves a record to finish again.
    for (const auto& e : *entries) SyncFolder(e.target);
    ::unlink(intent.c_str());
    SyncFolder(intent);
    return outcome;
}

std::optional<WriteFailure> WriteFile(const FileWrite& file) {
    // A single file never gets an intent file.
    return WriteFiles(std::span<const FileWrite>(&file, 1));
}

FileWrite Overlay(const fs::path& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    FileWrite w;
    w.file = file;
    w.bytes.assign(bytes.begin(), bytes.end());
    w.offset = offset;
    return w;
}

FileWrite Replacement(const fs::path& file, std::span<const std::uint8_t> bytes) {
    // Replacement and Creation change only the placement that Overlay leaves at FileWrite's
    // default.
    FileWrite w = Overlay(file, 0, bytes);
    w.placement = FileWrite::Placement::Replace;
    return w;
}

FileWrite Creation(const fs::path& file, std::span<const std::uint8_t> bytes) {
    FileWrite w = Overlay(file, 0, bytes);
    w.placement = FileWrite::Placement::Create;
    return w;
}

FileWrite Replacement(const fs::path& file, std::string_view bytes) {
    // The string's bytes are passed on unchanged.
    return Replacement(
        file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<WriteFailure> AppendLine(const fs::path& file, std::string_view line,
                                       unsigned newMode) {
    // O_APPEND makes every write go to the end of the file, and O_CREAT makes a missing file with
    // newMode.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, newMode);
    if (fd < 0) return Failed(file, errno);
    struct stat st {};
    // A directory or device is refused with EINVAL.
    if (const int error = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL) {
        ::close(fd);
        return Failed(file, error);
    }
    std::string whole;
    char last = '\n';
    // The last byte is read, so a file whose text does not end in LF gets one first; example: "a"
    // plus the line "b" gives "a\nb\n".
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
    if (last != '\n') whole += '\n';
    whole.append(line);
    whole += '\n';
    const bool written =
        WriteAll(fd, reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()) &&
        ::fsync(fd) == 0;
    // errno is saved before close can change it.
    const int error = errno;
    ::close(fd);
    if (!written) return Failed(file, error ? error : EIO);
    return std::nullopt;
}

ScopedWriteFault::ScopedWriteFault(std::function<bool(const fs::path&)> fails) {
    // Set for this object's lifetime; the destructor clears the hook.
    Fault() = std::move(fails);
}

ScopedWriteFault::~ScopedWriteFault() {
    Fault() = nullptr;
}

ScopedWriteStop::ScopedWriteStop(int renames) {
    // A negative count is taken as 0, which stops before the first rename.
    Stop() = static_cast<std::size_t>(std::max(renames, 0));
}

ScopedWriteStop::~ScopedWriteStop() {
    Stop().reset();
}

FileLock::FileLock(std::filesystem::path lockFile) : file_(std::move(lockFile)) {
    // The file is created if missing, readable and writable only by its owner.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // inUse_ is set only when another descriptor holds the lock; fd_ is -1 whenever the lock
        // is not held.
        inUse_ = errno == EWOULDBLOCK;
        error_ = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    // The file is removed while the lock is still held and then closed, which releases the lock.
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
    ::close(fd_);
}

}  // namespace tevra
