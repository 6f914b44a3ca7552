#pragma once
// The key rules of the editor dialogs: Enter moves the focus on as Tab does
// (it never presses OK), and text boxes drop Ctrl+X, Ctrl+C, Ctrl+V and
// characters above 127, have no context menu and select their text on focus.
// Other keys held with Ctrl, Alt or Meta never type: they go on to the menus
// and shortcuts, and the boxes keep only those that move the cursor or select.
#include <QLineEdit>
#include <functional>

class QDialog;

namespace tevra {

class FilteredTextBox : public QLineEdit {
    Q_OBJECT
public:
    // `accepts` decides which printable characters (32..126) may be typed.
    using CharRule = std::function<bool(char16_t)>;
    explicit FilteredTextBox(CharRule accepts, QWidget* parent = nullptr);

    // A one-character box: a typed character replaces its text and the
    // focus moves on to the next field.
    void SetMoveOnCharacter(bool on) { moveOn_ = on; }
    // Shown beside the box when a typed character is refused; %1 stands for
    // the characters refused since the box last got the focus.
    void SetRefusalHint(const QString& hint) { refusalHint_ = hint; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void TellRefused(const QString& text);

    CharRule accepts_;
    bool moveOn_ = false;
    QString refusalHint_;
    QString refused_;
    bool typedSinceFocus_ = false;
};

// Character rules of the text boxes.
bool DigitOrPoint(char16_t c);
bool DigitOnly(char16_t c);
// Any printable character but "\" and "~".
bool NameCharacter(char16_t c);

// Makes Enter in every field and button of the dialog move the focus on and
// Ctrl+Enter press its OK button (CommandOK); call once all controls exist.
void MoveFocusOnEnter(QDialog* dialog);

}  // namespace tevra
