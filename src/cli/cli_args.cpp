#include "cli_args.h"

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

std::optional<std::string> CliArgs::Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

}  // namespace tevra
