#pragma once
// The test-data dialog's own file commands and the text form of its bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/files/safe_write.h"
#include "core/data/workspace.h"

namespace tevra {

// The labels of bytes 2..13 (index 0..11): English for language 1, else Chinese.
std::string_view TestDataLabel(int byteIndex, int languageIndex);
// Bytes 0, 1, 14 and 15 belong to the radio and are never shown.
bool IsRadioTestByte(int byteIndex);

// The first 16 bytes of an existing file replace `record`; a shorter file
// replaces only the bytes it holds. False (record unchanged) when the file is
// missing or cannot be read.
bool LoadTestRecord(const std::string& path, TestRecord& record);
// The 16 bytes at offset 0 of the file, created when absent.
FileWrite TestRecordWrite(const std::string& path, const TestRecord& record);
bool SaveTestRecord(const std::string& path, const TestRecord& record);

// Two upper-case hexadecimal digits ("05").
std::string HexByteText(uint8_t value);
// One or two hexadecimal digits (either case); nullopt otherwise (an empty box).
std::optional<uint8_t> HexByteValue(std::string_view text);

}  // namespace tevra
