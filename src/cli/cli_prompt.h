#pragma once
// Message boxes on the command line: the text goes to stderr and the answer
// comes from the command's flags, never from the terminal.
#include <ostream>

#include "core/app/prompt.h"

namespace tevra {

class CliPrompt : public Prompt {
public:
    explicit CliPrompt(std::ostream& err) : err_(err) {}
    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override;
    // The answer to Retry/Cancel questions (default: cancel).
    void SetRetry(bool retry) { retry_ = retry; }
    // The answer to OK/Cancel and Yes/No questions (default: the affirmative).
    void SetConfirm(bool confirm) { confirm_ = confirm; }

private:
    std::ostream& err_;
    bool retry_ = false;
    bool confirm_ = true;
};

}  // namespace tevra
