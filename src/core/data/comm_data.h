#pragma once
// CommData: the radio's 16 KiB memory image.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/data/memory_map.h"

namespace tevra {

inline constexpr std::size_t kImageSize = memory_map::kImage.Size();
inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kBlockCount = kImageSize / kBlockSize;

struct CommData {
    std::array<uint8_t, kImageSize> bytes{};

    uint8_t& operator[](std::size_t addr) { return bytes.at(addr); }
    uint8_t operator[](std::size_t addr) const { return bytes.at(addr); }

    // Bit n of a use bitmap at `base`: bit (n mod 8) of byte base + n/8.
    bool Bit(std::size_t base, std::size_t n) const {
        return ((*this)[base + n / 8] >> (n % 8)) & 1;
    }
    void SetBit(std::size_t base, std::size_t n, bool value) {
        auto mask = static_cast<uint8_t>(1u << (n % 8));
        auto& b = (*this)[base + n / 8];
        b = value ? (b | mask) : (b & ~mask);
    }
    void Fill(std::size_t from, std::size_t to, uint8_t value) {
        for (std::size_t a = from; a <= to; ++a) (*this)[a] = value;
    }
};

// Lays memory_map::kTransferFill over the image.
void FillCommData(CommData& image);

}  // namespace tevra
