/*
 * Gives the factory test-data dialog its row labels and converts its bytes between a value and
 * hexadecimal text. TestDataLabel uses IsRadioTestByte to skip the radio's own bytes, so bytes 2
 * to 13 map onto the twelve labels in order.
 */
#include "core/factory/test_record_file.h"

#include <array>

#include "core/data/sections/values.h"

namespace tevra {
namespace {

struct Label {
    std::string_view english;
    std::string_view chinese;
};

constexpr std::array<Label, 12> kLabels = {{
    {"Frequency Adjust", "频率调整"},
    {"Higher Power", "大高功率"},
    {"High Power", "小高功率"},
    {"Middle Power", "中功率"},
    {"Low Power", "低功率"},
    {"Offset frequency of 25K", "25K频偏"},
    {"Offset frequency of 20K", "20K频偏"},
    {"Offset frequency of 12.5K", "12.5K频偏"},
    {"Microphone Sensitivity", "麦克风灵敏度"},
    {"CTCSS of 25K", "25K CTCSS"},
    {"CTCSS of 20K", "20K CTCSS"},
    {"CTCSS of 12.5K", "12.5K CTCSS"},
}};

}  // namespace

std::string_view TestDataLabel(int byteIndex, int languageIndex) {
    // Bytes 0, 1, 14, 15 and anything outside 0..15 get an empty label; byte 2 takes kLabels[0]
    // and byte 13 takes kLabels[11].
    if (IsRadioTestByte(byteIndex) || byteIndex < 0 || byteIndex > 15) return {};
    const Label& label = kLabels[static_cast<std::size_t>(byteIndex - 2)];
    // Any language index other than 1 gives the Chinese label.
    return languageIndex == 1 ? label.english : label.chinese;
}

bool IsRadioTestByte(int byteIndex) {
    return byteIndex == 0 || byteIndex == 1 || byteIndex == 14 || byteIndex == 15;
}

std::string HexByteText(uint8_t value) {
    return {HexDigitOf(value >> 4), HexDigitOf(value)};
}

std::optional<uint8_t> HexByteValue(std::string_view text) {
    // Allowing at most two digits keeps the value within 255, so "FF" gives 15*16+15 = 255 and the
    // cast cannot wrap; a single non-hex character refuses the whole text.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace tevra
