#pragma once
// Every file the programs write goes through here.
//
// Contract:
// - A file is written whole to a temporary in its own folder, flushed to
//   disk, and only then renamed over the target; a failure at any step
//   leaves the target exactly as it was and removes the temporary.
// - A temporary is named ".NAME.tmpDIGITS", created new (never through a
//   link) and locked while its writer runs. One a killed writer left behind
//   is removed by the next write of NAME; no other file is ever removed.
// - WriteFiles writes every temporary before renaming any, so a set of files
//   that belong together (a configuration and its channel file) is replaced
//   together or not at all. Before the first rename it writes an intent file
//   ".FIRST.replacing" beside the first file naming every temporary, and
//   removes it after the last; FinishInterruptedWrite then completes a set
//   whose writer died between its renames. Should a rename itself fail, the
//   files renamed before it stay new and the failure names the file that
//   did not.
// - Overlay puts the bytes at `offset` over a copy of the old file, so a
//   longer file is never shortened; Replace makes the bytes the whole file;
//   Create makes a new file only: one that exists, even one made by another
//   writer between the check and the end, is never replaced (the failure
//   says "File exists").
// - A replaced file keeps the old one's permission bits; a new file gets
//   `newMode` less the umask.
// - An existing target that is not a regular file, or that the user may not
//   write, is refused. A symbolic link is followed: the file it names is
//   replaced.
// - A failure names the file as given and the system's reason.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tevra {

struct FileWrite {
    enum class Placement { Overlay, Replace, Create };
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
    std::uint64_t offset = 0;
    Placement placement = Placement::Overlay;
    unsigned newMode = 0666;
};

struct WriteFailure {
    std::filesystem::path file;
    std::string reason;
};

// nullopt when every file was written.
std::optional<WriteFailure> WriteFiles(std::span<const FileWrite> files);
std::optional<WriteFailure> WriteFile(const FileWrite& file);

// `bytes` at `offset` over the old content of `file`.
FileWrite Overlay(const std::filesystem::path& file, std::uint64_t offset,
                  std::span<const std::uint8_t> bytes);
// The whole of `bytes` as the new content of `file`.
FileWrite Replacement(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
FileWrite Replacement(const std::filesystem::path& file, std::string_view bytes);
// The whole of `bytes` as a new file that must not exist yet.
FileWrite Creation(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// A log grows by whole lines instead (the only file not replaced whole):
// `line` and a line end go to the end of `file` in one write, flushed to
// disk. When the file's last byte is not a line end (a writer died part way
// through a line), a line end goes first, so the cut line stays a damaged
// line of its own and this one is whole. A new file gets `newMode` less the
// umask; a symbolic link or anything but a regular file is refused.
std::optional<WriteFailure> AppendLine(const std::filesystem::path& file, std::string_view line,
                                       unsigned newMode = 0666);

// A file one process at a time works on is claimed by locking `lockFile`
// (made if need be, never through a link) until the object goes; the system
// lets go of the lock when the process ends, however it ends.
class FileLock {
public:
    explicit FileLock(std::filesystem::path lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    bool InUse() const { return inUse_; }  // another holds it
    const std::string& Error() const { return error_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool inUse_ = false;
    std::string error_;
};

// What became of a set whose writer died between its renames.
enum class InterruptedWrite {
    None,       // no interrupted write of this set
    Completed,  // the remaining temporaries were whole and are renamed now
    Undone,     // none was renamed and one is missing or damaged: the old files stay
    Mixed,      // some were renamed and the rest is missing or damaged
};
// Looks for the intent file of the set whose first file is files[0] and
// whose files are among `files`; the leftovers are removed either way. A set
// still being written, or an intent naming anything but temporaries of
// `files`, is left alone.
InterruptedWrite FinishInterruptedWrite(std::span<const std::filesystem::path> files);

// Tests make the write of a file fail part way, as a full disk does: while
// one of these lives, a temporary whose target `fails` names stops after its
// first 4096 bytes with "No space left on device".
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::function<bool(const std::filesystem::path&)> fails);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

// Tests stop WriteFiles as a kill would: while one of these lives, a set
// stops after `renames` renames, leaving its temporaries and intent file,
// and the write fails with "interrupted".
class ScopedWriteStop {
public:
    explicit ScopedWriteStop(int renames);
    ~ScopedWriteStop();
    ScopedWriteStop(const ScopedWriteStop&) = delete;
    ScopedWriteStop& operator=(const ScopedWriteStop&) = delete;
};

}  // namespace tevra
