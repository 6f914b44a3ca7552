#pragma once
// Small helpers shared by the section codecs.
#include <cstddef>
#include <string>
#include <string_view>

#include "data/comm_data.h"

namespace tevra {

// Stores `value` at `addr` when it fits in a byte; false (image untouched)
// when it does not, which fails the encoder that asked.
inline bool PutByte(CommData& image, std::size_t addr, int value) {
    if (value < 0 || value > 255) return false;
    image[addr] = static_cast<uint8_t>(value);
    return true;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A non-empty run of decimal digits.
inline bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// Text value of a free-length text: trailing spaces removed, cut at the first NUL.
inline std::string TextValue(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    s = end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
    return std::string(s.substr(0, s.find('\0')));
}

}  // namespace tevra
