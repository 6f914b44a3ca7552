#pragma once
// What a stored value means to a person: the label the dialog puts beside it
// and how the value reads there (a number with its scale, a word of a list,
// a check box, a text, or a form of its own). A field table row carries it,
// so every reader of values (differences, decoded output) takes it from one
// place.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/app/text_numbers.h"
#include "core/data/sections/value_list.h"

namespace tevra {

// A language text: section OTHER, or OPTION (the 2-Tone and 5-Tone dialogs).
// A few labels have no language text and stand as written.
struct TextRef {
    int key = 0;  // 0: none
    bool option = false;
    const char* literal = nullptr;
    constexpr TextRef() {}
    constexpr TextRef(int otherKey) : key(otherKey) {}  // NOLINT: a plain number is OTHER
    constexpr TextRef(int k, bool inOption) : key(k), option(inOption) {}
    constexpr TextRef(const char* text) : literal(text) {}  // NOLINT: as written
};
constexpr TextRef OptionText(int key) {
    return {key, true};
}

// The words of one language, each looked up once.
class Wording {
public:
    // text(section, key): the language text, empty when missing.
    using Lookup = std::string (*)(const void* context, std::string_view section, int key);
    Wording(Lookup lookup, const void* context) : lookup_(lookup), context_(context) {}

    std::string Text(TextRef ref) const {
        if (ref.literal != nullptr) return ref.literal;
        if (ref.key == 0) return {};
        auto [it, added] = cache_.try_emplace({ref.key, ref.option});
        if (added) {
            it->second = lookup_(context_, ref.option ? "OPTION" : "OTHER", ref.key);
            if (it->second.empty()) it->second = "#" + std::to_string(ref.key);
        }
        return it->second;
    }
    std::string Entry(const ListEntry& entry) const {
        std::string s;
        for (const auto& part : entry) s += part.otherKey != 0 ? Text(part.otherKey) : part.text;
        return s;
    }

private:
    Lookup lookup_;
    const void* context_;
    mutable std::map<std::pair<int, bool>, std::string> cache_;
};

// What a value shows beside its label, beyond its words.
struct ShowContext {
    const Wording& words;
    int bandCode = 0;  // the step list depends on it
};

enum class ShowAs : uint8_t {
    Hidden,  // not shown by itself (a part of another row's form, or never shown)
    Number,  // (value + offset) x scale, `decimals` of them after the point (the label names the
             // unit)
    Words,   // entry `entry(value)` of the list, the first when outside it
    Flag,    // a check box: off or on
    Text,    // the text value
    Own,     // the row's own show function
};

template <class R>
struct Meaning {
    TextRef label;
    TextRef label2;  // joined to the label by a space ("CTCSS/DCS Encode")
    ShowAs shown = ShowAs::Hidden;
    int offset = 0;
    int scale = 1;
    int decimals = 0;
    ValueList (*list)() = nullptr;
    int (*entry)(int) = nullptr;  // the list entry of a stored value; the value itself when none
    std::string (*show)(const R&, const ShowContext&) = nullptr;
};

// A list of OTHER texts as list words.
template <const auto& Keys>
ValueList WordsOf() {
    ValueList list;
    for (int key : Keys) list.push_back({Other(key)});
    return list;
}

// A number of `decimals` places as text ("1.5", "25").
inline std::string FixedPoint(long long scaled, int decimals) {
    std::string sign = scaled < 0 ? "-" : "";
    unsigned long long n = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                      : static_cast<unsigned long long>(scaled);
    std::string digits = std::to_string(n);
    if (decimals <= 0) return sign + digits;
    const auto d = static_cast<std::size_t>(decimals);
    if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
    return sign + digits.substr(0, digits.size() - d) + "." + digits.substr(digits.size() - d);
}

}  // namespace tevra
