#pragma once
// Texts from outside the program (process names, serial numbers, file names,
// the radio's own bytes) shown without letting them steer a terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace tevra {

struct Utf8Char {
    std::size_t length = 0;  // 0: the first byte starts no well-formed character
    char32_t code = 0;
};

// The well-formed UTF-8 character at the start of `text` (overlong forms,
// surrogates and code points above U+10FFFF are not).
Utf8Char Utf8At(std::string_view text);
// `text` is the start of a well-formed character that was cut off.
bool Utf8Truncated(std::string_view text);
// C0 controls, DEL and the C1 controls U+0080..U+009F.
bool IsControl(char32_t code);

// Line feed and tab as they are; every other control character, and every
// byte that is not part of a well-formed UTF-8 character, as \xNN (each of
// its bytes, upper-case hex). The rest of the text passes unchanged.
std::string VisibleText(std::string_view text);

}  // namespace tevra
