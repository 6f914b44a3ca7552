#include "cli_prompt.h"

namespace tevra {

Answer CliPrompt::Ask(const std::string& text, Buttons buttons, Icon, const std::string& title) {
    // One line: each line break (CR LF, CR or LF) becomes one space.
    std::string oneLine;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        oneLine.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
        if (crlf) ++i;
    }
    err_ << (title.empty() ? "" : title + ": ") << oneLine << "\n";
    // clang-format off
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return confirm_ ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return confirm_ ? Answer::Yes : Answer::No;
        case Buttons::RetryCancel: return retry_ ? Answer::Retry : Answer::Cancel;
    }
    // clang-format on
    return Answer::Cancel;
}

}  // namespace tevra
