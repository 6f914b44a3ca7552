// The shipped manuals: each window of the Program and File menus has a
// section headed by its menu words in the manual's own language, every link
// of the contents leads somewhere, and both languages hold the same sections.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "case_names.h"
#include "core/app/language.h"
#include "core/app/process_state.h"
#include "core/app/program_paths.h"
#include "core/app/text_numbers.h"

namespace tevra {
namespace {

namespace fs = std::filesystem;

fs::path Resources() {
    // Falls back to a relative "resources" when TEVRA_SOURCE_DIR is unset, the same as in the
    // language-file tests.
    const char* dir = std::getenv("TEVRA_SOURCE_DIR");
    return (dir ? fs::path(dir) : fs::path()) / "resources";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Collects capture group 1 of every match into a set, so repeated ids or links collapse to one.
std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1].str());
    return found;
}

// A menu text as a sentence names it: no "&" mark, no "(&X)", no "...".
std::string MenuWords(std::string text) {
    // Removes a four-byte "(&X)" mark, then the first remaining '&', then a trailing "...".
    // "历史(&H)..." becomes "历史", and "&History..." becomes "History".
    if (auto open = text.find("(&"); open != std::string::npos) text.erase(open, 4);
    if (auto amp = text.find('&'); amp != std::string::npos) text.erase(amp, 1);
    if (text.ends_with("...")) text.resize(text.size() - 3);
    return text;
}

struct Manual {
    const char* file;
    int languageIndex;
};

void PrintTo(const Manual& m, std::ostream* os) {
    *os << m.file;
}

class ManualFile : public ::testing::TestWithParam<Manual> {
protected:
    // The manual is read once per test as the fixture is built. A missing file leaves html empty,
    // so the tests below fail rather than crash.
    std::string html = Read(Resources() / "help" / GetParam().file);

    // The text of the heading whose id is `id`; empty when there is none.
    std::string Heading(const std::string& id) const {
        std::smatch m;
        const std::regex re("<h2 id=\"" + id + "\">([^<]*)</h2>");
        return std::regex_search(html, m, re) ? m[1].str() : std::string();
    }
    std::string Section(const std::string& id) const {
        // The section runs from its heading to the next "<h2", or to the end of the file for the
        // last one. An unknown id gives empty text.
        const auto from = html.find("<h2 id=\"" + id + "\">");
        if (from == std::string::npos) return {};
        const auto to = html.find("<h2", from + 1);
        return html.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
};

TEST_P(ManualFile, HeadsASectionWithTheMenuWordsOfEveryNewerWindow) {
    ProcessState state;
    // The language comes from the manual's own parameter, so each manual is checked against the
    // menu words of its own language file.
    state.LanguageIndex = static_cast<int16_t>(GetParam().languageIndex);
    state.LanguageFile = LanguageFileFor(GetParam().languageIndex);
    const auto paths = ProgramPaths::At(Resources());
    const std::pair<const char*, int> windows[] = {
        {"check", text::other::kMenuCheckConnection},
        {"cable", text::other::kMenuFindCable},
        {"compare", text::other::kMenuCompareWith},
        {"preview", text::other::kMenuPreviewBeforeWrite},
        {"history", text::other::kMenuHistory},
        {"fleet", text::other::kMenuFleet}};
    for (const auto& [id, menu] : windows) {
        const auto words = MenuWords(LanguageText(paths, state, "OTHER", menu));
        ASSERT_FALSE(words.empty()) << id;
        // The heading only has to contain the menu words, so it can add text around them. The
        // contents must also link to "#id".
        EXPECT_NE(Heading(id).find(words), std::string::npos) << id << ": " << words;
        EXPECT_NE(html.find("<a href=\"#" + std::string(id) + "\">"), std::string::npos) << id;
    }
}

TEST_P(ManualFile, TroubleshootingPointsToCheckConnection) {
    EXPECT_NE(Section("trouble").find("href=\"#check\""), std::string::npos);
}

TEST_P(ManualFile, EveryLinkLeadsToASection) {
    // Any id attribute counts as a target, not only h2 headings. Only lowercase-letter ids and
    // links are compared.
    const auto ids = Matches(html, "id=\"([a-z]+)\"");
    for (const auto& target : Matches(html, "href=\"#([a-z]+)\""))
        EXPECT_TRUE(ids.contains(target)) << target;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ManualFile,
                         ::testing::Values(Manual{"manual_en.html", 1},
                                           Manual{"manual_zh.html", 2}),
                         testing::CaseNames());

TEST(Manuals, HoldTheSameSectionsInBothLanguages) {
    const auto english = Read(Resources() / "help" / "manual_en.html");
    const auto chinese = Read(Resources() / "help" / "manual_zh.html");
    // Compares only the sets of h2 ids, not their order or text.
    EXPECT_EQ(Matches(english, "<h2 id=\"([a-z]+)\">"), Matches(chinese, "<h2 id=\"([a-z]+)\">"));
}

}  // namespace
}  // namespace tevra
