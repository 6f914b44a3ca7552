#include "cli_args.h"

#include <charconv>

namespace tevra {

CliArgs CliArgs::Parse(int argc, char** argv, int first, const std::set<std::string>& valued) {
    CliArgs args;
    for (int i = first; i < argc; ++i) {
        std::string word = argv[i];
        if (word.rfind("--", 0) == 0) {
            auto name = word.substr(2);
            if (valued.count(name) && i + 1 < argc)
                args.options[name] = argv[++i];
            else
                args.flags.insert(name);
        } else {
            args.positional.push_back(word);
        }
    }
    return args;
}

std::optional<std::string> CliArgs::Value(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

std::optional<int> CliArgs::Number(const std::string& name) const {
    auto text = Value(name);
    if (!text) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return n;
}

}  // namespace tevra
