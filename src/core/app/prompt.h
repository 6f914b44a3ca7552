#pragma once
// Every message box the program shows goes through this interface, so the
// logic runs the same under the Qt UI, the command line and the tests.
#include <string>

namespace tevra {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual Answer Ask(const std::string& text, Buttons buttons = Buttons::Ok,
                       Icon icon = Icon::None, const std::string& title = {}) = 0;
    // Warnings and notices that only need an OK.
    void Tell(const std::string& text, Icon icon = Icon::None, const std::string& title = {}) {
        Ask(text, Buttons::Ok, icon, title);
    }
};

}  // namespace tevra
