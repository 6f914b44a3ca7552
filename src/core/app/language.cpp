/*
 * Looks up display texts in the active language INI file, which it reads through a per-path cache
 * that is refreshed when the file's write time or size changes. Values are found by
 * FindProfileString, and any UTF-8 sequence cut off by the 255-byte value limit is then dropped. A
 * missing file, section or key gives an empty string, and OTHER texts fall back to a built-in
 * table. The file also maps a language index to its file name and picks the default index from
 * locale variables.
 */
#include "core/app/language.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/app/profile_ini.h"
#include "core/app/text_numbers.h"

namespace tevra {
namespace {

// The files are re-read whenever they change on disk, as a lookup of every
// text would; the cache only saves parsing an unchanged file many times.
struct CachedFile {
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::string text;
};

std::optional<std::string> FileText(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, CachedFile> cache;
    std::error_code ec;
    // When either file query fails, for example because the file is missing, nullopt is returned
    // and any cached entry is left as it is.
    auto stamp = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    auto it = cache.find(file);
    // The cached text is reused only when both the stamp and the size still match.
    if (it != cache.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.text;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    cache[file] = {stamp, size, ss.str()};
    return cache[file].text;
}

// A value cut at the byte limit may end inside a UTF-8 sequence; drop the
// broken tail so the text stays displayable.
std::string DropBrokenUtf8Tail(std::string s) {
    std::size_t i = s.size();
    std::size_t back = 0;
    // Walks back over at most four trailing continuation bytes (10xxxxxx) to reach the lead byte
    // of the last character.
    while (i > 0 && back < 4 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    // A text made only of continuation bytes has no lead byte to judge, so it is returned
    // unchanged.
    if (i == 0) return s;
    auto lead = static_cast<unsigned char>(s[i - 1]);
    std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Example: "ab\xE4\xB8" has back 1 and lead 0xE4, so it needs 3; since 2 < 3 the text is cut
    // to "ab", while a complete three-byte character (back 2) is kept.
    if (lead >= 0x80 && back + 1 < need) s.resize(i - 1);
    return s;
}

}  // namespace

std::string Substituted(std::string text, std::string_view mark, const std::string& value) {
    // Only the first occurrence is replaced; when the mark is absent, the text comes back
    // unchanged.
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

std::string LanguageFileFor(int languageIndex) {
    // Any index other than 2, including 0 or invalid ones, selects the English file.
    return languageIndex == 2 ? "chinese.ini" : "english.ini";
}

int SystemLanguageIndex(const std::function<const char*(const char*)>& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (!value || !*value) continue;
        // Only the first set, non-empty variable decides, so LC_MESSAGES "en_US" with LANG "zh_CN"
        // gives 1.
        return std::string_view(value).starts_with("zh") ? 2 : 1;
    }
    return 1;
}

std::string LanguageText(const ProgramPaths& paths, const ProcessState& state,
                         std::string_view section, std::string_view key) {
    auto text = FileText(paths.LanguageFile(state.LanguageFile));
    if (!text) return {};
    return DropBrokenUtf8Tail(FindProfileString(*text, section, key).value_or(""));
}

std::string LanguageText(const ProgramPaths& paths, const ProcessState& state,
                         std::string_view section, int key) {
    return LanguageText(paths, state, section, std::to_string(key));
}

std::string OtherTextOrFallback(const ProgramPaths& paths, const ProcessState& state, int key) {
    auto text = LanguageText(paths, state, "OTHER", key);
    // An OTHER key that is present but has an empty value also takes the built-in fallback.
    return text.empty() ? std::string(text::other::FallbackOf(key)) : text;
}

}  // namespace tevra
