#include "ui/dialogs/text_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "core/editors/channel_edit.h"

namespace tevra {
namespace {

bool IsClipboardKey(QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste);
}

// Held with Ctrl, Alt or Meta, a key belongs to the menus and shortcuts
// (Alt+O once typed "o" into a name); a box keeps only the clipboard keys it
// drops itself and the keys that move the cursor or select, which leave the
// text as it is.
bool LeftToShortcuts(QKeyEvent* event) {
    const auto held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier || IsClipboardKey(event) || event->matches(QKeySequence::SelectAll))
        return false;
    if (held != Qt::ControlModifier) return true;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return false;
        default:
            return true;
    }
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Turns Enter into Tab for the widget that has the focus; Ctrl+Enter is OK,
// so that OK is one key away from every field.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event)))
            return false;
        if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) {
            auto* ok = static_cast<QWidget*>(parent())->findChild<QPushButton*>("CommandOK");
            if (ok && ok->isVisible() && ok->isEnabled()) ok->click();
            return true;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(watched, &tab);
        return true;
    }
};

}  // namespace

bool DigitOrPoint(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}

bool DigitOnly(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool NameCharacter(char16_t c) {
    return c < 128 && NameBoxAccepts(static_cast<char>(c));
}

FilteredTextBox::FilteredTextBox(CharRule accepts, QWidget* parent)
    : QLineEdit(parent), accepts_(std::move(accepts)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    // Composed input would bring characters above 127.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Subclasses change typed characters in keyPressEvent; the keys that are not
// theirs never get there.
bool FilteredTextBox::event(QEvent* event) {
    const auto type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        LeftToShortcuts(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return type == QEvent::ShortcutOverride;
    }
    return QLineEdit::event(event);
}

void FilteredTextBox::keyPressEvent(QKeyEvent* event) {
    typedSinceFocus_ = true;
    if (IsClipboardKey(event)) return event->accept();
    const QString text = event->text();
    const char16_t c = text.isEmpty() ? 0 : text.front().unicode();
    // Control characters (backspace, delete ...) keep their editing role, as
    // do the cursor and selection keys held with Ctrl, whatever text they carry.
    const bool held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (c < 32 || c == 127 || held) return QLineEdit::keyPressEvent(event);
    event->accept();
    if (text.size() != 1 || c > 127 || !accepts_(c)) return TellRefused(text);
    if (!moveOn_) return QLineEdit::keyPressEvent(event);
    setText(text);
    focusNextChild();
}

void FilteredTextBox::TellRefused(const QString& text) {
    if (refusalHint_.isEmpty()) return;
    if (!refused_.contains(text)) refused_ += text;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), refusalHint_.arg(refused_), this);
}

void FilteredTextBox::focusInEvent(QFocusEvent* event) {
    refused_.clear();
    typedSinceFocus_ = false;
    QLineEdit::focusInEvent(event);
    // After a click has placed the cursor; the key that opened a cell editor
    // arrives before that and stays typed.
    QTimer::singleShot(0, this, [this] {
        if (!typedSinceFocus_) selectAll();
    });
}

// The middle button pastes the X11 selection.
void FilteredTextBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return event->accept();
    QLineEdit::mousePressEvent(event);
}

void FilteredTextBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return event->accept();
    QLineEdit::mouseReleaseEvent(event);
}

void MoveFocusOnEnter(QDialog* dialog) {
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* filter = new EnterMovesOn(dialog);
    for (auto* w : dialog->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(filter);
}

}  // namespace tevra
