/*
 * Writes one or more files by building each new content in a temporary beside its target, and
 * renames the temporaries over the targets only after every one is written and synced. An existing
 * target's owner and mode are copied to its temporary first. Overlay writes start from the
 * existing bytes and lay the new ones at an offset; Replace writes start from empty. A
 * process-wide hook set by ScopedWriteFault makes matching writes stop after 4096 bytes with
 * ENOSPC.
 */
#include "core/data/files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace tevra {
namespace {

namespace fs = std::filesystem;

// Bytes a faulted write still puts into the temporary before it reports ENOSPC, so the failure
// path has a partial temporary to remove.
constexpr std::size_t kFaultAfter = 4096;

// One hook for the whole process; while it is empty, writes run normally.
std::function<bool(const fs::path&)>& Fault() {
    static std::function<bool(const fs::path&)> fault;
    return fault;
}

struct Temporary {
    fs::path target;
    fs::path temp;
};

WriteFailure Failed(const fs::path& file, int error) {
    return {file, std::strerror(error)};
}

// The file a symbolic link names, so the link itself stays a link.
fs::path Resolved(const fs::path& file) {
    std::error_code ec;
    // A path that is not a link, or whose link cannot be read, is used as given. A relative target
    // is taken from the link's folder: link "cfg/a.dat" -> "b.dat" resolves to "cfg/b.dat".
    if (!fs::is_symlink(file, ec)) return file;
    auto target = fs::read_symlink(file, ec);
    if (ec) return file;
    return target.is_absolute() ? target : file.parent_path() / target;
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        auto n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new temporary beside `target`; -1 with errno on failure.
int CreateTemporary(const fs::path& target, unsigned mode, fs::path& temp) {
    // O_EXCL with a random suffix: a name that already exists is retried, up to 16 times, and any
    // other open error returns at once with errno set.
    static std::mt19937 random{std::random_device{}()};
    const auto folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = folder / ("." + target.filename().string() + ".tmp" + std::to_string(random()));
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new content of one file in a temporary beside it.
std::optional<WriteFailure> WriteTemporary(const FileWrite& w, Temporary& out) {
    out.target = Resolved(w.file);
    struct stat old {};
    const bool exists = ::stat(out.target.c_str(), &old) == 0;
    // A directory or device at the target is refused before anything is written.
    if (exists && !S_ISREG(old.st_mode)) return WriteFailure{w.file, "not a regular file"};
    if (exists && ::access(out.target.c_str(), W_OK) != 0) return Failed(w.file, errno);

    std::vector<std::uint8_t> content;
    // Only an Overlay of an existing file starts from its whole content; a Replace write or a new
    // file starts empty.
    if (exists && w.placement == FileWrite::Placement::Overlay) {
        auto bytes = ReadWhole(out.target);
        if (!bytes) return Failed(w.file, errno ? errno : EIO);
        content = std::move(*bytes);
    }
    const auto end = static_cast<std::size_t>(w.offset) + w.bytes.size();
    // Content grows with zero bytes up to the write's end: 16 bytes at offset 0x20 into a 10-byte
    // file give 48 bytes, with bytes 10-31 zero.
    if (content.size() < end) content.resize(end);
    std::copy(w.bytes.begin(), w.bytes.end(),
              content.begin() + static_cast<std::ptrdiff_t>(w.offset));

    int fd = CreateTemporary(out.target, w.newMode, out.temp);
    if (fd < 0) return Failed(w.file, errno);
    int error = 0;
    if (Fault() && Fault()(w.file)) {
        WriteAll(fd, content.data(), std::min(content.size(), kFaultAfter));
        error = ENOSPC;
    } else if (!WriteAll(fd, content.data(), content.size())) {
        error = errno ? errno : EIO;
    }
    // The old owner and permission bits go onto the temporary so the rename keeps them; a new file
    // keeps newMode as reduced by the umask.
    if (!error && exists) {
        // Best effort: a file of another owner keeps its owner when we may.
        (void)::fchown(fd, old.st_uid, old.st_gid);
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    // fsync runs before close so the data is on disk before the rename can make it visible.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) return std::nullopt;
    ::unlink(out.temp.c_str());
    return Failed(w.file, error);
}

void SyncFolder(const fs::path& file) {
    const auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<WriteFailure> WriteFiles(std::span<const FileWrite> files) {
    std::vector<Temporary> temps;
    for (const auto& file : files) {
        Temporary temp;
        if (auto failure = WriteTemporary(file, temp)) {
            for (const auto& t : temps) ::unlink(t.temp.c_str());
            return failure;
        }
        temps.push_back(std::move(temp));
    }
    // Renames start only once every temporary is ready. A failed rename removes the temporaries
    // not yet renamed, while files renamed before it keep their new content.
    for (std::size_t i = 0; i < temps.size(); ++i) {
        if (::rename(temps[i].temp.c_str(), temps[i].target.c_str()) == 0) continue;
        auto failure = Failed(files[i].file, errno);
        for (std::size_t j = i; j < temps.size(); ++j) ::unlink(temps[j].temp.c_str());
        return failure;
    }
    // Syncing each folder makes the renames themselves durable; a failure here is ignored.
    for (const auto& t : temps) SyncFolder(t.target);
    return std::nullopt;
}

std::optional<WriteFailure> WriteFile(const FileWrite& file) {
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
    FileWrite w = Overlay(file, 0, bytes);
    w.placement = FileWrite::Placement::Replace;
    return w;
}

FileWrite Replacement(const fs::path& file, std::string_view bytes) {
    return Replacement(
        file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The hook lasts until a destructor clears it; a nested ScopedWriteFault replaces the outer one's
// hook, and its destructor clears that too.
ScopedWriteFault::ScopedWriteFault(std::function<bool(const fs::path&)> fails) {
    Fault() = std::move(fails);
}

ScopedWriteFault::~ScopedWriteFault() {
    Fault() = nullptr;
}

}  // namespace tevra
