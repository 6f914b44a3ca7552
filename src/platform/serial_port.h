#pragma once
// The serial driver of the radio link: QSerialPort at 9600,N,8,1, raw, no
// flow control. Received bytes are collected until the receive threshold and
// then handed over, on the thread that owns the port (the UI thread).
#include <QSerialPort>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/app/program_paths.h"
#include "core/link/link_io.h"
#include "core/link/receive_buffer.h"

namespace tevra {

// The lock file QSerialPort keeps for `device` while it is open ("LCK.."
// and the name below /dev); nullopt when no lock folder may be used.
std::optional<std::filesystem::path> PortLockFile(const std::string& device);

class SerialPort : public Port {
public:
    using Receiver = std::function<void(std::span<const uint8_t>)>;

    explicit SerialPort(ProgramPaths paths);
    void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // A device to open whatever port number is asked for (a path given on
    // the command line); empty = look the number up in the port list.
    void SetDevice(std::string device) { device_ = std::move(device); }

    bool Open(int comPort) override;
    void Close() override;
    bool IsOpen() const override { return port_.isOpen(); }
    void Discard() override;
    bool Write(std::span<const uint8_t> bytes) override;
    void SetReceiveThreshold(std::size_t bytes) override { buffer_.SetThreshold(bytes); }
    PortError LastError() const override { return lastError_; }
    std::optional<std::vector<uint8_t>> Unanswered() override;

private:
    bool Configure();
    void OnReadyRead();
    void KeepError();

    ProgramPaths paths_;
    std::string device_;
    QSerialPort port_;
    ReceiveBuffer buffer_;
    Receiver receiver_;
    PortError lastError_;
};

// The link's one-shot time-out on a QTimer.
class LinkTimer : public Timer {
public:
    explicit LinkTimer(std::function<void()> fired);
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace tevra
