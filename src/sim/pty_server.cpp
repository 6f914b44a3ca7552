#include "sim/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tevra::sim {
namespace {

using Clock = std::chrono::steady_clock;
// 9600 baud, 8N1: ten bits on the wire for every byte.
constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);
// A packet that stops arriving for this long is given up (the PC's time-out is 300 ms).
constexpr auto kLineIdle = std::chrono::milliseconds(100);
// Linux tells the master of a pseudo-terminal that nobody has its other side
// open, not when somebody opens it: that is looked for this often.
constexpr auto kNoClientPoll = std::chrono::nanoseconds(10'000'000);

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

PtyServer::PtyServer(RadioSimulator& radio, std::filesystem::path link, bool pace)
    : radio_(radio), link_(std::move(link)), pace_(pace) {}

PtyServer::~PtyServer() {
    RemoveLink();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

bool PtyServer::Open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = SystemError("cannot create a pseudo-terminal");
        return false;
    }
    std::array<char, 128> name{};
    if (ptsname_r(master_, name.data(), name.size()) != 0) {
        error = SystemError("cannot name the pseudo-terminal");
        return false;
    }
    slaveName_ = name.data();
    slave_ = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    if (slave_ < 0 || tcgetattr(slave_, &tio) != 0) {
        error = SystemError("cannot open " + slaveName_);
        return false;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    if (tcsetattr(slave_, TCSANOW, &tio) != 0 ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
        error = SystemError("cannot set up " + slaveName_);
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link_, ec))) {
        std::filesystem::remove(link_, ec);  // left behind by a simulator that was killed
    }
    std::filesystem::create_symlink(slaveName_, link_, ec);
    if (ec) {
        error = "cannot create " + link_.string() + ": " + ec.message();
        return false;
    }
    linkCreated_ = true;
    // Like a real cable the simulator keeps no descriptor of the PC's side:
    // a connection check must find the port free.
    close(slave_);
    slave_ = -1;
    return true;
}

bool PtyServer::Serve(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask,
                      std::string& error) {
    while (!stop) {
        pollfd pfd{master_, POLLIN, 0};
        if (DueBytes() > 0) pfd.events |= POLLOUT;
        const auto wait = WaitTime();
        timespec ts{};
        if (wait) {
            const auto ns = std::max<int64_t>(wait->count(), 0);
            ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        if (ppoll(&pfd, 1, wait ? &ts : nullptr, &waitMask) < 0) {
            if (errno == EINTR) continue;
            error = SystemError("poll");
            return false;
        }
        // Before the read: a simulator scheduled late must still see the quiet
        // line that came before the waiting bytes.
        if (radio_.HasPartialPacket() && Clock::now() - lastInput_ >= kLineIdle) radio_.LineIdle();
        bool hungUp = false;
        if ((pfd.revents & (POLLIN | POLLHUP)) && !ReadInput(hungUp, error)) return false;
        // No program has the PC's side open: what was under way is lost, as
        // on a line whose far end went away, and the next one is waited for.
        if (hungUp) {
            output_.clear();
            radio_.LineIdle();
            const timespec pause{0, kNoClientPoll.count()};
            ppoll(nullptr, 0, &pause, &waitMask);
            continue;
        }
        if ((pfd.revents & POLLOUT) && !FlushOutput(error)) return false;
    }
    return true;
}

bool PtyServer::ReadInput(bool& hungUp, std::string& error) {
    std::array<uint8_t, 4096> buffer{};
    const ssize_t n = read(master_, buffer.data(), buffer.size());
    hungUp = n == 0 || (n < 0 && errno == EIO);
    if (n <= 0) {
        if (hungUp || errno == EAGAIN || errno == EINTR) return true;
        error = SystemError("read");
        return false;
    }
    lastInput_ = Clock::now();
    const auto reply = radio_.Feed(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
    if (output_.empty()) lineFree_ = std::max(lineFree_, lastInput_);
    output_.insert(output_.end(), reply.begin(), reply.end());
    return true;
}

std::size_t PtyServer::DueBytes() const {
    if (!pace_ || output_.empty()) return output_.size();
    const auto now = Clock::now();
    if (now < lineFree_ + kByteTime) return 0;
    const auto due = static_cast<std::size_t>((now - lineFree_) / kByteTime);
    return std::min(due, output_.size());
}

std::optional<std::chrono::nanoseconds> PtyServer::WaitTime() const {
    std::optional<std::chrono::nanoseconds> wait;
    const auto now = Clock::now();
    if (pace_ && !output_.empty()) wait = lineFree_ + kByteTime - now;
    if (radio_.HasPartialPacket()) {
        const auto idle = std::chrono::nanoseconds(lastInput_ + kLineIdle - now);
        wait = wait ? std::min(*wait, idle) : idle;
    }
    return wait;
}

bool PtyServer::FlushOutput(std::string& error) {
    const std::size_t due = DueBytes();
    if (due == 0) return true;
    const ssize_t n = write(master_, output_.data(), due);
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR || errno == EIO) return true;
        error = SystemError("write");
        return false;
    }
    output_.erase(output_.begin(), output_.begin() + n);
    lineFree_ += kByteTime * n;
    return true;
}

void PtyServer::RemoveLink() {
    if (!linkCreated_) return;
    std::error_code ec;
    if (std::filesystem::read_symlink(link_, ec) == slaveName_) std::filesystem::remove(link_, ec);
    linkCreated_ = false;
}

}  // namespace tevra::sim
