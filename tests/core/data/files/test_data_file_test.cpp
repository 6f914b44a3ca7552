/*
 * Tests the 16-byte test record file that sits beside a configuration file. TestDataFileNameFor
 * derives its name from the configuration path. SaveTestRecord and LoadTestRecord move the bytes,
 * and SaveConfiguration and OpenConfiguration carry the record only in factory mode. Saving
 * overwrites only the first 16 bytes of an existing file. Loading replaces only as many bytes as
 * the file holds. A missing file or a folder in its place makes loading fail and leaves the record
 * as it was.
 */
#include "core/data/files/test_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "case_names.h"
#include "files_fixture.h"

namespace tevra::testing {
namespace {

namespace fs = std::filesystem;

TEST(TestDataFileName, ReplacesTheLastFourCharacters) {
    // The last four characters are cut whatever they are, then ".ted" is appended. "a.data" loses
    // "data" and becomes "a..ted", "abcd" becomes ".ted", and names shorter than four characters
    // give an empty name.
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

TEST(TestRecordFile, SavedAndLoadedAsSixteenBytes) {
    TempDir dir;
    TestRecord record{};
    // Bytes 0xA0 to 0xAF are all different, so a load that shifted or reordered them would fail
    // the comparison below.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(0xA0 + i);
    auto path = (dir / "line.ted").string();
    ASSERT_TRUE(SaveTestRecord(path, record));
    // The file holds the 16 record bytes and nothing else.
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
    // The 16 record bytes overwrite the start of the 20-byte file and the last four 'x' stay, so
    // saving does not truncate.
    EXPECT_EQ(dir.Read("long.ted"), std::string(16, '\0') + "xxxx");
}

TEST(TestRecordFile, AShortFileReplacesOnlyTheBytesItHolds) {
    TempDir dir;
    dir.Write("short.ted", "\x01\x02\x03");
    TestRecord record;
    // The 0x55 fill marks every byte the load did not touch. The three-byte file replaces indices
    // 0 to 2 only, and the load still reports success.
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
    // Neither failed load changed the record.
    EXPECT_EQ(record[5], 0x77);
}

class TestDataFileTest : public FilesTest {
protected:
    // Every fixture test starts in factory mode with record bytes 0xA0 to 0xAF and a configuration
    // named bench1.dat in the temporary folder.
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
    // The last byte is 0xA0 + 15 = 0xAF.
    EXPECT_EQ(static_cast<uint8_t>(bytes[15]), 0xAF);
    EXPECT_EQ(ws.files.TestDataFileName, PathOf("bench1.ted"));

    // A fresh workspace, also in factory mode, must get the same record and file name only from
    // opening the saved files.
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
    // Opening still succeeds without the test data file, and it neither changes the record nor
    // records a file name.
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[0], 0x11);
    EXPECT_EQ(ws.files.TestDataFileName, "");
}

TEST_F(TestDataFileTest, ShortFileReplacesOnlyTheBytesItHolds) {
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    dir.Write("bench1.ted", "\x01\x02\x03");
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[2], 0x03);
    // Index 3 lies beyond the three-byte file, so it keeps the 0xA3 set by the fixture.
    EXPECT_EQ(ws.working.test[3], 0xA3);
}

TEST_F(TestDataFileTest, OutsideFactoryModeNoTestDataFile) {
    ws.state.FactoryMode = false;
    ASSERT_TRUE(SaveConfiguration(ws, prompt));
    EXPECT_FALSE(fs::exists(dir / "bench1.ted"));
    // This file of 0x55 bytes exists only after the save, and opening outside factory mode must
    // not read it.
    dir.Write("bench1.ted", std::string(16, '\x55'));
    ASSERT_TRUE(OpenConfiguration(ws, PathOf("bench1.dat"), prompt));
    EXPECT_EQ(ws.working.test[0], 0xA0);
}

TEST_F(TestDataFileTest, AFolderInTheWayIsIgnored) {
    fs::create_directory(dir / "bench1.ted");
    // A folder named like the test data file makes both writing and reading fail without setting
    // the file name.
    EXPECT_FALSE(WriteTestDataFile(ws, PathOf("bench1.dat")));
    EXPECT_FALSE(ReadTestDataFile(ws, PathOf("bench1.dat")));
    EXPECT_EQ(ws.files.TestDataFileName, "");
}

}  // namespace
}  // namespace tevra::testing
