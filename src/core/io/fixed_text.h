#pragma once
// A fixed text of exactly N bytes (system code page), space padded; a NUL may
// end it earlier. Kept as raw bytes so it round-trips unchanged.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/io/conversions.h"

namespace tevra {

template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    FixedText(std::string_view s) { Set(s); }  // NOLINT: texts are assigned freely

    // Stored text with trailing spaces removed, then cut before the first NUL.
    std::string Value() const { return TextValue({bytes.data(), N}); }
    // Padded with spaces on the right; a longer text is cut to N.
    void Set(std::string_view s) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = i < s.size() ? s[i] : ' ';
    }
    std::string Raw() const { return std::string(bytes.begin(), bytes.end()); }
    bool operator==(const FixedText&) const = default;
};

}  // namespace tevra
