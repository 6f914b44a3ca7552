#pragma once
// A Prompt that records every question and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "core/app/prompt.h"

namespace tevra::testing {

struct Asked {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
};

class ScriptedPrompt : public Prompt {
public:
    std::vector<Asked> asked;
    std::deque<Answer> answers;  // consumed in order; when empty, the first button

    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override {
        asked.push_back({text, buttons, icon, title});
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        // clang-format off
        switch (buttons) {
            case Buttons::Ok:
            case Buttons::OkCancel: return Answer::Ok;
            case Buttons::YesNo:
            case Buttons::YesNoCancel: return Answer::Yes;
            case Buttons::RetryCancel: return Answer::Retry;
        }
        // clang-format on
        return Answer::Ok;
    }
};

}  // namespace tevra::testing
