#include "platform/serial_port.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/port_list.h"

namespace tevra {
namespace {

// USB adapters otherwise hold each reply for their latency timer (often
// 16 ms), and a read is about a thousand round trips. Drivers without the
// mode, and pseudo-terminals, refuse it; the port works the same, only slower.
void RequestLowLatency([[maybe_unused]] int fd) {
#ifdef __linux__
    serial_struct serial{};
    if (ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
    serial.flags |= ASYNC_LOW_LATENCY;
    ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

namespace fs = std::filesystem;

// QSerialPort's lock folders, in the order it tries them.
constexpr const char* kLockFolders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                        "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                        "/var/lock/lockdev", "/run/lock"};

// A live owner writes its PID right after it creates the file; an empty
// file older than this was left by an owner stopped in between.
constexpr std::time_t kUnwrittenLockSeconds = 2;

// The PID a lock file names on its first line, 0 when it names none.
long LockOwner(int fd) {
    char text[64] = {};
    auto size = ::pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    char* end = nullptr;
    long pid = std::strtol(p, &end, 10);
    bool lineEnds = end != p && (*end == '\n' || *end == '\0');
    return lineEnds && pid > 0 ? pid : 0;
}

bool OwnerGone(int fd) {
    if (long pid = LockOwner(fd)) return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    struct stat st {};
    return ::fstat(fd, &st) == 0 && std::time(nullptr) - st.st_mtime >= kUnwrittenLockSeconds;
}

// Removes the lock when no process holds it and its owner is gone. The
// owner's own lock on the file is the proof of life; while this one holds
// it, no other program can take the file over in between.
void RemoveStaleLock(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {
        }, named{};
        bool same = ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (same && OwnerGone(fd)) ::unlink(file.c_str());
    }
    ::close(fd);  // also lets go of the lock
}

// Why a lock stopped the open: its file, and the process it names.
std::string LockedReason(const std::string& device, const fs::path& file) {
    std::string owner;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        if (long pid = LockOwner(fd)) owner = " of process " + std::to_string(pid);
        ::close(fd);
    }
    return device + ": in use, locked by the lock file " + file.string() + owner;
}

}  // namespace

std::optional<std::filesystem::path> PortLockFile(const std::string& device) {
    std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
    std::replace(name.begin(), name.end(), '/', '_');
    for (const char* folder : kLockFolders) {
        if (::access(folder, R_OK) != 0) continue;
        auto file = fs::path(folder) / ("LCK.." + name);
        std::error_code ec;
        if (fs::exists(file, ec) || ::access(folder, W_OK) == 0) return file;
    }
    return std::nullopt;
}

SerialPort::SerialPort(ProgramPaths paths) : paths_(std::move(paths)) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { OnReadyRead(); });
}

bool SerialPort::Open(int comPort) {
    if (port_.isOpen()) port_.close();
    lastError_ = {};
    std::string device = device_;
    if (device.empty()) {
        auto found = DeviceForPort(paths_, comPort);
        if (!found) {
            lastError_.reason = "COM" + std::to_string(comPort) + ": no such serial port";
            return false;
        }
        device = *found;
    }
    buffer_.Clear();
    // QSerialPort waits half a minute before it takes over a lock it cannot
    // read, and a tevra-cli stopped while opening leaves just that.
    auto lock = PortLockFile(device);
    if (lock) RemoveStaleLock(*lock);
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        KeepError();
        std::error_code ec;
        if (lastError_.permissionDenied && lock && fs::exists(*lock, ec)) {
            lastError_.reason = LockedReason(device, *lock);
            lastError_.permissionDenied = false;
        }
        return false;
    }
    RequestLowLatency(port_.handle());
    if (Configure()) return true;
    KeepError();
    port_.close();
    return false;
}

void SerialPort::KeepError() {
    lastError_.reason = (port_.portName() + ": " + port_.errorString()).toStdString();
    lastError_.permissionDenied = port_.error() == QSerialPort::PermissionError;
}

// DTR and RTS are left alone: a pseudo-terminal refuses them, and the cable
// does not need them.
bool SerialPort::Configure() {
    return port_.setBaudRate(QSerialPort::Baud9600) && port_.setDataBits(QSerialPort::Data8) &&
           port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

void SerialPort::Close() {
    if (port_.isOpen()) port_.close();
    buffer_.Clear();
}

void SerialPort::Discard() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::AllDirections);
        port_.readAll();
    }
    buffer_.Clear();
}

bool SerialPort::Write(std::span<const uint8_t> bytes) {
    lastError_ = {};
    if (!port_.isOpen()) return false;
    auto size = static_cast<qint64>(bytes.size());
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) == size) return true;
    KeepError();
    return false;
}

// What the system holds but has not yet reported counts as well: the
// time-out may come first.
std::optional<std::vector<uint8_t>> SerialPort::Unanswered() {
    if (port_.isOpen()) {
        auto data = port_.readAll();
        buffer_.Append(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                                 static_cast<std::size_t>(data.size())));
    }
    return buffer_.Bytes();
}

void SerialPort::OnReadyRead() {
    auto data = port_.readAll();
    buffer_.Append(std::span(reinterpret_cast<const uint8_t*>(data.constData()),
                             static_cast<std::size_t>(data.size())));
    auto answer = buffer_.TakeIfReady();
    if (!answer.empty() && receiver_) receiver_(answer);
}

LinkTimer::LinkTimer(std::function<void()> fired) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(fired));
}

}  // namespace tevra
