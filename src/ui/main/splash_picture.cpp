/*
 * Paints the start-up picture into a fixed-size image. A diagonal blue gradient fills it, with
 * arcs of radio waves and a drawn handheld radio on the right. On the left are the title, a
 * subtitle and a "starting" line in the chosen language. The waves are drawn before the radio so
 * that the antenna covers their centre.
 */
#include "ui/main/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tevra {
namespace {

// Every coordinate below is a pixel of this 480 by 280 image.
constexpr int kWidth = 480;
constexpr int kHeight = 280;

void DrawRadio(QPainter& p) {
    QColor body(32, 36, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 76, 88));
    p.drawRoundedRect(QRectF(372, 40, 12, 60), 5, 5);  // antenna
    p.setBrush(body);
    p.drawRoundedRect(QRectF(346, 92, 84, 156), 14, 14);
    p.setBrush(QColor(150, 205, 170));
    p.drawRoundedRect(QRectF(358, 108, 60, 34), 4, 4);  // display
    p.setPen(QPen(QColor(30, 60, 40), 2));
    p.setFont(QFont("DejaVu Sans Mono", 11, QFont::Bold));
    p.drawText(QRectF(358, 108, 60, 34), Qt::AlignCenter, "145.500");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 86, 98));
    // The keypad has four rows of three keys, spaced 19 pixels across and 20 down. The last key
    // therefore starts at (400, 216).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRoundedRect(QRectF(362 + c * 19, 156 + r * 20, 14, 12), 3, 3);
}

void DrawWaves(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    // Three arcs centre on the antenna tip at (378, 46) with radii 18, 32 and 46. Their alpha
    // falls 150, 110, 70. Angles are in sixteenths of a degree, so each arc spans 50 degrees from
    // 20.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 150 - i * 40), 3, Qt::SolidLine, Qt::RoundCap));
        qreal r = 18 + i * 14;
        p.drawArc(QRectF(378 - r, 46 - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
    }
}

}  // namespace

QImage DrawSplashPicture(bool chinese) {
    // RGB32 has no alpha channel, and the gradient fill covers every pixel before anything else is
    // drawn.
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(18, 52, 102));
    sky.setColorAt(1, QColor(40, 110, 170));
    p.fillRect(img.rect(), sky);
    DrawWaves(p);
    DrawRadio(p);

    p.setPen(Qt::white);
    QFont title("Noto Sans", 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(32, 60, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, "Tevra 2M");
    QFont sub("Noto Sans CJK SC", 13);
    p.setFont(sub);
    p.setPen(QColor(210, 228, 245));
    // The subtitle uses a CJK face so that the Chinese words can be drawn.
    p.drawText(QRectF(34, 122, 300, 28), Qt::AlignLeft | Qt::AlignVCenter,
               chinese ? QString::fromUtf8("KZ-307 对讲机编程软件")
                       : QString("KZ-307 programming software"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(34, 160, 300, 160);
    p.setFont(QFont("Noto Sans CJK SC", 10));
    p.setPen(QColor(190, 210, 230));
    p.drawText(QRectF(34, 222, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               chinese ? QString::fromUtf8("正在启动…") : QString("Starting..."));
    return img;
}

}  // namespace tevra
