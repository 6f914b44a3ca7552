#include "core/factory/test_record_file.h"

#include <gtest/gtest.h>

#include "core/temp_dir.h"

namespace tevra {
namespace {

using testing::TempDir;

TEST(TestRecordFile, SavedAndLoadedAsSixteenBytes) {
    TempDir dir;
    TestRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(0xA0 + i);
    auto path = (dir / "line.ted").string();
    ASSERT_TRUE(SaveTestRecord(path, record));
    EXPECT_EQ(dir.Read("line.ted").size(), 16u);
    TestRecord back{};
    ASSERT_TRUE(LoadTestRecord(path, back));
    EXPECT_EQ(back, record);
}

TEST(TestRecordFile, SavingKeepsTheRestOfALongerFile) {
    TempDir dir;
    dir.Write("long.ted", std::string(20, 'x'));
    TestRecord record{};
    ASSERT_TRUE(SaveTestRecord((dir / "long.ted").string(), record));
    EXPECT_EQ(dir.Read("long.ted"), std::string(16, '\0') + "xxxx");
}

TEST(TestRecordFile, AShortFileReplacesOnlyTheBytesItHolds) {
    TempDir dir;
    dir.Write("short.ted", "\x01\x02\x03");
    TestRecord record;
    record.fill(0x55);
    ASSERT_TRUE(LoadTestRecord((dir / "short.ted").string(), record));
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[2], 3);
    EXPECT_EQ(record[3], 0x55);
}

TEST(TestRecordFile, AMissingFileLeavesTheRecord) {
    TempDir dir;
    TestRecord record;
    record.fill(0x77);
    EXPECT_FALSE(LoadTestRecord((dir / "none.ted").string(), record));
    EXPECT_FALSE(LoadTestRecord(dir.Path().string(), record));  // a folder
    EXPECT_EQ(record[5], 0x77);
}

TEST(TestRecordFile, HexTexts) {
    EXPECT_EQ(HexByteText(5), "05");
    EXPECT_EQ(HexByteText(0xAB), "AB");
    struct Case {
        const char* text;
        std::optional<uint8_t> value;
    };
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
    for (int hidden : {0, 1, 14, 15}) {
        EXPECT_TRUE(IsRadioTestByte(hidden));
        EXPECT_EQ(TestDataLabel(hidden, 1), "");
    }
    EXPECT_FALSE(IsRadioTestByte(2));
}

}  // namespace
}  // namespace tevra
