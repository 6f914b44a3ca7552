// Under a dark palette no window forces a light background or a dark ink
// of its own: the channel list's colours, style sheets and widget palettes.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPalette>
#include <QTableWidget>

#include "every_window.h"
#include "ui/main/channel_list.h"

namespace tevra::testing {
namespace {

QPalette DarkPalette() {
    // Dark roles for backgrounds and light roles for ink. Roles not set keep the defaults of a
    // plain QPalette.
    QPalette p;
    // clang-format off
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window,        QColor(45, 45, 48)},
        {QPalette::WindowText,    QColor(230, 230, 230)},
        {QPalette::Base,          QColor(30, 30, 32)},
        {QPalette::AlternateBase, QColor(50, 50, 55)},
        {QPalette::Text,          QColor(230, 230, 230)},
        {QPalette::Button,        QColor(55, 55, 60)},
        {QPalette::ButtonText,    QColor(230, 230, 230)},
        {QPalette::Link,          QColor(120, 170, 255)},
        {QPalette::Highlight,     QColor(60, 110, 190)},
        {QPalette::HighlightedText, QColor(255, 255, 255)},
    };
    // clang-format on
    for (const auto& [role, colour] : roles) p.setColor(role, colour);
    return p;
}

// The application palette for one test; the others keep the light one.
class DarkPaletteScope {
public:
    // Swaps in the dark palette for the life of the object and restores the saved one on
    // destruction, so the other tests keep the light palette.
    DarkPaletteScope() : saved_(QApplication::palette()) {
        QApplication::setPalette(DarkPalette());
    }
    ~DarkPaletteScope() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

bool Light(const QColor& c) {
    // Qt lightness runs from 0 to 255. (45, 45, 48) falls below 128 and counts as dark, while
    // (230, 230, 230) counts as light.
    return c.lightness() >= 128;
}

// "window: widget: what" for each light background or dark ink found.
QStringList LightColours(QWidget* window) {
    // Each fault reads "window: widget: what", as the comment above says, so a failing run names
    // every offender at once.
    QStringList faults;
    auto fault = [&](const QWidget* w, const QString& what) {
        faults << QString("%1: %2: %3").arg(window->objectName(), w->objectName(), what);
    };
    auto widgets = window->findChildren<QWidget*>();
    // findChildren returns only descendants, so the window itself is added to be checked as well.
    widgets << window;
    for (auto* w : widgets) {
        const auto& p = w->palette();
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            if (Light(p.color(role))) fault(w, QString("light role %1").arg(role));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (!Light(p.color(role))) fault(w, QString("dark ink role %1").arg(role));
        const QString sheet = w->styleSheet().toLower();
        // Any fixed colour in a style sheet is flagged, dark ones and rgb() too, because it
        // overrides the palette.
        for (const char* fixed : {"white", "black", "#fff", "#000", "rgb("})
            if (sheet.contains(fixed)) fault(w, "style sheet " + sheet);
        auto* table = qobject_cast<QTableWidget*>(w);
        if (!table) continue;
        // Items with NoBrush follow the palette and are skipped. Only brushes set on items can
        // break the dark look.
        for (int r = 0; r < table->rowCount(); ++r) {
            if (auto* h = table->verticalHeaderItem(r);
                h && h->foreground().style() != Qt::NoBrush && !Light(h->foreground().color()))
                fault(w, QString("dark row label %1").arg(r));
            for (int c = 0; c < table->columnCount(); ++c)
                if (auto* it = table->item(r, c); it && it->background().style() != Qt::NoBrush &&
                                                  Light(it->background().color()))
                    fault(w, QString("light cell %1,%2").arg(r).arg(c));
        }
        for (int c = 0; c < table->columnCount(); ++c)
            if (auto* h = table->horizontalHeaderItem(c);
                h && h->foreground().style() != Qt::NoBrush && !Light(h->foreground().color()))
                fault(w, QString("dark header %1").arg(c));
    }
    return faults;
}

TEST(DarkPalette, NoWindowForcesALightColour) {
    DarkPaletteScope dark;
    UiRig rig({.features = {1, 1, 1}, .factory = true});
    // CheckEveryWindow runs LightColours over the windows it reaches from this rig. All faults are
    // joined into the failure message.
    const auto faults = CheckEveryWindow(rig, LightColours);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The list built under a light palette takes the dark one's colours when
// the desktop switches.
TEST(DarkPalette, TheChannelListFollowsAPaletteChange) {
    UiRig rig;
    rig.Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.Main()));
    auto* list = rig.Main().channelList();
    // Under the light palette grid row 2 carries its fixed tint.
    EXPECT_EQ(list->item(1, 0)->background().color(), QColor(250, 250, 240));
    DarkPaletteScope dark;
    // The palette change arrives as an event, so it is delivered before the colours are read.
    QCoreApplication::processEvents();
    // After the switch the tint is the dark AlternateBase, and both header inks take the Link
    // colour.
    EXPECT_EQ(list->item(1, 0)->background().color(), QColor(50, 50, 55));
    EXPECT_EQ(list->horizontalHeaderItem(0)->foreground().color(), QColor(120, 170, 255));
    EXPECT_EQ(list->verticalHeaderItem(0)->foreground().color(), QColor(120, 170, 255));
}

}  // namespace
}  // namespace tevra::testing
