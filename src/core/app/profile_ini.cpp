/*
 * Reads and edits INI texts held whole in memory, with the file forms reading the whole file
 * first. SplitLines breaks the text into lines that keep their newlines, and each line is then
 * treated as a section header, a comment or a key=value entry. A lookup returns the first matching
 * key inside any section whose name matches. An edit changes or adds a key only in the first
 * matching section and copies every other line unchanged. WriteProfileString reads the file, makes
 * the edit in memory and writes the result back through Replacement and WriteFile.
 */
#include "core/app/profile_ini.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/io/safe_write.h"

namespace tevra {
namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Only ASCII letters are folded, so bytes outside A-Z, such as UTF-8, must match
               // exactly.
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// "[name]" -> name; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // A line starting with '[' but lacking ']' is not a header; "[]" gives an empty section name.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

// Key part of a "key=value" line, nullopt when the line has no '='.
std::optional<std::string_view> KeyOf(std::string_view line) {
    // Comment lines never yield a key, even when they contain '='.
    if (IsComment(line)) return std::nullopt;
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::string ValueOf(std::string_view line) {
    // Called only after KeyOf found an '='. One pair of quotes is removed only when both ends hold
    // the same quote, so 'a' gives a but "a' is kept; the 255-byte cut applies after that.
    auto v = Trim(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v.substr(0, kProfileValueLimit));
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        // Each piece keeps its '\n', and any '\r' is trimmed later, so joining the pieces rebuilds
        // the text exactly; the last piece may have no newline.
        auto end = nl == std::string_view::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::optional<std::string> FindProfileString(std::string_view text, std::string_view section,
                                             std::string_view key) {
    bool inSection = false;
    for (auto line : SplitLines(text)) {
        if (auto name = SectionName(line)) {
            // Each header re-decides membership, so a later section with the same name is searched
            // too.
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        auto k = KeyOf(line);
        if (k && SameName(*k, key)) return ValueOf(line);
    }
    return std::nullopt;
}

std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key) {
    auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    return FindProfileString(*text, section, key);
}

std::string SetProfileString(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    // Added lines use CRLF when the text already holds any CRLF or is empty, otherwise LF.
    const std::string eol =
        text.find("\r\n") != std::string_view::npos || text.empty() ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);
    auto lines = SplitLines(text);
    bool inSection = false;
    std::optional<std::size_t> insertAfter;  // last non-blank line of the section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i])) {
            // The search ends at the end of the first matching section; a later section with the
            // same name is neither edited nor searched.
            if (inSection) break;
            inSection = SameName(*name, section);
            // Starting insertAfter at the header puts a new key directly under the header of an
            // empty section.
            if (inSection) insertAfter = i;
            continue;
        }
        if (!inSection) continue;
        auto k = KeyOf(lines[i]);
        if (k && SameName(*k, key)) {
            std::string out;
            for (std::size_t j = 0; j < lines.size(); ++j)
                out +=
                    j == i ? entry + (lines[i].ends_with('\n') ? eol : "") : std::string(lines[j]);
            return out;
        }
        // Blank lines after the section's last entry stay below the new key.
        if (!Trim(lines[i]).empty()) insertAfter = i;
    }
    std::string out;
    if (!insertAfter) {
        out = std::string(text);
        if (!out.empty() && !out.ends_with('\n')) out += eol;
        // With no matching section, the new one is appended after a line ending: "a=1" gives
        // "a=1\n[S]\nk=v\n".
        return out + "[" + std::string(section) + "]" + eol + entry + eol;
    }
    for (std::size_t j = 0; j < lines.size(); ++j) {
        out += lines[j];
        if (j == *insertAfter) {
            // The insertion point may be a last line without a newline, which has to be ended
            // before the entry is added.
            if (!out.ends_with('\n')) out += eol;
            out += entry + eol;
        }
    }
    return out;
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    const auto old = ReadWholeFile(file);
    std::error_code ec;
    // An unreadable file is kept rather than replaced by this one key.
    if (!old && std::filesystem::exists(file, ec)) return false;
    return !WriteFile(Replacement(file, SetProfileString(old.value_or(""), section, key, value)));
}

}  // namespace tevra
