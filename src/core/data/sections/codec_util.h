#pragma once
// Small helpers shared by the section codecs.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/data/comm_data.h"
#include "core/data/conversions.h"

namespace tevra {

// Stores `value` at `addr` when it fits in a byte; false (image untouched)
// when it does not, which fails the encoder that asked.
inline bool PutByte(CommData& image, std::size_t addr, int value) {
    if (value < 0 || value > 255) return false;
    image[addr] = static_cast<uint8_t>(value);
    return true;
}

// A non-empty run of decimal digits.
inline bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace tevra
