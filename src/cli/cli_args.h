#pragma once
// Command-line arguments: positional words and "--name value" options.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tevra {

struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // --name value
    std::set<std::string> flags;                 // --name

    // `valued` lists the options that take a value; every other --word is a flag.
    static CliArgs Parse(int argc, char** argv, int first, const std::set<std::string>& valued);
    std::optional<std::string> Value(const std::string& name) const;
    // The option as a decimal integer; nullopt when absent or not a number.
    std::optional<int> Number(const std::string& name) const;
    bool Flag(const std::string& name) const { return flags.count(name) != 0; }
};

}  // namespace tevra
