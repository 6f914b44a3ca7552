/*
 * Puts a modal QMessageBox in front of the user for the Prompt interface and turns the click back
 * into an Answer. The program's button-set and icon enums map to Qt's. The kButtonWords table then
 * gives each standard button present its label in English or Chinese, an object name, and its
 * Answer. A box closed without a button click gets the answer EscapeAnswer picks for its button
 * set.
 */
#include "ui/main/qt_prompt.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "ui/main/qt_texts.h"
#include "ui/main/text_fit.h"

namespace tevra {
namespace {

struct ButtonWords {
    QMessageBox::StandardButton button;
    Answer answer;
    const char* english;
    const char* chinese;
};

// There is one row for each of the five standard buttons ButtonsOf can produce, and an ampersand
// marks a button's accelerator letter.
constexpr std::array<ButtonWords, 5> kButtonWords = {{
    {QMessageBox::Ok, Answer::Ok, "OK", "确定"},
    {QMessageBox::Cancel, Answer::Cancel, "Cancel", "取消"},
    {QMessageBox::Yes, Answer::Yes, "&Yes", "是(&Y)"},
    {QMessageBox::No, Answer::No, "&No", "否(&N)"},
    {QMessageBox::Retry, Answer::Retry, "&Retry", "重试(&R)"},
}};

QMessageBox::StandardButtons ButtonsOf(Buttons b) {
    // clang-format off
    switch (b) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // clang-format on
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
    // clang-format off
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
    }
    // clang-format on
    return QMessageBox::NoIcon;
}

// Closing the box with its close button or Escape counts as its "no" answer.
Answer EscapeAnswer(Buttons b) {
    // clang-format off
    switch (b) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
    // clang-format on
}

}  // namespace

Answer QtPrompt::Ask(const std::string& text, Buttons buttons, Icon icon,
                     const std::string& title) {
    // A parent set through SetParent is used while that widget still exists, because the QPointer
    // becomes null once it is destroyed. Otherwise the application's active window is used, which
    // may be null.
    QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
    // An empty title falls back to the program's own title.
    QMessageBox box(IconOf(icon), title.empty() ? QString(kAppTitle) : ToQ(title), ToQ(text),
                    ButtonsOf(buttons), parent);
    box.setObjectName("MsgBox");
    // A short text would make the box too narrow for its title; the box
    // sizes itself from its layout, so a spacer widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(&box, box.windowTitle()), 0), grid->rowCount(),
                      0, 1, grid->columnCount());
    // Language index 2 selects the Chinese words, and any other index gives English.
    bool chinese = state_.LanguageIndex == 2;
    for (const auto& w : kButtonWords) {
        if (auto* b = box.button(w.button)) {
            b->setText(QString::fromUtf8(chinese ? w.chinese : w.english));
            // The object name is the English word without its '&', so "&Yes" becomes "Yes" in
            // either language.
            b->setObjectName(QString::fromUtf8(w.english).remove('&'));
        }
    }
    box.exec();
    // clickedButton is null when the box was closed by Escape or its close button, and then no row
    // matches.
    auto* clicked = box.clickedButton();
    for (const auto& w : kButtonWords)
        if (clicked && clicked == box.button(w.button)) return w.answer;
    return EscapeAnswer(buttons);
}

}  // namespace tevra
