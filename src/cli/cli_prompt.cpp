#include "cli_prompt.h"

#include <algorithm>

namespace tevra {

Answer CliPrompt::Ask(const std::string& text, Buttons buttons, Icon, const std::string& title) {
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    err_ << (title.empty() ? "" : title + ": ") << oneLine << "\n";
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return confirm_ ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return confirm_ ? Answer::Yes : Answer::No;
        case Buttons::RetryCancel: return retry_ ? Answer::Retry : Answer::Cancel;
    }
    return Answer::Cancel;
}

}  // namespace tevra
