#pragma once
// What every window does for keyboard users and screen readers: Tab follows
// the layout, every focusable control has a name in the window's language,
// and no window opens larger than the screen it is on.
#include <QChar>
#include <QRect>
#include <QString>

class QWidget;

namespace tevra {

// Set on a control whose accessible name NameControls derived, so that the
// next naming replaces it and localisation never takes it for a text number.
inline constexpr const char* kDerivedNameProperty = "derivedName";

// A caption as a screen reader says it: no accelerator mark, no trailing
// "..." or colon, line breaks as spaces.
QString SpokenCaption(const QString& text);
// The letter marked with "&" in a caption, upper case; a null QChar when none.
QChar AcceleratorOf(const QString& text);

// Names every visible focusable control and toolbar button of `window` that
// has no name of its own: from its own caption, the label standing before it
// in the layout (which becomes its buddy), or its tooltip; the tooltip also
// becomes the description. Names given here are given again on the next call, so a
// language change renames them.
void NameControls(QWidget* window);

// Tab goes through the controls in the order the layout shows them: a grid
// whose columns hold labels beside fields is read one label column after
// the other, top to bottom, everything else row by row.
void OrderTabsByLayout(QWidget* window);

// `window` moved and shrunk as needed to lie within `screen`.
QRect ClampToScreen(const QRect& window, const QRect& screen);

// From now on every window gets its tab order and names when it is shown,
// and a dialog larger than its screen scrolls. Safe to call more than once.
void PrepareWindowsWhenShown();

}  // namespace tevra
