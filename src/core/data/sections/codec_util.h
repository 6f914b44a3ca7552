#pragma once
// Small helpers shared by the section codecs.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/data/comm_data.h"
#include "core/io/conversions.h"
#include "core/io/fixed_text.h"

namespace tevra {

// Stores `value` at `addr` when it fits in a byte; false (image untouched)
// when it does not, which fails the encoder that asked.
inline bool PutByte(CommData& image, std::size_t addr, int value) {
    if (value < 0 || value > 255) return false;
    image[addr] = static_cast<uint8_t>(value);
    return true;
}

// The text padded with 0x00 to `n` bytes, written from `addr`.
inline void PutZeroPadded(CommData& image, std::size_t addr, std::string_view text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        image[addr + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0x00;
}

// Reads up to N bytes, stopping at 0x00 or 0xFF. With `markEnd` a stop leaves
// one NUL after the text (so a field that never held data reads back as such).
template <std::size_t N>
FixedText<N> ReadStoppedText(const CommData& image, std::size_t addr, bool markEnd) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        const uint8_t b = image[addr + i];
        if (b == 0x00 || b == 0xFF) {
            if (markEnd) text.push_back('\0');
            break;
        }
        text.push_back(static_cast<char>(b));
    }
    return FixedText<N>(text);
}

// A non-empty run of decimal digits.
inline bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace tevra
