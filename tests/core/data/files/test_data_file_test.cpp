#include "core/data/files/test_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files_fixture.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

TEST(TestDataFileName, ReplacesTheLastFourCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"new.dat", "new.ted"},
        {"bench1.dat", "bench1.ted"},
        {"a.data", "a..ted"},
        {"abcd", ".ted"},
        {"abc", ""},
        {"", ""},
        {"C:\\r\\x.dat", "C:\\r\\x.ted"},
    };
    for (const auto& [config, ted] : cases) EXPECT_EQ(TestDataFileNameFor(config), ted) << config;
}

class TestDataFileTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        ws.state.FactoryMode = true;
        for (uint8_t i = 0; i < 16; ++i) ws.working.test[i] = static_cast<uint8_t>(0xA0 + i);
        ws.files.DataFileName = PathOf("bench1.dat");
    }
};

TEST_F(TestDataFileTest, SavingInFactoryModeWritesTheRecordAndOpeningReadsIt) {
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    auto bytes = dir.Read("bench1.ted");
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[15]), 0xAF);
    EXPECT_EQ(ws.files.TestDataFileName, PathOf("bench1.ted"));

    Workspace other;
    other.state.FactoryMode = true;
    ASSERT_TRUE(OpenConfiguration(other, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(other.working.test, ws.working.test);
    EXPECT_EQ(other.files.TestDataFileName, PathOf("bench1.ted"));
}

TEST_F(TestDataFileTest, MissingFileKeepsTheRecord) {
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    fs::remove(dir / "bench1.ted");
    ws.working.test.fill(0x11);
    ws.snapshot.test.fill(0x11);
    ws.files.TestDataFileName.clear();
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[0], 0x11);
    EXPECT_EQ(ws.files.TestDataFileName, "");
}

TEST_F(TestDataFileTest, ShortFileReplacesOnlyTheBytesItHolds) {
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    dir.Write("bench1.ted", "\x01\x02\x03");
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[2], 0x03);
    EXPECT_EQ(ws.working.test[3], 0xA3);
}

TEST_F(TestDataFileTest, OutsideFactoryModeNoTestDataFile) {
    ws.state.FactoryMode = false;
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_FALSE(fs::exists(dir / "bench1.ted"));
    dir.Write("bench1.ted", std::string(16, '\x55'));
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[0], 0xA0);
}

TEST_F(TestDataFileTest, AFolderInTheWayIsIgnored) {
    fs::create_directory(dir / "bench1.ted");
    EXPECT_FALSE(WriteTestDataFile(ws, PathOf("bench1.dat")));
    EXPECT_FALSE(ReadTestDataFile(ws, PathOf("bench1.dat")));
    EXPECT_EQ(ws.files.TestDataFileName, "");
}

}  // namespace
}  // namespace tevra::testing
