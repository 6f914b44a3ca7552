// The shipped language files: every key the program uses has a text in both
// languages, and every text survives the profile-string reader unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/process_state.h"
#include "core/app/profile_ini.h"
#include "core/app/program_paths.h"
#include "core/app/text_numbers.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

// Reads TEVRA_SOURCE_DIR from the environment. When it is unset the path is empty, so every path
// built from it becomes relative ("resources/language/...") and resolves against the working
// directory.
fs::path SourceDir() {
    const char* dir = std::getenv("TEVRA_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path();
}

fs::path ResourcesDir() {
    return SourceDir() / "resources";
}
fs::path LanguageDir() {
    return ResourcesDir() / "language";
}

// Reads in binary mode so CR LF pairs reach the line-end test unchanged. A file that cannot be
// opened inserts no characters, so the result is an empty string rather than an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Changes only ASCII a-z and leaves every other byte as it is. UTF-8 bytes pass through untouched
// while section and key names fold to upper case, e.g. "other" becomes "OTHER".
std::string Upper(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Strips spaces, tabs, CR and LF from both ends. A line of nothing but those yields an empty
// string, e.g. " k \r" becomes "k".
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// "SECTION/KEY" -> section and key.
std::pair<std::string, std::string> Split(const std::string& name) {
    // The key starts one past the first slash. When there is no slash, npos + 1 wraps to 0 and the
    // key is the whole name, but every name built in this file has a slash.
    auto slash = name.find('/');
    return {name.substr(0, slash), name.substr(slash + 1)};
}

// "SECTION/KEY" of every text the program asks for, as the language files write it.
std::vector<std::string> ListedKeys() {
    std::vector<std::string> keys;
    // Each entry of text::kAll is joined as section + "/" + key, e.g. "OTHER" and "1401" give
    // "OTHER/1401", the same form that RawEntries produces.
    for (const auto& entry : text::kAll)
        keys.push_back(std::string(entry.section) + "/" + std::string(entry.key));
    return keys;
}

// One "key=value" line of a language file, value as written (trimmed, quotes kept).
struct RawEntry {
    std::string name;  // "SECTION/KEY", upper case
    std::string value;
};

// Scans the file line by line. Blank lines and ';' lines are skipped, a '[' line sets the current
// section, and a line without '=' is ignored. getline leaves the '\r' of a CR LF line, which Trim
// removes. A key before any section gets an empty section ("/K"). Duplicates are kept so that the
// once-each test can see them.
std::vector<RawEntry> RawEntries(const std::string& text) {
    std::vector<RawEntry> entries;
    std::string section;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // With no ']' on the line, find gives npos and substr takes the rest of the line.
            // "[other]" gives "OTHER".
            section = Upper(Trim(line.substr(1, line.find(']') - 1)));
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        entries.push_back(
            {section + "/" + Upper(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1))});
    }
    return entries;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The value the reader returns for a raw value: one pair of surrounding quotes removed.
std::string Unquoted(const std::string& raw) {
    // Strips only a pair of the same quote character. "\"x'" and a lone "\"" are returned as they
    // are.
    if (raw.size() >= 2 && IsQuote(raw.front()) && raw.back() == raw.front())
        return raw.substr(1, raw.size() - 2);
    return raw;
}

// Takes the sequence length from the lead byte and requires each following byte to be 10xxxxxx.
// For example, lead 0xE4 has (0xE4 >> 4) == 0xE, so 3 bytes follow. A stray continuation byte or a
// lead of 0xF8 or above gives n == 0, and a sequence cut off at the end gives i + n > size. Both
// return false.
bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// These are the test parameters. CaseNames turns each printed, quoted name into "english_ini" or
// "chinese_ini".
const char* const kLanguageFiles[] = {"english.ini", "chinese.ini"};

TEST(LanguageKeyList, NamesEachKeyOnceInAKnownSection) {
    // regex_match must cover the whole key, so "MSG/900C" passes while "MSG/900c" or "MSG/900C "
    // fails.
    const std::regex form("(OTHER|MSG|OPTION)/[0-9A-F]+");
    std::set<std::string> seen;
    for (const auto& key : ListedKeys()) {
        EXPECT_TRUE(std::regex_match(key, form)) << key;
        EXPECT_TRUE(seen.insert(key).second) << key << " listed twice";
    }
}

// The code asks for these texts as a base plus an index.
TEST(LanguageKeyList, HoldsEveryKeyOfAComputedRange) {
    const auto listed = ListedKeys();
    const std::set<std::string> known(listed.begin(), listed.end());
    struct Range {
        int first;
        int last;
    };
    // Each range is inclusive at both ends. The EXPECT_LT above catches a reversed pair, which
    // would make the inner loop run zero times and pass without checking anything.
    for (auto [first, last] : {Range{text::other::kOptionSelectorLabels, text::other::kSideKey},
                               Range{text::other::kImportColumns, text::other::kImportReason},
                               Range{text::other::kCsvNotes, text::other::kCsvUnbalancedQuote}}) {
        EXPECT_LT(first, last);
        for (int key = first; key <= last; ++key)
            EXPECT_TRUE(known.count("OTHER/" + std::to_string(key))) << "OTHER/" << key;
    }
}

// The names keep the numbers the language files use.
TEST(LanguageKeyList, NamesStandForTheirNumbers) {
    EXPECT_EQ(text::other::kFontName, 20);
    EXPECT_EQ(text::other::kOff, 1755);
    EXPECT_EQ(text::other::kChannelEditTitle, 1300);
    EXPECT_EQ(text::other::kCsvUnbalancedQuote, 7245);
    EXPECT_EQ(text::option::kSeparatorNone, 60318);
    EXPECT_EQ(text::msg::kSaveChanges, "9001");
    EXPECT_EQ(text::msg::kIdTooShort, "900C");
}

TEST(LanguageKeyList, FallbacksAreForListedTextsEachOnce) {
    const auto listed = ListedKeys();
    const std::set<std::string> known(listed.begin(), listed.end());
    std::set<int> seen;
    for (const auto& f : text::other::kFallbacks) {
        // A fallback is only worth having for a number that is also listed, and two fallbacks for
        // one number would make it unclear which English wins.
        EXPECT_TRUE(known.count("OTHER/" + std::to_string(f.number))) << f.number;
        EXPECT_TRUE(seen.insert(f.number).second) << f.number << " has two fallbacks";
        EXPECT_FALSE(f.english.empty()) << f.number;
    }
}

class LanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    // The file is re-read for each test. LanguageDir() depends on TEVRA_SOURCE_DIR.
    std::string Text() const { return ReadFile(LanguageDir() / GetParam()); }
    ProcessState State() const {
        ProcessState state;
        state.LanguageFile = GetParam();
        // chinese.ini maps to index 2 and any other parameter maps to 1, matching LanguageFileFor.
        state.LanguageIndex = std::string(GetParam()) == "chinese.ini" ? 2 : 1;
        return state;
    }
};

TEST_P(LanguageFile, HasATextForEveryListedKey) {
    const auto paths = ProgramPaths::At(ResourcesDir());
    const auto state = State();
    // Goes through the real reader (LanguageText), so an empty value counts the same as a missing
    // key.
    for (const auto& entry : text::kAll)
        EXPECT_FALSE(LanguageText(paths, state, entry.section, entry.key).empty())
            << entry.section << "/" << entry.key << " (" << entry.name << ") has no text";
}

TEST_P(LanguageFile, HoldsOnlyListedKeysEachOnce) {
    auto listed = ListedKeys();
    const std::set<std::string> known(listed.begin(), listed.end());
    std::set<std::string> seen;
    // This is the reverse of HasATextForEveryListedKey: a key in the file that the program never
    // lists is flagged, as is a key written twice.
    for (const auto& entry : RawEntries(Text())) {
        EXPECT_TRUE(known.count(entry.name)) << entry.name << " is missing from app/text_numbers.h";
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name << " appears twice";
    }
}

TEST_P(LanguageFile, ValuesPassTheReaderUnchanged) {
    const auto text = Text();
    for (const auto& entry : RawEntries(text)) {
        const auto& raw = entry.value;
        bool opens = !raw.empty() && IsQuote(raw.front());
        bool closes = !raw.empty() && IsQuote(raw.back());
        // A value must either have no quotes at its ends or open and close with the same quote.
        // "'abc\"" opens and closes with different characters and fails, and "\"abc" only opens
        // and fails.
        EXPECT_TRUE(opens == closes && (!opens || (raw.size() >= 2 && raw.front() == raw.back())))
            << entry.name << " has unbalanced quotes: " << raw;
        auto value = Unquoted(raw);
        EXPECT_LE(value.size(), kProfileValueLimit) << entry.name << " is too long";
        EXPECT_TRUE(IsValidUtf8(value)) << entry.name;
        auto [section, key] = Split(entry.name);
        // The reader's result for the whole file must equal the value with its quotes stripped.
        // This also catches a value cut by kProfileValueLimit or shadowed by an earlier duplicate.
        EXPECT_EQ(FindProfileString(text, section, key), value) << entry.name;
    }
}

TEST_P(LanguageFile, IsUtf8WithCrLfLineEnds) {
    const auto text = Text();
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << "a byte-order mark would hide the first line";
    EXPECT_TRUE(IsValidUtf8(text));
    std::size_t crlf = 0;
    // Counts CR LF pairs. If the count of '\n' and the count of '\r' both equal it, every LF has a
    // CR before it and every CR has an LF after it. "a\r\nb\n" has 2 LF but 1 pair and fails.
    for (std::size_t i = 1; i < text.size(); ++i) crlf += text[i - 1] == '\r' && text[i] == '\n';
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), crlf) << "a line ends without CR LF";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), crlf) << "a CR stands alone";
    EXPECT_TRUE(text.ends_with("\r\n"));
}

TEST_P(LanguageFile, SetsTheMainWindowFont) {
    const auto text = Text();
    // Both languages must name the same font under OTHER/20. The size under OTHER/21 must be a
    // positive number, and stoi throws on text that is not a number.
    EXPECT_EQ(FindProfileString(text, "OTHER", "20"), "Noto Sans CJK SC");
    auto size = FindProfileString(text, "OTHER", "21").value_or("");
    ASSERT_FALSE(size.empty());
    EXPECT_GT(std::stoi(size), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFile, ::testing::ValuesIn(kLanguageFiles),
                         testing::CaseNames());

TEST(LanguageFiles, HoldTheSameKeys) {
    // Collects each file's key names as a set. The two loops below report a key missing from
    // either side separately, so the message names the file that lacks it.
    auto names = [](const char* file) {
        std::set<std::string> out;
        for (const auto& e : RawEntries(ReadFile(LanguageDir() / file))) out.insert(e.name);
        return out;
    };
    auto english = names("english.ini");
    auto chinese = names("chinese.ini");
    for (const auto& name : english)
        EXPECT_TRUE(chinese.count(name)) << name << " only in english.ini";
    for (const auto& name : chinese)
        EXPECT_TRUE(english.count(name)) << name << " only in chinese.ini";
}

}  // namespace
}  // namespace tevra
