/*
 * Checks the profile-string functions. FindProfileString is run against a table of small in-memory
 * texts covering CR LF, case, trimming, quotes, comments, duplicates and sections. Further tests
 * check the value length cut, the exact text SetProfileString produces when it replaces or adds a
 * key or section, and the file wrappers. Those run in a TempDir, including a write made to fail
 * through ScopedWriteFault.
 */
#include "core/app/profile_ini.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "core/io/safe_write.h"
#include "core/temp_dir.h"

namespace tevra {
namespace {

// An expected value of nullopt means the key is absent, while "" means the key is present with an
// empty value. The "EmptyValueNotMissing" and "CommentedOut" cases rely on this difference.
struct LookupCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class ProfileLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookup, FollowsProfileStringRules) {
    const auto& c = GetParam();
    // Prints the input text on failure, since the case name alone does not show which bytes were
    // parsed.
    EXPECT_EQ(FindProfileString(c.text, c.section, c.key), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookup,
    ::testing::Values(
        LookupCase{"CrLf", "[OTHER]\r\n1401=Channel\r\n", "OTHER", "1401", "Channel"},
        LookupCase{"NamesIgnoreCase", "[other]\nKEY=v\n", "OTHER", "key", "v"},
        LookupCase{"Trimmed", "[A]\n k =  spaced value  \n", "A", "k", "spaced value"},
        LookupCase{"DoubleQuotes", "[A]\nk=\"quoted , value\"\n", "A", "k", "quoted , value"},
        LookupCase{"SingleQuotes", "[A]\nk='single'\n", "A", "k", "single"},
        LookupCase{"UnbalancedQuote", "[A]\nk=\"unbalanced\n", "A", "k", "\"unbalanced"},
        LookupCase{"SemicolonInsideAValueStays", "[A]\nk=a;b, c\n", "A", "k", "a;b, c"},
        LookupCase{"CommentedOut", "[A]\n;k=comment\n", "A", "k", std::nullopt},
        LookupCase{"EmptyValueNotMissing", "[A]\nk=\n", "A", "k", ""},
        LookupCase{"JunkLineSkipped", "[A]\njunk line\nk=1\n", "A", "k", "1"},
        LookupCase{"FirstWins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
        LookupCase{"InAnotherSection", "[A]\nx=1\n[B]\nk=2\n", "A", "k", std::nullopt},
        LookupCase{"LettersInKeys", "[MSG]\n900C=Enter ID\n", "MSG", "900c", "Enter ID"},
        LookupCase{"BeforeAnySection", "k=1\n[A]\n", "A", "k", std::nullopt}),
    testing::CaseNames());

TEST(ProfileIni, ValueIsCutAt255Bytes) {
    std::string text = "[A]\nk=" + std::string(300, 'x') + "\n";
    // A 300-byte value comes back cut to exactly kProfileValueLimit bytes, not rejected.
    EXPECT_EQ(FindProfileString(text, "A", "k")->size(), kProfileValueLimit);
}

TEST(ProfileIni, WriteReplacesOnlyThatLine) {
    // The section is found regardless of case ("LANGUAGE" against "[language]"). Comments and the
    // other keys, with their CR LF endings, come back byte for byte.
    std::string text = "; head\r\n[language]\r\ncomPort=3\r\n; keep me\r\nStopBit=1\r\n";
    EXPECT_EQ(SetProfileString(text, "LANGUAGE", "comPort", "5"),
              "; head\r\n[language]\r\ncomPort=5\r\n; keep me\r\nStopBit=1\r\n");
}

TEST(ProfileIni, WriteAddsKeyAtEndOfItsSection) {
    std::string text = "[a]\nx=1\n\n[b]\ny=2\n";
    // The new key goes right after the section's last key, ahead of the blank line that separates
    // it from [b].
    EXPECT_EQ(SetProfileString(text, "a", "z", "3"), "[a]\nx=1\nz=3\n\n[b]\ny=2\n");
}

TEST(ProfileIni, WriteAddsMissingSectionAtEnd) {
    // Text without a final newline gets "\n" before the new section. Empty text gets CR LF line
    // ends.
    EXPECT_EQ(SetProfileString("[a]\nx=1", "b", "y", "2"), "[a]\nx=1\n[b]\ny=2\n");
    EXPECT_EQ(SetProfileString("", "b", "y", "2"), "[b]\r\ny=2\r\n");
}

TEST(ProfileIni, FileRoundTripAndMissingFile) {
    testing::TempDir dir;
    EXPECT_EQ(ReadProfileString(dir / "none.ini", "a", "b"), std::nullopt);
    ASSERT_TRUE(WriteProfileString(dir / "s.ini", "language", "comPort", "2"));
    EXPECT_EQ(ReadProfileString(dir / "s.ini", "language", "comport"), "2");
    EXPECT_FALSE(WriteProfileString(dir.Path(), "a", "b", "c"));  // a folder is not a file
}

TEST(ProfileIni, AFailedWriteKeepsTheOldFile) {
    testing::TempDir dir;
    dir.Write("s.ini", "[language]\r\ncomPort=1\r\n");
    // The fault predicate answers true for every path, so the write fails and the file must still
    // hold its old bytes.
    ScopedWriteFault fault([](const std::filesystem::path&) { return true; });
    EXPECT_FALSE(WriteProfileString(dir / "s.ini", "language", "comPort", "2"));
    EXPECT_EQ(dir.Read("s.ini"), "[language]\r\ncomPort=1\r\n");
}

}  // namespace
}  // namespace tevra
