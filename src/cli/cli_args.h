#pragma once
// The words after a tevra-cli verb: positional words, options with a value
// and flags, read by QCommandLineParser.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace tevra {

struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // --name value or --name=value; the last one given
    std::map<std::string, std::vector<std::string>> repeated;  // every value, in order
    std::set<std::string> flags;  // --name, and "help" for --help or -h
    std::string usage;            // the verb's usage, for its errors

    // Only the options the verb declares are accepted: `valued` take a value,
    // `flags` take none. The reason, one line, when the words do not fit.
    static std::variant<CliArgs, std::string> Parse(const std::vector<std::string>& words,
                                                    const std::set<std::string>& valued,
                                                    const std::set<std::string>& flags);
    std::optional<std::string> Value(const std::string& name) const;
    // Every value of an option given more than once (--port A --port B).
    std::vector<std::string> Values(const std::string& name) const;
    // The option as a decimal integer; nullopt when absent or not a number.
    std::optional<int> Number(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags.count(name) != 0; }
};

}  // namespace tevra
