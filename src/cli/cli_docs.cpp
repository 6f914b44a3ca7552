/*
 * Generates the bash completion script and the man page's command list from the table CliCommands
 * returns, so both are text derived from the same entries that drive parsing. BashCompletion walks
 * the table twice: first to gather every command name and the union of valued options for a case
 * on the previous word, then to emit each command's own options and the file extensions its usage
 * names. ManCommands turns each usage and description into a roff .TP entry, escaping every piece
 * through RoffText, and ManPage puts that list and kTevraVersion into a template. FileExtensions,
 * Joined and Replaced are local string helpers for these builders.
 */
#include "cli_docs.h"

#include <algorithm>
#include <set>
#include <vector>

#include "cli_commands.h"
#include "tevra_version.h"

namespace tevra {
namespace {

// How the shell completes the value of an option; any other valued option
// gets no completion.
struct ValueCompletion {
    // The option's name without its leading dashes, matched against the names in
    // CliCommand::valuedOptions; bash is the shell code placed in that option's case branch, where
    // _filedir is the bash-completion helper for file names.
    std::string_view option;
    std::string_view bash;
};

// Only the options listed here get value completion; --port offers the first word of each line of
// `tevra-cli ports` and also file names, so a device path can be typed.
constexpr ValueCompletion kValueCompletions[] = {
    {"port",
     R"sh(COMPREPLY=($(compgen -W "$(tevra-cli ports 2>/dev/null | cut -d' ' -f1)" -- "$cur"))
            COMPREPLY+=($(compgen -f -- "$cur")))sh"},
    {"image", "_filedir"},
    {"password-file", "_filedir"},
    {"values", "_filedir csv"},
    {"report", "_filedir csv"},
    {"language", R"sh(COMPREPLY=($(compgen -W "english chinese" -- "$cur")))sh"},
};

// The extensions of the file arguments a usage names ("CONF.dat OUT.csv"
// gives dat and csv), in order, each once.
std::vector<std::string> FileExtensions(std::string_view usage) {
    std::vector<std::string> extensions;
    std::size_t at = 0;
    // Words are split on single spaces; two spaces in a row give an empty word, which the dot
    // check below skips.
    while (at < usage.size()) {
        auto end = usage.find(' ', at);
        if (end == std::string_view::npos) end = usage.size();
        auto word = usage.substr(at, end - at);
        at = end + 1;
        auto dot = word.rfind('.');
        // Skips a word with no dot, a leading dot or a trailing one: "..." has its last dot at the
        // end and is skipped.
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == word.size()) continue;
        auto name = word.substr(0, dot);
        auto extension = std::string(word.substr(dot + 1));
        auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
        auto isAlnum = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        };
        // The stem must be all capitals and the extension letters or digits: "CONF.dat" gives dat
        // and "OUT.EPM" gives EPM, while "REPORT.csv]" is skipped because "csv]" holds a bracket
        // and "-" has no dot at all.
        if (!std::all_of(name.begin(), name.end(), isUpper) ||
            !std::all_of(extension.begin(), extension.end(), isAlnum))
            continue;
        // First-seen order, each extension once: "import-csv CONF.dat IN.csv OUT.dat" gives dat,
        // csv.
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    }
    return extensions;
}

// The separator goes only between words, so an empty list gives "" and one word comes back as it
// is.
std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : std::string(separator)) + w;
    return text;
}

// The search resumes past the inserted text, so a replacement that contains the mark is not
// replaced again.
std::string Replaced(std::string text, std::string_view mark, std::string_view by) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

}  // namespace

std::string BashCompletion() {
    std::vector<std::string> names;
    // A set, so an option shared by several commands (such as band) gets one case branch, in
    // sorted order.
    std::set<std::string> valued;
    for (const auto& command : CliCommands()) {
        names.push_back(command.name);
        valued.insert(command.valuedOptions.begin(), command.valuedOptions.end());
    }
    // On the first word after the program name, only the commands, help and the global options are
    // offered.
    std::string script =
        "# bash completion for tevra-cli " + std::string(kTevraVersion) +
        ", made from its command table\n"
        "_tevra_cli() {\n"
        "    local cur prev words cword\n"
        "    _init_completion -s || return\n"
        "    local commands=\"" +
        Joined(names, " ") +
        " help\"\n"
        "    if [[ $cword -eq 1 ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$commands --help -h --version\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    case $prev in\n";
    // Valued options with no entry in kValueCompletions; their branch returns with no replies, so
    // their value is not completed as an option or a file.
    std::vector<std::string> plain;
    for (const auto& option : valued) {
        auto known = std::find_if(std::begin(kValueCompletions), std::end(kValueCompletions),
                                  [&](const auto& v) { return v.option == option; });
        if (known == std::end(kValueCompletions)) {
            plain.push_back("--" + option);
            continue;
        }
        script += "        --" + option + ")\n            " + std::string(known->bash) +
                  "\n            return ;;\n";
    }
    // All such options share one branch, written as "--a | --b)" with the names sorted.
    if (!plain.empty()) script += "        " + Joined(plain, " | ") + ")\n            return ;;\n";
    // The second case dispatches on the verb in words[1]; after help, the command names are
    // offered again.
    script +=
        "    esac\n"
        "    local options=\"\" files=\"\"\n"
        "    case ${words[1]} in\n"
        "        help)\n"
        "            COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
        "            return ;;\n";
    for (const auto& command : CliCommands()) {
        std::vector<std::string> options;
        // Valued options first and then flags, each group sorted by its set, all with "--"
        // prepended.
        for (const auto* set : {&command.valuedOptions, &command.flags})
            for (const auto& option : *set) options.push_back("--" + option);
        // files is an extglob alternation such as "dat|csv", used below as _filedir "@(dat|csv)".
        script += "        " + std::string(command.name) + ")\n            options=\"" +
                  Joined(options, " ") + "\"\n            files=\"" +
                  Joined(FileExtensions(command.usage), "|") + "\" ;;\n";
    }
    // A word starting with "-" completes to the verb's options plus --help; otherwise files with
    // the verb's extensions, and nothing when its usage names none.
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options --help\" -- \"$cur\"))\n"
        "    elif [[ -n $files ]]; then\n"
        "        _filedir \"@($files)\"\n"
        "    fi\n"
        "} && complete -F _tevra_cli tevra-cli\n";
    return script;
}

// Backslashes become \e and hyphens \- so roff prints them literally and as minus signs.
std::string RoffText(std::string_view text) {
    std::string roff;
    for (char c : text) {
        if (c == '\\')
            roff += "\\e";
        else if (c == '-')
            roff += "\\-";
        else
            roff += c;
    }
    // A leading "." or "'" would make roff read the line as a request; \& before it makes it plain
    // text.
    if (!roff.empty() && (roff.front() == '.' || roff.front() == '\'')) roff.insert(0, "\\&");
    return roff;
}

std::string ManCommands() {
    std::string roff;
    for (const auto& command : CliCommands()) {
        std::string_view usage = command.usage;
        // The usage after the command name, so "new OUT.dat [--init] [--band N]" gives " OUT.dat
        // [--init] [--band N]"; std::min keeps substr in range when a usage is shorter than the
        // name.
        auto rest = usage.substr(std::min(usage.size(), std::string_view(command.name).size()));
        // Each .TP entry is a tag line, the name in bold (\fB) and the rest in roman (\fR),
        // followed by the description as its paragraph.
        roff += ".TP\n\\fB" + RoffText(command.name) + "\\fR" + RoffText(rest) + "\n" +
                RoffText(command.description) + "\n";
    }
    return roff;
}

std::string ManPage(std::string_view templateText) {
    // The mark includes its newline, so the template's placeholder line is replaced entirely by
    // the list, whose entries each end in a newline.
    auto page = Replaced(std::string(templateText), "@TEVRA_CLI_COMMANDS@\n", ManCommands());
    return Replaced(page, "@TEVRA_VERSION@", kTevraVersion);
}

}  // namespace tevra
