#pragma once
// The entries of a dialog list, described without the words of the language
// files: each entry is a row of parts, each part a literal text or a language
// text of section OTHER. The dialog joins the parts once it can look them up.
#include <functional>
#include <string>
#include <vector>

namespace tevra {

struct ListPart {
    int otherKey = 0;  // language text OTHER/otherKey; 0 = the literal `text`
    std::string text;
    bool operator==(const ListPart&) const = default;
};
using ListEntry = std::vector<ListPart>;
using ValueList = std::vector<ListEntry>;

inline ListPart Lit(std::string text) {
    return {0, std::move(text)};
}
inline ListPart Other(int key) {
    return {key, {}};
}

// "from", ..., "to" in steps of `step`, each followed by `suffix`.
inline ValueList NumberList(int from, int to, int step = 1, const std::string& suffix = {}) {
    ValueList list;
    for (int n = from; n <= to; n += step) list.push_back({Lit(std::to_string(n) + suffix)});
    return list;
}

inline std::string EntryText(const ListEntry& entry,
                             const std::function<std::string(int)>& otherText) {
    std::string s;
    for (const auto& part : entry) s += part.otherKey != 0 ? otherText(part.otherKey) : part.text;
    return s;
}

}  // namespace tevra
