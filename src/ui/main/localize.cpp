/*
 * Turns numbered texts on a window into the current language's texts. A caption, tooltip or
 * accessible name that holds a positive whole number is replaced by OtherText for that number, and
 * the number is kept in a dynamic property, so a later pass after a language change still finds it
 * once the visible text has become words. LocalizeWindow does the title, the font and the menus,
 * then each descendant through LocalizeControl, which sends tab widgets and toolbars to their own
 * passes. The other public functions fill the standard buttons by object name and pick drop-down
 * entries, falling back to the first one.
 */
#include "ui/main/localize.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <optional>

#include "core/app/messages.h"
#include "core/app/text_numbers.h"
#include "ui/main/accessibility.h"
#include "ui/main/qt_texts.h"

namespace tevra {
namespace {

// A positive text number, or nothing when the text is not one.
std::optional<int> TextNumber(const QString& text) {
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    // Text that is not a whole number, or is zero or negative, is not a text number, so a caption
    // that is already words is left as it is; surrounding spaces are allowed, as in " 12 ".
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

std::optional<int> TagOf(const QObject* o) {
    return TextNumber(o->property(kTagProperty).toString());
}

// A positive point size; sizes such as 10.5 are common for Chinese fonts.
std::optional<double> FontSize(const QString& text) {
    bool ok = false;
    double size = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(size) || size <= 0) return std::nullopt;
    return size;
}

void ApplyFont(QWidget* window, const Workspace& ws) {
    QString name = OtherText(ws, text::other::kFontName);
    auto size = FontSize(OtherText(ws, text::other::kFontSize));
    // With neither a name nor a valid size, the window's font is left alone.
    if (name.isEmpty() && !size) return;
    QFont font = window->font();
    if (!name.isEmpty()) font.setFamily(name);
    if (size) font.setPointSizeF(*size);
    window->setFont(font);
    // Each descendant is also given the font directly, so one that had its own font set changes
    // too.
    for (auto* w : window->findChildren<QWidget*>()) w->setFont(font);
}

// The text's number is kept beside it, so a later language change finds it.
void LocalizeProperty(QObject* o, const char* property, const char* tagProperty,
                      const Workspace& ws) {
    // The kept number comes first: on the first pass toolTip "57" becomes words and tipTag "57" is
    // stored, and on a later pass tipTag gives 57 again.
    auto n = TextNumber(o->property(tagProperty).toString());
    if (!n) n = TextNumber(o->property(property).toString());
    if (!n) return;
    o->setProperty(tagProperty, QString::number(*n));
    o->setProperty(property, OtherText(ws, *n));
}

void LocalizeTooltip(QObject* o, const Workspace& ws) {
    LocalizeProperty(o, "toolTip", kTipTagProperty, ws);
}

void LocalizeAction(QAction* a, const Workspace& ws) {
    if (a->isSeparator()) return;
    // The tag is read before the text for the same reason: after the first pass the text is words
    // and only the tag still holds the number.
    if (auto tag = TagOf(a)) {
        a->setText(OtherText(ws, *tag));
    } else if (auto n = TextNumber(a->text())) {
        a->setProperty(kTagProperty, QString::number(*n));
        a->setText(OtherText(ws, *n));
    }
}

void LocalizeMenus(QWidget* window, const Workspace& ws) {
    for (auto* menu : window->findChildren<QMenu*>()) {
        LocalizeAction(menu->menuAction(), ws);
        for (auto* a : menu->actions()) LocalizeAction(a, ws);
    }
}

void LocalizeTabs(QTabWidget* tabs, const Workspace& ws) {
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab's number lives in its tab data, which is never overwritten here, so each pass
        // finds it again.
        if (auto n = TextNumber(tabs->tabBar()->tabData(i).toString()))
            tabs->setTabText(i, OtherText(ws, *n));
        if (auto n = TextNumber(tabs->tabToolTip(i))) tabs->setTabToolTip(i, OtherText(ws, *n));
    }
}

void LocalizeToolBar(QToolBar* bar, const Workspace& ws) {
    for (auto* a : bar->actions()) {
        LocalizeTooltip(a, ws);
        // A toolbar button's tooltip starts as its menu item's number, so after localising it
        // carries the menu text and must lose the accelerator.
        a->setToolTip(WithoutAccelerator(a->toolTip()));
    }
}

void SetCaption(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else
        w->setWindowTitle(text);
}

void LocalizeControl(QWidget* w, const Workspace& ws) {
    // Accessible names marked as derived are not localised here.
    if (!w->property(kDerivedNameProperty).toBool())
        LocalizeProperty(w, "accessibleName", kNameTagProperty, ws);
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return LocalizeTabs(tabs, ws);
    if (auto* bar = qobject_cast<QToolBar*>(w)) return LocalizeToolBar(bar, ws);
    // Menus were done by LocalizeMenus, and widgets inside a toolbar are left to the toolbar's own
    // pass, so neither gets a caption or tooltip here.
    if (qobject_cast<QMenu*>(w) || qobject_cast<QToolBar*>(w->parentWidget())) return;
    if (auto tag = TagOf(w)) SetCaption(w, OtherText(ws, *tag));
    // Labels keep their tooltip as it is.
    if (!qobject_cast<QLabel*>(w)) LocalizeTooltip(w, ws);
}

void SetButtonText(QWidget* window, const char* name, const QString& text) {
    if (auto* b = window->findChild<QAbstractButton*>(name)) b->setText(text);
}

}  // namespace

// The buttons share their menu items' texts, but a tooltip shows no
// accelerator: "&New", "新建(&N)" and "&Open..." become "New", "新建", "Open".
QString WithoutAccelerator(const QString& text) {
    static const QRegularExpression chineseForm(R"(\(&[^&]\))");
    static const QRegularExpression marker("&(.)");
    static const QRegularExpression ellipsis(R"((\.\.\.|…)$)");
    QString plain = text;
    // The bracketed form goes first; otherwise the marker step would turn "(&N)" into "(N)" and
    // leave it.
    plain.remove(chineseForm);
    // Each "&" takes the next character with it, so "&&" becomes one "&" and "&Open" becomes
    // "Open".
    plain.replace(marker, "\\1");
    // Only a trailing "..." or "…" goes, so "Open..." becomes "Open".
    plain.remove(ellipsis);
    return plain.trimmed();
}

void LocalizeWindow(QWidget* window, const Workspace& ws) {
    if (auto tag = TagOf(window)) window->setWindowTitle(OtherText(ws, *tag));
    ApplyFont(window, ws);
    LocalizeMenus(window, ws);
    // findChildren is recursive, so controls nested inside other controls are visited too.
    for (auto* w : window->findChildren<QWidget*>()) LocalizeControl(w, ws);
}

void SetOkCancelCaptions(QWidget* window, const Workspace& ws) {
    // A window without such a button is passed over.
    SetButtonText(window, "CommandOK", OtherText(ws, text::other::kOk));
    SetButtonText(window, "CommandCancel", OtherText(ws, text::other::kCancel));
}

void SetCloseHelpCaptions(QWidget* window, const Workspace& ws) {
    int lang = ws.state.LanguageIndex;
    // These captions come from CommonButtonCaption by language index, not from the language file.
    SetButtonText(window, "CommandClose", ToQ(CommonButtonCaption(CommonButton::Close, lang)));
    SetButtonText(window, "CommandHelp", ToQ(CommonButtonCaption(CommonButton::Help, lang)));
}

QString ComboItemByText(const QComboBox* list, const QString& text) {
    if (list->count() == 0) return {};
    int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText gives -1 when nothing matches, which falls back to entry 0: text "B" in A, B, C
    // gives "B", while text "D" gives "A".
    return list->itemText(i < 0 ? 0 : i);
}

QString ComboItemByIndex(const QComboBox* list, int i) {
    if (list->count() == 0) return {};
    // An i of -1, or of count or more, gives entry 0.
    return list->itemText(i >= 0 && i < list->count() ? i : 0);
}

}  // namespace tevra
