/*
 * Prepares each of the program's windows when it is shown. A dialog too large for its screen is
 * wrapped in a scroll area, Tab is made to follow the layout, and every focusable control gets a
 * spoken name. A global event filter catches the Show events. One set of layout walkers builds the
 * focus order, and another pairs each label with the fields that follow it. NameControls picks
 * each name from the control's own caption, its label, its tooltip, its group or tab, or the
 * window title. Widget properties mark names and descriptions that were derived here, so a later
 * pass can replace them.
 */
#include "ui/main/accessibility.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "ui/main/localize.h"

namespace tevra {
namespace {

constexpr const char* kGivenName = kDerivedNameProperty;
constexpr const char* kGivenDescription = "a11yGivenDescription";
constexpr const char* kTabsOrdered = "a11yTabsOrdered";

// Room the window frame and the panels take from the available screen.
constexpr int kFrameAllowance = 48;

// Qt::StrongFocus and Qt::TabFocus include this bit. ClickFocus or NoFocus alone do not, so such
// controls are left out of the tab order and of naming.
bool TakesFocus(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

// A toolbar's buttons take no focus, yet a screen reader reviewing the
// window reads them: they are named like the controls the focus reaches.
bool NeedsName(const QWidget* w) {
    return TakesFocus(w) ||
           (qobject_cast<const QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget()));
}

// The control Qt built `w` into (the text box of an editable list or a
// spin box); `w` shares its name.
QWidget* OwnerControl(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return p;
    return nullptr;
}

// The focusable controls a layout item holds, in layout order.
void CollectItem(QLayoutItem* item, std::vector<QWidget*>& out);

// Windows are skipped: a separate dialog has its own order. A tab widget gives its tab bar first,
// then the controls of every page in page order. A scroll area gives its contents, and a splitter
// gives its panes. Any other widget adds itself if it takes focus, then the controls of its
// layout.
void CollectWidget(QWidget* w, std::vector<QWidget*>& out) {
    if (w->isWindow()) return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        out.push_back(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i) CollectWidget(tabs->widget(i), out);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget())
        return CollectWidget(scroll->widget(), out);
    if (auto* panes = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < panes->count(); ++i) CollectWidget(panes->widget(i), out);
        return;
    }
    if (TakesFocus(w)) out.push_back(w);
    if (w->layout()) CollectItem(w->layout(), out);
}

// A grid column of captions: a label in it has a field, not another label,
// to its right.
std::set<int> CaptionColumns(QGridLayout* grid) {
    // Take a grid with a label in column 0, a field in 1, a label in 2 and a field in 3. Columns 0
    // and 2 are caption columns. Two labels side by side are column headings, not captions.
    std::set<int> columns;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(i, &row, &col, &rows, &cols);
        if (!qobject_cast<QLabel*>(grid->itemAt(i)->widget())) continue;
        auto* right = grid->itemAtPosition(row, col + cols);
        if (right && !qobject_cast<QLabel*>(right->widget())) columns.insert(col);
    }
    return columns;
}

void CollectGrid(QGridLayout* grid, std::vector<QWidget*>& out) {
    const auto captions = CaptionColumns(grid);
    // This counts the caption columns at or left of `col`. With captions {0, 2}, columns 0 and 1
    // are section 1 and columns 2 and 3 are section 2. Sorting by section, row and column reads
    // the first label column top to bottom, then the second. A grid with no captions has
    // everything in section 0, so it is read row by row.
    auto section = [&captions](int col) {
        return static_cast<int>(
            std::count_if(captions.begin(), captions.end(), [col](int c) { return c <= col; }));
    };
    std::vector<std::tuple<int, int, int, int>> order;  // section, row, column, index
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(i, &row, &col, &rows, &cols);
        order.emplace_back(section(col), row, col, i);
    }
    std::sort(order.begin(), order.end());
    for (const auto& entry : order) CollectItem(grid->itemAt(std::get<3>(entry)), out);
}

// A form is read row by row: label, field, then any item spanning both.
void CollectItem(QLayoutItem* item, std::vector<QWidget*>& out) {
    if (auto* w = item->widget()) return CollectWidget(w, out);
    auto* layout = item->layout();
    if (!layout) return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) return CollectGrid(grid, out);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            for (auto role :
                 {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                if (auto* it = form->itemAt(row, role)) CollectItem(it, out);
        return;
    }
    for (int i = 0; i < layout->count(); ++i) CollectItem(layout->itemAt(i), out);
}

std::vector<QWidget*> FocusableIn(QLayoutItem* item) {
    std::vector<QWidget*> found;
    CollectItem(item, found);
    // Labels drop out even when they take focus, for example when their text can be selected; they
    // are captions, not fields.
    std::erase_if(found, [](QWidget* w) { return qobject_cast<QLabel*>(w) != nullptr; });
    return found;
}

// Caption and the fields it stands before, as the layouts place them: the
// item to a label's right in a grid or a row, a form's field.
struct Captioned {
    QLabel* label;
    std::vector<QWidget*> fields;
};

void FindCaptions(QLayout* layout, std::vector<Captioned>& out);

// This only looks inside containers: each tab page's layout, a scroll area's contents, or a
// widget's layout.
void FindCaptionsIn(QLayoutItem* item, std::vector<Captioned>& out) {
    if (auto* w = item->widget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (auto* page = tabs->widget(i); page->layout()) FindCaptions(page->layout(), out);
        } else if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
            if (scroll->widget()->layout()) FindCaptions(scroll->widget()->layout(), out);
        } else if (w->layout()) {
            FindCaptions(w->layout(), out);
        }
        return;
    }
    if (item->layout()) FindCaptions(item->layout(), out);
}

// In a grid, a label captions the items whose rows cover its row and which start right of its last
// column. They are taken from left to right up to the next label. With a label in column 0, lists
// in 1 and 2 and a label in 3, the label captions both lists. Items other than labels are also
// searched for nested captions.
void FindCaptions(QLayout* layout, std::vector<Captioned>& out) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
            if (!label) {
                FindCaptionsIn(grid->itemAt(i), out);
                continue;
            }
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(i, &row, &col, &rows, &cols);
            // Every field up to the next label of the row belongs to this one.
            std::vector<std::pair<int, int>> right;  // column, index
            for (int j = 0; j < grid->count(); ++j) {
                int r = 0, cc = 0, rs = 0, cs = 0;
                grid->getItemPosition(j, &r, &cc, &rs, &cs);
                if (r <= row && row < r + rs && cc >= col + cols) right.emplace_back(cc, j);
            }
            std::sort(right.begin(), right.end());
            Captioned c{label, {}};
            for (const auto& [cc, j] : right) {
                if (qobject_cast<QLabel*>(grid->itemAt(j)->widget())) break;
                for (auto* f : FocusableIn(grid->itemAt(j))) c.fields.push_back(f);
            }
            out.push_back(std::move(c));
        }
        return;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* label = form->itemAt(row, QFormLayout::LabelRole);
            auto* field = form->itemAt(row, QFormLayout::FieldRole);
            // A form's label counts only if it is a QLabel. The field is still searched, because
            // it may hold a layout with captions of its own.
            if (label && field && qobject_cast<QLabel*>(label->widget()))
                out.push_back({qobject_cast<QLabel*>(label->widget()), FocusableIn(field)});
            if (field) FindCaptionsIn(field, out);
        }
        return;
    }
    // In a row or column a label captions what follows it up to the next label.
    for (int i = 0; i < layout->count(); ++i) {
        auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
        if (!label) {
            FindCaptionsIn(layout->itemAt(i), out);
            continue;
        }
        Captioned c{label, {}};
        for (int j = i + 1;
             j < layout->count() && !qobject_cast<QLabel*>(layout->itemAt(j)->widget()); ++j)
            for (auto* f : FocusableIn(layout->itemAt(j))) c.fields.push_back(f);
        out.push_back(std::move(c));
    }
}

// The title of the group box or tab page a control stands in.
QString EnclosingCaption(QWidget* w) {
    // The nearest titled group box or tab page wins. A tab page's parent is the tab widget's inner
    // stack, so the tab widget is two levels above the page.
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* group = qobject_cast<QGroupBox*>(p); group && !group->title().isEmpty())
            return group->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(
                p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int page = tabs->indexOf(p);
            if (page >= 0) return tabs->tabText(page);
        }
    }
    return {};
}

QString OwnCaption(QWidget* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    // A tab bar or tab widget speaks the title of its current tab.
    if (auto* bar = qobject_cast<QTabBar*>(w)) return bar->tabText(bar->currentIndex());
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs->tabText(tabs->currentIndex());
    return {};
}

// The developer's own name stays; a name given here is given again.
bool MayName(QWidget* w) {
    // The property tells a name derived here apart from one the developer set, which is never
    // overwritten.
    return w->accessibleName().isEmpty() || w->property(kGivenName).toBool();
}

void GiveName(QWidget* w, const QString& name) {
    if (!MayName(w) || name.isEmpty()) return;
    w->setAccessibleName(name);
    w->setProperty(kGivenName, true);
}

// The tooltip becomes the description unless the developer gave one. It is also skipped when it
// only repeats the name, which would be read out twice.
void GiveDescription(QWidget* w) {
    if (!w->accessibleDescription().isEmpty() && !w->property(kGivenDescription).toBool()) return;
    const QString tip = SpokenCaption(w->toolTip());
    if (tip.isEmpty() || tip == w->accessibleName()) return;
    w->setAccessibleDescription(tip);
    w->setProperty(kGivenDescription, true);
}

QRect AvailableFor(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the rect is empty, and ScrollWhenTooLarge then does nothing.
    return screen ? screen->availableGeometry() : QRect();
}

// The layout, `layout` or one inside it, that holds `w` itself.
QLayout* HolderOf(QLayout* layout, QWidget* w) {
    if (layout->indexOf(w) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* inner = layout->itemAt(i)->layout())
            if (auto* holder = HolderOf(inner, w)) return holder;
    return nullptr;
}

// Content larger than the screen goes into a scroll area; the dialog's own
// button box stays below it, where OK and Cancel can be reached.
void ScrollWhenTooLarge(QDialog* dialog) {
    // The named scroll area shows the dialog was already wrapped at an earlier Show. A 1280x720
    // available area leaves 1232x672, so a dialog hinting 900x800 is wrapped. The button box is
    // kept out of the scroll area only if there is exactly one and it sits in the content layout;
    // otherwise it scrolls with the rest.
    QLayout* content = dialog->layout();
    const QRect screen = AvailableFor(dialog);
    if (!content || screen.isEmpty() || dialog->findChild<QScrollArea*>("a11yScroll")) return;
    const QSize room(screen.width() - kFrameAllowance, screen.height() - kFrameAllowance);
    const QSize need = dialog->sizeHint();
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    auto boxes = dialog->findChildren<QDialogButtonBox*>();
    QDialogButtonBox* buttons = boxes.size() == 1 ? boxes.front() : nullptr;
    if (QLayout* holder = buttons ? HolderOf(content, buttons) : nullptr)
        holder->removeWidget(buttons);
    else
        buttons = nullptr;
    auto* inner = new QWidget;
    inner->setLayout(content);  // takes the layout and its controls from the dialog
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName("a11yScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(inner);
    // Tab scrolls the field it reaches into view.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (now && scroll->widget()->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
    });
    auto* outer = new QVBoxLayout(dialog);
    outer->addWidget(scroll, 1);
    if (buttons) outer->addWidget(buttons);
    // A scroll bar's width or height is added to each side, so showing one does not hide content.
    // The size limits are lifted so that a fixed-size dialog can still be resized to fit the
    // screen.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize wanted = need + QSize(bar + 4, bar + 4);
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->resize(std::min(wanted.width(), room.width()),
                   std::min(wanted.height(), room.height()));
}

// Only Show events of top-level dialogs and main windows are handled, and it always returns false
// so the window still gets the event. Tab order is set once per window, while naming runs on every
// show.
class WindowPreparer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow()) return false;
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog && !qobject_cast<QMainWindow*>(w)) return false;
        // Qt's own dialogs (messages, files, printing) keep their layout and order.
        const bool ours = QByteArray(w->metaObject()->className()).startsWith("tevra::");
        if (ours && dialog) ScrollWhenTooLarge(dialog);
        if (ours && !w->property(kTabsOrdered).toBool()) {
            OrderTabsByLayout(w);
            w->setProperty(kTabsOrdered, true);
        }
        NameControls(w);
        return false;
    }
};

}  // namespace

QString SpokenCaption(const QString& text) {
    // The colon may be ASCII or full width, with spaces after it. "Tone\r\nA: " with no
    // accelerator mark becomes "Tone A". The CRLF is replaced before the bare LF so that it yields
    // one space, not two.
    static const QRegularExpression colon(R"([:：]\s*$)");
    QString plain = text;
    plain.replace("\r\n", " ").replace('\n', ' ');
    plain = WithoutAccelerator(plain);
    plain.remove(colon);
    return plain.trimmed();
}

// "&&Save &As" gives 'A': the doubled mark is skipped. A '&' at the very end has no letter after
// it and is ignored.
QChar AcceleratorOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toUpper();
        ++i;  // "&&" is a plain "&"
    }
    return {};
}

// emplace keeps the first entry, so a layout caption wins over a buddy found later. Several fields
// after one label are numbered, as in "Tone", "Tone 2" and "Tone 3". Controls of child windows are
// skipped. The text box inside an editable list or spin box is named last, after its owner got a
// name.
void NameControls(QWidget* window) {
    std::vector<Captioned> captions;
    if (auto* top = window->layout()) FindCaptions(top, captions);
    if (auto* main = qobject_cast<QMainWindow*>(window);
        main && main->centralWidget() && main->centralWidget()->layout())
        FindCaptions(main->centralWidget()->layout(), captions);
    std::map<QWidget*, QString> byLabel;
    for (auto& c : captions) {
        std::erase_if(c.fields, [](QWidget* f) { return !TakesFocus(f); });
        if (c.fields.empty()) continue;
        if (!c.label->buddy()) c.label->setBuddy(c.fields.front());
        const QString caption = SpokenCaption(c.label->text());
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            byLabel.emplace(c.fields[i], i == 0 ? caption : caption + " " + QString::number(i + 1));
    }
    // Buddies set by the dialogs themselves.
    for (auto* label : window->findChildren<QLabel*>())
        if (label->buddy()) byLabel.emplace(label->buddy(), SpokenCaption(label->text()));
    std::vector<QWidget*> parts;
    for (auto* w : window->findChildren<QWidget*>()) {
        if (!NeedsName(w) || w->window() != window) continue;
        if (OwnerControl(w)) {
            parts.push_back(w);
            continue;
        }
        QString name = SpokenCaption(OwnCaption(w));
        if (name.isEmpty())
            if (auto it = byLabel.find(w); it != byLabel.end()) name = it->second;
        if (name.isEmpty()) name = SpokenCaption(w->toolTip());
        if (name.isEmpty()) name = SpokenCaption(EnclosingCaption(w));
        // A lone grid or text area is what its window is about.
        if (name.isEmpty()) name = SpokenCaption(window->windowTitle());
        GiveName(w, name);
        GiveDescription(w);
    }
    for (auto* w : parts) GiveName(w, OwnerControl(w)->accessibleName());
}

// In a main window only the central widget is ordered, so toolbars stay out of the chain. Each
// control is linked to the one after it.
void OrderTabsByLayout(QWidget* window) {
    std::vector<QWidget*> order;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (main->centralWidget()) CollectWidget(main->centralWidget(), order);
    } else if (window->layout()) {
        CollectItem(window->layout(), order);
    }
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The size is bounded first, so the clamp's lower limit never exceeds its upper one.
// QRect::right() is left + width - 1, hence the +1. On a 1920x1080 screen at the origin, a 400x300
// window at x 1800 moves to x 1520.
QRect ClampToScreen(const QRect& window, const QRect& screen) {
    if (screen.isEmpty()) return window;
    QRect r(window.topLeft(), window.size().boundedTo(screen.size()));
    r.moveLeft(std::clamp(r.left(), screen.left(), screen.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), screen.top(), screen.bottom() + 1 - r.height()));
    return r;
}

void PrepareWindowsWhenShown() {
    // The static pointer makes later calls return early. The filter belongs to qApp, and nothing
    // happens before the application exists.
    static WindowPreparer* preparer = nullptr;
    if (preparer || !qApp) return;
    preparer = new WindowPreparer(qApp);
    qApp->installEventFilter(preparer);
}

}  // namespace tevra
