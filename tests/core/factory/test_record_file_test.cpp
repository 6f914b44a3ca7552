/*
 * Checks the two-digit hex text of a byte, the parsing of one or two hex digits back to a byte,
 * and the per-language labels of the test-data bytes, some of which are radio test bytes.
 */
#include "core/factory/test_record_file.h"

#include <gtest/gtest.h>

namespace tevra {
namespace {

TEST(TestRecordFile, HexTexts) {
    EXPECT_EQ(HexByteText(5), "05");
    EXPECT_EQ(HexByteText(0xAB), "AB");
    struct Case {
        const char* text;
        std::optional<uint8_t> value;
    };
    // One or two digits in either case parse. Empty text, a non-hex letter, three digits or a
    // leading space give no value.
    const Case cases[] = {{"05", 5},           {"a", 10}, {"fF", 255},
                          {"", std::nullopt},  {"G", {}}, {"123", std::nullopt},
                          {" 1", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(HexByteValue(c.text), c.value) << c.text;
}

TEST(TestRecordFile, LabelsByLanguage) {
    EXPECT_EQ(TestDataLabel(2, 1), "Frequency Adjust");
    EXPECT_EQ(TestDataLabel(9, 1), "Offset frequency of 12.5K");
    EXPECT_EQ(TestDataLabel(13, 2), "12.5K CTCSS");
    EXPECT_EQ(TestDataLabel(10, 2), "麦克风灵敏度");
    // Bytes 0, 1, 14 and 15 are radio test bytes and have an empty label; byte 2 is not one.
    for (int hidden : {0, 1, 14, 15}) {
        EXPECT_TRUE(IsRadioTestByte(hidden));
        EXPECT_EQ(TestDataLabel(hidden, 1), "");
    }
    EXPECT_FALSE(IsRadioTestByte(2));
}

}  // namespace
}  // namespace tevra
