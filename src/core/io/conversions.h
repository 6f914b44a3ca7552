#pragma once
// The conversions every codec shares: hexadecimal digits, two digits to a
// byte (packed BCD is the decimal case), the text value of a stored text and
// 16-bit numbers in either byte order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tevra {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// 0-15, or -1 for a character that is no hexadecimal digit (either case).
constexpr int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr char HexDigitOf(int value) {
    return kHexDigits[value & 0xF];
}

// Two hexadecimal digits in one byte, the first in the high nibble; -1 when
// either is no digit.
constexpr int DigitPair(char high, char low) {
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// Both nibbles are decimal digits.
constexpr bool IsBcd(uint8_t b) {
    return (b >> 4) <= 9 && (b & 0x0F) <= 9;
}

// The value of a stored text: trailing spaces removed, then cut before the
// first NUL.
inline std::string TextValue(std::string_view s) {
    auto end = s.find_last_not_of(' ');
    s = end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
    return std::string(s.substr(0, s.find('\0')));
}

enum class ByteOrder : uint8_t { LowHigh, HighLow };

constexpr std::array<uint8_t, 2> SplitWord(uint16_t v, ByteOrder order) {
    const auto low = static_cast<uint8_t>(v & 0xFF);
    const auto high = static_cast<uint8_t>(v >> 8);
    return order == ByteOrder::LowHigh ? std::array{low, high} : std::array{high, low};
}

constexpr uint16_t JoinWord(uint8_t first, uint8_t second, ByteOrder order) {
    return order == ByteOrder::LowHigh ? static_cast<uint16_t>(first | (second << 8))
                                       : static_cast<uint16_t>((first << 8) | second);
}

}  // namespace tevra
