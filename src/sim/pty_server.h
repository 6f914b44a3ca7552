#pragma once
// Serves a RadioSimulator on a pseudo-terminal, so a program talks to it through a real serial
// device. The slave device is published as a symlink; the symlink goes away with the server.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/radio_simulator.h"

namespace tevra::sim {

class PtyServer {
public:
    // `pace`: send at the 9600-baud byte rate (10 bits a byte) instead of all at once.
    PtyServer(RadioSimulator& radio, std::filesystem::path link, bool pace);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal in raw mode and the symlink; false with `error` set on failure.
    bool Open(std::string& error);
    // Runs until `stop` is set. Signals are delivered only while waiting, with `waitMask` as the
    // signal mask, so the caller blocks its stop signals and passes the mask that unblocks them.
    bool Serve(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask,
               std::string& error);
    const std::string& SlaveName() const { return slaveName_; }

private:
    // `hungUp`: nobody has the PC's side open.
    bool ReadInput(bool& hungUp, std::string& error);
    bool FlushOutput(std::string& error);
    std::size_t DueBytes() const;
    std::optional<std::chrono::nanoseconds> WaitTime() const;  // nullopt: nothing to wait for
    void RemoveLink();

    RadioSimulator& radio_;
    std::filesystem::path link_;
    bool pace_;
    int master_ = -1;
    int slave_ = -1;  // open only while the pseudo-terminal is set up
    std::string slaveName_;
    bool linkCreated_ = false;
    std::vector<uint8_t> output_;
    std::chrono::steady_clock::time_point lineFree_{};  // paced: when the last byte has left
    std::chrono::steady_clock::time_point lastInput_{};
};

}  // namespace tevra::sim
