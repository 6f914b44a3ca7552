#pragma once
// Collects received bytes until the receive threshold is reached; the serial
// drivers hand the whole collection over as one answer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tevra {

class ReceiveBuffer {
public:
    void SetThreshold(std::size_t bytes) { threshold_ = bytes == 0 ? 1 : bytes; }
    void Clear() { bytes_.clear(); }
    void Append(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // Everything collected, once the threshold is reached; empty before.
    std::vector<uint8_t> TakeIfReady() {
        if (bytes_.size() < threshold_) return {};
        std::vector<uint8_t> answer;
        answer.swap(bytes_);
        return answer;
    }

private:
    std::size_t threshold_ = 1;
    std::vector<uint8_t> bytes_;
};

}  // namespace tevra
