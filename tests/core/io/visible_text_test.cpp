/*
 * Tests VisibleText, which leaves printable UTF-8, tab and line feed as they are and writes any
 * other control character or malformed byte as \x followed by two uppercase hex digits. It also
 * tests two helpers: Utf8At, which decodes one character at the start of a string, and
 * Utf8Truncated, which reports whether a string ends partway through a character. ShownCase pairs
 * an input with its expected output, and CaseNames names each parameterized case.
 */
#include "core/io/visible_text.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace tevra::testing {
namespace {

// One table row, where name labels the case, text is the input and shown is the expected
// VisibleText output.
struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

class VisibleTextCases : public ::testing::TestWithParam<ShownCase> {};

// Each row of the table below runs through this single check.
TEST_P(VisibleTextCases, ShowsControlsAndStrayBytesAsHex) {
    EXPECT_EQ(VisibleText(GetParam().text), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VisibleTextCases, ::testing::Values(
    ShownCase{"Ascii",            "COM3 /dev/ttyUSB0", "COM3 /dev/ttyUSB0"},
    ShownCase{"Chinese",          "信道名称",            "信道名称"},
    ShownCase{"AccentedPath",     "/home/Andr\xC3\xA9/a.dat", "/home/Andr\xC3\xA9/a.dat"},
    ShownCase{"FourByteChar",     "\xF0\x9F\x93\xBB",  "\xF0\x9F\x93\xBB"},
    ShownCase{"LineFeedAndTab",   "a\tb\n",            "a\tb\n"},
    ShownCase{"EscapeSequence",   "\x1B[2Jx",          "\\x1B[2Jx"},
    ShownCase{"TitleSequence",    "\x1B]0;pwned\x07",  "\\x1B]0;pwned\\x07"},
    ShownCase{"CarriageReturn",   "SN\r123",           "SN\\x0D123"},
    ShownCase{"Nul",              std::string("a\0b", 3), "a\\x00b"},
    ShownCase{"Delete",           "a\x7F",             "a\\x7F"},
    ShownCase{"C1Csi",            "a\xC2\x9B" "31m",   "a\\xC2\\x9B31m"},
    ShownCase{"Latin1Byte",       "Caf\xE9",           "Caf\\xE9"},
    ShownCase{"LoneCsiByte",      "\x9B" "31m",        "\\x9B31m"},
    ShownCase{"CutChinese",       "\xE4\xBF",          "\\xE4\\xBF"},
    ShownCase{"CutBeforeAscii",   "\xE4\xBF" "A",      "\\xE4\\xBFA"},
    ShownCase{"Overlong",         "\xC0\xAF",          "\\xC0\\xAF"},
    ShownCase{"Surrogate",        "\xED\xA0\x80",      "\\xED\\xA0\\x80"},
    ShownCase{"AboveUnicode",     "\xF4\x90\x80\x80",  "\\xF4\\x90\\x80\\x80"},
    ShownCase{"Backslash",        "C:\\x",             "C:\\x"}),
    CaseNames());
// clang-format on

TEST(Utf8At, DecodesWellFormedCharactersOnly) {
    // A length of 0 means no well-formed character starts the input; an empty string, an overlong
    // form and a leading continuation byte all give 0.
    EXPECT_EQ(Utf8At("A").length, 1u);
    EXPECT_EQ(Utf8At("\xC3\xA9").code, U'\u00E9');
    EXPECT_EQ(Utf8At("信").length, 3u);
    EXPECT_EQ(Utf8At("信").code, U'\u4FE1');
    EXPECT_EQ(Utf8At("\xF0\x9F\x93\xBB").code, U'\U0001F4FB');
    EXPECT_EQ(Utf8At("\xE0\x80\x80").length, 0u);  // overlong
    EXPECT_EQ(Utf8At("\xBF").length, 0u);          // continuation first
    EXPECT_EQ(Utf8At("").length, 0u);
}

TEST(Utf8Truncated, OnlyTheStartOfACharacterCutOffCounts) {
    // A string counts as truncated only when it ends inside a valid lead byte's sequence.
    EXPECT_TRUE(Utf8Truncated("\xE4"));
    EXPECT_TRUE(Utf8Truncated("\xE4\xBF"));
    EXPECT_TRUE(Utf8Truncated("\xF0\x9F\x93"));
    EXPECT_FALSE(Utf8Truncated("\xE4\xBF\xA1"));  // whole
    // The lead byte \xE4 is followed by ASCII instead of a continuation byte, so the sequence is
    // broken rather than cut off at the end.
    EXPECT_FALSE(
        Utf8Truncated("\xE4"
                      "A"));  // broken, not cut
    EXPECT_FALSE(Utf8Truncated("\xBF"));
    EXPECT_FALSE(Utf8Truncated("\xC0"));  // never starts a character
    EXPECT_FALSE(Utf8Truncated(""));
}

}  // namespace
}  // namespace tevra::testing
