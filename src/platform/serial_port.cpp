#include "platform/serial_port.h"

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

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

}  // namespace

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
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        KeepError();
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
