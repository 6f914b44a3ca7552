/*
 * Turns the words after a verb into a CliArgs with QCommandLineParser, accepting only the options
 * the caller declares as valued or as flags, plus -h/--help. Parse returns either the filled
 * CliArgs or the parser's error text; Value, Values and Number then read back the maps it filled.
 */
#include "cli_args.h"

#include <QCommandLineParser>
#include <charconv>

namespace tevra {

std::variant<CliArgs, std::string> CliArgs::Parse(const std::vector<std::string>& words,
                                                  const std::set<std::string>& valued,
                                                  const std::set<std::string>& flags) {
    QCommandLineParser parser;
    // "-h" is the only short option; "-band" is not taken as "-b -a -n -d".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    for (const auto& name : valued)
        parser.addOption(QCommandLineOption(QString::fromStdString(name), {}, "value"));
    for (const auto& name : flags)
        parser.addOption(QCommandLineOption(QString::fromStdString(name)));
    // QCommandLineParser takes the first entry as the program name, so a name goes first; without
    // it the first real word would be dropped.
    QStringList arguments{"tevra-cli"};
    for (const auto& word : words) arguments << QString::fromStdString(word);
    // Parsing fails on an undeclared option or a valued option with no value, and the parser's
    // text becomes the string alternative.
    if (!parser.parse(arguments)) return parser.errorText().toStdString();

    CliArgs args;
    for (const auto& word : parser.positionalArguments())
        args.positional.push_back(word.toStdString());
    for (const auto& name : valued) {
        const auto value = parser.values(QString::fromStdString(name));
        // An option not given gets no entry in either map, so Value returns nullopt and Values an
        // empty vector.
        if (value.isEmpty()) continue;
        // With --port A --port B, options holds "B" and repeated holds "A", "B".
        args.options[name] = value.last().toStdString();
        for (const auto& v : value) args.repeated[name].push_back(v.toStdString());
    }
    for (const auto& name : flags)
        if (parser.isSet(QString::fromStdString(name))) args.flags.insert(name);
    // Help is declared apart from the flags, so it is added here under the single name "help" for
    // both spellings.
    if (parser.isSet("help")) args.flags.insert("help");
    return args;
}

std::optional<std::string> CliArgs::Value(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> CliArgs::Values(const std::string& name) const {
    auto it = repeated.find(name);
    return it == repeated.end() ? std::vector<std::string>{} : it->second;
}

std::optional<int> CliArgs::Number(const std::string& name) const {
    auto text = Value(name);
    if (!text) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    // The end check rejects trailing text: for "12x" from_chars stops after "12", so the result is
    // nullopt; an out-of-range number also gives nullopt.
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return n;
}

}  // namespace tevra
