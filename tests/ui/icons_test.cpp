// The pictures are drawn at the size the scale asks for, so they stay sharp
// at 150 % and 200 % instead of being blown up from a small bitmap.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include "ui/main/toolbar_icons.h"

namespace tevra::testing {
namespace {

struct ScaleCase {
    qreal scale;
    int pixels;  // device pixels of a 64-pixel icon
};

constexpr ScaleCase kScales[] = {{1.0, 64}, {1.5, 96}, {2.0, 128}};

// The point (x, y) of the program's 256-unit picture in `image`.
QColor At(const QImage& image, qreal x, qreal y) {
    return image.pixelColor(int(x / 256 * image.width()), int(y / 256 * image.height()));
}

TEST(ProgramIcon, IsTheDesktopPictureAtEveryScale) {
    const QIcon icon = MakeProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const auto& c : kScales) {
        const QImage image = icon.pixmap(QSize(64, 64), c.scale).toImage();
        EXPECT_EQ(image.width(), c.pixels) << c.scale;
        EXPECT_EQ(image.height(), c.pixels) << c.scale;
        // The radio's light green display, its orange side key, clear
        // background beside the antenna.
        const QColor display = At(image, 150, 105);
        EXPECT_GT(display.green(), display.red() + 40) << c.scale;
        EXPECT_GT(display.green(), display.blue() + 40) << c.scale;
        const QColor key = At(image, 56, 132);
        EXPECT_GT(key.red(), key.blue() + 100) << c.scale;
        EXPECT_EQ(At(image, 20, 20).alpha(), 0) << c.scale;
    }
}

// A drawn toolbar picture at 200 % is drawn anew on its device pixels, not
// the 100 % one scaled up.
TEST(ToolbarIcons, DrawnOnesAreDrawnAtTheScaleAsked) {
    const QIcon icon = MakeToolIcon(ToolIcon::Cut, QApplication::style());
    for (const auto& c : kScales) {
        const QPixmap pm = icon.pixmap(QSize(64, 64), c.scale);
        EXPECT_EQ(pm.width(), c.pixels) << c.scale;
        EXPECT_EQ(pm.height(), c.pixels) << c.scale;
        EXPECT_EQ(pm.devicePixelRatio(), c.scale);
    }
    const QImage small = icon.pixmap(QSize(32, 32), 1.0).toImage();
    const QImage large = icon.pixmap(QSize(32, 32), 2.0).toImage();
    ASSERT_EQ(large.width(), 64);
    EXPECT_NE(large, small.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace
}  // namespace tevra::testing
