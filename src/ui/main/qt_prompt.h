#pragma once
// Message boxes of the running program: real modal QMessageBox dialogs.
#include <QPointer>
#include <QWidget>

#include "core/app/process_state.h"
#include "core/app/prompt.h"

namespace tevra {

class QtPrompt : public Prompt {
public:
    // `state` chooses the button words (English or Chinese); `parent` may be
    // set later, once the main window exists.
    explicit QtPrompt(const ProcessState& state, QWidget* parent = nullptr)
        : state_(state), parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override;

private:
    const ProcessState& state_;
    QPointer<QWidget> parent_;
};

}  // namespace tevra
