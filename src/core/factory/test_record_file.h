#pragma once
// The test-data dialog's labels and the text form of its bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/workspace.h"

namespace tevra {

// The labels of bytes 2..13 (index 0..11): English for language 1, else Chinese.
std::string_view TestDataLabel(int byteIndex, int languageIndex);
// Bytes 0, 1, 14 and 15 belong to the radio and are never shown.
bool IsRadioTestByte(int byteIndex);

// Two upper-case hexadecimal digits ("05").
std::string HexByteText(uint8_t value);
// One or two hexadecimal digits (either case); nullopt otherwise (an empty box).
std::optional<uint8_t> HexByteValue(std::string_view text);

}  // namespace tevra
