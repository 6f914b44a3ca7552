/*
 * Finds, by text matching alone, the language keys that a set of source files asks for, and which
 * files ask for each. LearnWrappers runs first. It gathers the section constants of all files and
 * cuts each file into function and lambda definitions. It then repeats passes until no definition
 * adds a wrapper form, a (section, parameter index) pair saying that calls of that name carry a
 * key. Functions go into one map seen by every file, lambdas into a map per file. KeysAskedFor
 * then scans each file for whole-key literals, arguments after a section and calls of the wrappers
 * visible there, and LiteralKeys turns each such argument into keys.
 */
#include "core/app/source_key_scan.h"

#include <cctype>
#include <optional>
#include <regex>
#include <tuple>

namespace tevra::testing {
namespace {

// A capturing group, so every regex built with it counts it: it is group 2 or 4 in
// SectionConstants and group 1 in KeysAskedFor.
const std::string kSection = "(OTHER|MSG|OPTION)";

// ASCII-only and locale-free, so a quoted key "900c" becomes "900C" and other bytes pass through
// unchanged.
std::string Upper(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Index just past the literal that starts at i (a string or character literal).
std::size_t SkipLiteral(const std::string& t, std::size_t i) {
    // t[i] must be the opening quote. A backslash skips the next character, so an escaped quote
    // does not end the literal. An unclosed literal returns a position past the end, which stops
    // the callers' loops.
    const char quote = t[i];
    for (++i; i < t.size() && t[i] != quote; ++i)
        if (t[i] == '\\') ++i;
    return i + 1;
}

// The top-level arguments from start up to the bracket that closes the list;
// nullopt when nothing closes it.
std::optional<std::vector<std::string>> ArgumentsFrom(const std::string& t, std::size_t start) {
    std::vector<std::string> args;
    // Counts nesting of every bracket kind, so commas inside nested calls or braces do not split
    // arguments.
    int depth = 0;
    for (std::size_t i = start; i < t.size();) {
        char c = t[i];
        if (c == '"' || c == '\'') {
            i = SkipLiteral(t, i);
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        // The post-decrement tests depth before lowering it, so only a closer met at depth 0 ends
        // the list. Example: with start just past the comma of T("OTHER", 1702 + n), the ')'
        // yields {"1702 + n"}.
        if ((c == ')' || c == ']' || c == '}') && depth-- == 0) {
            std::string last = Trim(t.substr(start, i - start));
            // An empty "()" gives no arguments, but "(a, )" keeps its empty last argument so
            // positions still count.
            if (!last.empty() || !args.empty()) args.push_back(last);
            return args;
        }
        if (c == ',' && depth == 0) {
            args.push_back(Trim(t.substr(start, i - start)));
            start = i + 1;
        }
        ++i;
    }
    return std::nullopt;
}

// The block whose '{' is at open, braces included (to the end when unclosed).
std::string BlockAt(const std::string& t, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < t.size();) {
        char c = t[i];
        if (c == '"' || c == '\'') {
            i = SkipLiteral(t, i);
            continue;
        }
        if (c == '{') ++depth;
        // The '{' at open raises depth to 1, and the '}' that returns it to 0 is its match; braces
        // inside literals are skipped.
        if (c == '}' && --depth == 0) return t.substr(open, i - open + 1);
        ++i;
    }
    return t.substr(open);
}

// The keys an argument names: "1401", "1202 + aux", "\"900C\"", and both
// branches of "read ? 2006 : 2007".
std::vector<std::string> LiteralKeys(const std::string& arg) {
    // Digits that start the argument or follow '?' or a single ':' (not '::'), and are not
    // followed by a word character or '.'. So "1202 + aux" gives 1202 and "read ? 2006 : 2007"
    // gives 2006 and 2007, while 0x579, 1.5 and key give nothing.
    static const std::regex number(R"re((?:^|\?|[^:]:)\s*(\d+)(?![\w.]))re");
    // Matches only when the whole argument is one alphanumeric string literal; that key is
    // upper-cased.
    static const std::regex quoted(R"re(^"([0-9A-Za-z]+)"$)re");
    std::vector<std::string> keys;
    std::smatch m;
    if (std::regex_match(arg, m, quoted)) keys.push_back(Upper(m[1]));
    for (std::sregex_iterator it(arg.begin(), arg.end(), number), end; it != end; ++it)
        keys.push_back((*it)[1]);
    return keys;
}

std::vector<std::string> ParameterNames(const std::string& list) {
    static const std::regex name(R"re(([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*$)re");
    std::vector<std::string> names;
    // The appended ')' closes the list for ArgumentsFrom: "const Workspace& ws, int key" gives two
    // parameters, and an empty list gives none.
    auto args = ArgumentsFrom(list + ")", 0).value_or(std::vector<std::string>{});
    for (auto arg : args) {
        arg = arg.substr(0, arg.find('='));
        std::smatch m;
        // Takes the last identifier, optionally followed by an array bound: "int key = 0" gives
        // "key". A parameter without one gets an empty name, which keeps later indexes aligned
        // with call arguments.
        names.push_back(std::regex_search(arg, m, name) ? m[1].str() : std::string());
    }
    return names;
}

struct Definition {
    std::string name;
    std::vector<std::string> params;
    std::string body;
    bool lambda = false;
};

// A definition is a name, a parameter list without nested parentheses, optional qualifiers and a
// trailing return type, then '{'. A lambda counts only when it is assigned to a name. For
// "ChannelList::Other(int key) const {", \b puts the name at Other.
std::vector<Definition> Definitions(const std::string& t) {
    // Keeps text such as "if (x) {" from being taken as a function named if.
    static const std::set<std::string> keywords = {"if",      "for",          "while",  "switch",
                                                   "catch",   "return",       "sizeof", "decltype",
                                                   "alignof", "static_assert"};
    static const std::regex function(
        R"re(\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:->\s*[\w:<>&*]+\s*)?\{)re");
    static const std::regex lambda(
        R"re(\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\(([^()]*)\)\s*(?:mutable\s*)?(?:->\s*[\w:<>&*]+\s*)?\{)re");
    std::vector<Definition> defs;
    for (const auto* re : {&function, &lambda}) {
        for (std::sregex_iterator it(t.begin(), t.end(), *re), end; it != end; ++it) {
            const auto& m = *it;
            if (keywords.count(m[1])) continue;
            // The last character of the match is the '{' where the body starts.
            auto open = static_cast<std::size_t>(m.position(0) + m.length(0) - 1);
            defs.push_back({m[1], ParameterNames(m[2]), BlockAt(t, open), re == &lambda});
        }
    }
    return defs;
}

// A wrapper: calls of `name` carry a key of `section` in argument `index`.
struct Wrapper {
    std::string section;
    std::size_t index;
    // Orders by section then index, so a set holds each form once; one name can carry several
    // forms.
    bool operator<(const Wrapper& o) const {
        return std::tie(section, index) < std::tie(o.section, o.index);
    }
};
using Wrappers = std::map<std::string, std::set<Wrapper>>;

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Calls at(index just past `next`) wherever word stands whole in t, followed
// (after spaces) by the character next.
template <typename F>
void ForEachWordFollowedBy(const std::string& t, const std::string& word, char next, F&& at) {
    for (auto pos = t.find(word); pos != std::string::npos; pos = t.find(word, pos + 1)) {
        auto i = pos + word.size();
        // Boundaries are checked only at word-character edges. The quotes of "\"OTHER\"" need no
        // check, and for Other the text OtherText( fails at the T.
        if (IsWordChar(word.front()) && pos > 0 && IsWordChar(t[pos - 1])) continue;
        if (IsWordChar(word.back()) && i < t.size() && IsWordChar(t[i])) continue;
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        if (i < t.size() && t[i] == next) at(i + 1);
    }
}

// Each call of a wrapper in text, with the argument that carries its key.
template <typename F>
void ForEachCall(const std::string& t, const Wrappers& wrappers, F&& onCall) {
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& wrapper : wrappers) {
        const auto& forms = wrapper.second;
        // Each call is split once, and every form whose index lies within the argument count
        // reports that argument; a call whose list never closes is skipped.
        ForEachWordFollowedBy(t, wrapper.first, '(', [&](std::size_t start) {
            if (auto args = ArgumentsFrom(t, start))
                for (const auto& form : forms)
                    if (form.index < args->size()) onCall(form.section, (*args)[form.index]);
        });
    }
}

// The argument that follows a section, given as a literal or as a constant.
template <typename F>
void ForEachSectionArgument(const std::string& t,
                            const std::map<std::string, std::string>& constants, F&& onArgument) {
    // start is just past the comma, so the first argument is the one after the section; in
    // {"OTHER", 2004} the '}' ends the list.
    auto follow = [&](const std::string& word, const std::string& section) {
        ForEachWordFollowedBy(t, word, ',', [&](std::size_t start) {
            auto args = ArgumentsFrom(t, start);
            if (args && !args->empty()) onArgument(section, args->front());
        });
    };
    // Sought with their quotes, so "OTHER/" inside a concatenation is not a section argument.
    for (const char* section : {"OTHER", "MSG", "OPTION"})
        follow("\"" + std::string(section) + "\"", section);
    for (const auto& [name, section] : constants) follow(name, section);
}

std::map<std::string, std::string> SectionConstants(const std::string& t) {
    // Either a name bound by '=' or '{' to a section literal (groups 1 and 2) or a #define of one
    // (groups 3 and 4).
    static const std::regex binding(R"re((\w+)\s*(?:=|\{)\s*")re" + kSection +
                                    R"re("|#define\s+(\w+)\s+")re" + kSection + "\"");
    std::map<std::string, std::string> out;
    for (std::sregex_iterator it(t.begin(), t.end(), binding), end; it != end; ++it) {
        const auto& m = *it;
        if (m[1].matched)
            out[m[1]] = m[2];
        else
            out[m[3]] = m[4];
    }
    return out;
}

// Adds the wrapper forms that def has given the wrappers known so far; true when any was new.
bool LearnWrapper(const Definition& def, const std::map<std::string, std::string>& constants,
                  const Wrappers& known, Wrappers& into) {
    bool added = false;
    // Only an argument whose trimmed text equals a parameter name counts, so "key + 1" or a fixed
    // 1755 teaches nothing; empty names are skipped.
    auto note = [&](const std::string& section, const std::string& arg) {
        for (std::size_t i = 0; i < def.params.size(); ++i)
            if (!def.params[i].empty() && arg == def.params[i])
                added |= into[def.name].insert({section, i}).second;
    };
    ForEachSectionArgument(def.body, constants, note);
    ForEachCall(def.body, known, note);
    return added;
}

struct Scan {
    std::map<std::string, std::string> constants;
    Wrappers functions;                             // visible in every file
    std::map<std::string, Wrappers> lambdasByFile;  // visible in their own file
};

// Helpers whose names tell the section: a literal in any argument is a key.
Wrappers NamedHelpers() {
    // Indexes 0 to 3 all carry the section: OptionText(ws, 60024) yields OPTION/60024 from index
    // 1, and ws yields nothing.
    Wrappers w;
    for (const auto& [name, section] :
         {std::pair{"Other", "OTHER"}, std::pair{"OtherText", "OTHER"},
          std::pair{"OptionText", "OPTION"}, std::pair{"MsgText", "MSG"}})
        for (std::size_t i = 0; i < 4; ++i) w[name].insert({section, i});
    return w;
}

Scan LearnWrappers(const std::vector<SourceFile>& files) {
    Scan scan;
    scan.functions = NamedHelpers();
    // Constants from all files are gathered first because a definition may use another file's
    // constant; merge keeps a name already present, so the first file to define it wins.
    for (const auto& f : files) scan.constants.merge(SectionConstants(f.text));
    std::map<std::string, std::vector<Definition>> defs;
    for (const auto& f : files) defs[f.name] = Definitions(f.text);
    // Forms only grow and are bounded by the names and parameter positions found, so the passes
    // end. A wrapper that calls another is learned in the same pass when its callee's file comes
    // first, and otherwise in a later pass.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& f : files) {
            auto& lambdas = scan.lambdasByFile[f.name];
            // A copy taken before this file's definitions run, so LearnWrapper can insert into
            // scan.functions or lambdas while it reads visible.
            Wrappers visible = scan.functions;
            for (const auto& [name, forms] : lambdas)
                visible[name].insert(forms.begin(), forms.end());
            for (const auto& def : defs[f.name])
                changed |= LearnWrapper(def, scan.constants, visible,
                                        def.lambda ? lambdas : scan.functions);
        }
    }
    return scan;
}

}  // namespace

std::map<std::string, std::set<std::string>> KeysAskedFor(const std::vector<SourceFile>& files) {
    const Scan scan = LearnWrappers(files);
    // The key must be alphanumeric and closed by a quote, so "OTHER/" + std::to_string(key) does
    // not match.
    static const std::regex whole("\"" + kSection + R"re(/([0-9A-Za-z]+)")re");
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& f : files) {
        auto add = [&](const std::string& section, const std::string& arg) {
            for (const auto& key : LiteralKeys(arg)) keys[section + "/" + key].insert(f.name);
        };
        for (std::sregex_iterator it(f.text.begin(), f.text.end(), whole), end; it != end; ++it)
            keys[(*it)[1].str() + "/" + Upper((*it)[2])].insert(f.name);
        ForEachSectionArgument(f.text, scan.constants, add);
        // Visibility matches LearnWrappers: shared functions plus this file's own lambdas, so
        // text(7) in another file yields nothing.
        Wrappers visible = scan.functions;
        if (auto l = scan.lambdasByFile.find(f.name); l != scan.lambdasByFile.end())
            for (const auto& [name, forms] : l->second)
                visible[name].insert(forms.begin(), forms.end());
        ForEachCall(f.text, visible, add);
    }
    return keys;
}

}  // namespace tevra::testing
