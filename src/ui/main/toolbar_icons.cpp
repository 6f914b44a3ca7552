/*
 * Supplies toolbar icons: the style's standard icons for file and radio commands, and drawn
 * pictures for the clipboard and undo keys. Each drawing is a short function on a 32-unit grid.
 * DrawnIcon wraps that function in a QIconEngine that scales the grid to whatever rectangle Qt
 * asks for and sets the line pen in the current ink. pixmap renders through paint and has the
 * style grey out the disabled form. The program icon renders an SVG resource through the same
 * engine.
 */
#include "ui/main/toolbar_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace tevra {
namespace {

// Drawings use this 32 by 32 grid, which paint scales to any size.
constexpr int kSize = 32;  // the drawings' own grid, scaled to any size
const QColor kPaper(250, 250, 245);
const QColor kPaperInk(40, 60, 110);

// Dark blue lines on a light toolbar, light blue ones on a dark toolbar.
QColor Ink() {
    // A window colour with lightness below 128 on the 0 to 255 scale counts as dark. Ink is read
    // at every paint, so icons follow a palette change the next time they are painted.
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark ? QColor(150, 185, 240) : kPaperInk;
}

// Drawn at the size asked for, so the pictures stay sharp at every scale.
class DrawnIcon : public QIconEngine {
public:
    using Draw = void (*)(QPainter&);
    explicit DrawnIcon(Draw draw) : draw_(draw) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // save and restore leave the caller's transform, pen and brush as they were, whatever the
        // drawing function changes.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Translating and then scaling maps grid point (x, y) to the rect's corner plus (x·w/32,
        // y·h/32). In a 24-pixel icon, the grid's (16, 16) lands 12 pixels right and down from the
        // corner.
        painter->scale(rect.width() / qreal(kSize), rect.height() / qreal(kSize));
        // Drawing functions that set no pen of their own draw with this 2-unit pen in the current
        // ink.
        painter->setPen(QPen(Ink(), 2));
        draw_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // The pixmap starts transparent, so only the drawing is opaque.
        pm.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is returned or handed to the
            // style.
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        // Only Disabled mode is altered, through the style's generatedIconPixmap. Every other mode
        // returns the drawing unchanged.
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    // The engine's only state is the function pointer, so the clone draws the same picture.
    QIconEngine* clone() const override { return new DrawnIcon(draw_); }

private:
    Draw draw_;
};

QIcon Drawn(DrawnIcon::Draw draw) {
    return QIcon(new DrawnIcon(draw));
}

void Sheet(QPainter& p, QRectF r) {
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 2, 2);
    // The sheet is paper in every palette: its lines keep the paper's ink.
    p.setPen(QPen(kPaperInk.lighter(150), 1.5));
    // Ruled lines run every 5 units, from 6 below the top until 3 above the bottom, inset 4 at
    // each side. A sheet with top 3 and height 20 gets lines at 9, 14 and 19.
    for (qreal y = r.top() + 6; y < r.bottom() - 3; y += 5)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    // The ink pen is restored so that lines drawn after a sheet use the toolbar's ink again; the
    // brush stays paper.
    p.setPen(QPen(Ink(), 2));
}

void DrawCopy(QPainter& p) {
    Sheet(p, QRectF(4, 3, 16, 20));
    // The second sheet is drawn last, so it lies over the first.
    Sheet(p, QRectF(12, 9, 16, 20));
}

void DrawCut(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
    p.drawLine(QPointF(12.5, 20), QPointF(22, 3));
    p.drawLine(QPointF(19.5, 20), QPointF(10, 3));
}

void DrawPaste(QPainter& p) {
    p.setBrush(QColor(205, 170, 110));
    p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(10, 2, 8, 6));
    Sheet(p, QRectF(13, 12, 15, 18));
}

void DrawDelete(QPainter& p) {
    Sheet(p, QRectF(5, 3, 16, 22));
    p.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(28, 28));
    p.drawLine(QPointF(28, 16), QPointF(16, 28));
}

// A curved arrow turning back (undo) or forward (redo).
void DrawTurn(QPainter& p, bool back) {
    // For redo the undo drawing is mirrored about the grid's vertical centre, so x becomes 32 − x.
    // paint restores the transform afterwards.
    if (!back) {
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink(), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(8, 13);
    arc.cubicTo(16, 5, 30, 10, 26, 24);
    p.drawPath(arc);
    p.setBrush(Ink());
    p.setPen(Qt::NoPen);
    // A filled triangle at the curve's start is the arrowhead.
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(13, 7), QPointF(5, 17)}));
}

// The program's picture, the one the desktop shows for it.
void DrawProgram(QPainter& p) {
    // The renderer loads the resource once, on the first paint, and is reused after that.
    static QSvgRenderer picture(QStringLiteral(":/tevra/io.github.tevra.Tevra.svg"));
    picture.render(&p, QRectF(0, 0, kSize, kSize));
}

void DrawUndo(QPainter& p) {
    DrawTurn(p, true);
}
void DrawRedo(QPainter& p) {
    DrawTurn(p, false);
}

}  // namespace

QIcon MakeToolIcon(ToolIcon kind, const QStyle* style) {
    switch (kind) {
        case ToolIcon::New:
            return style->standardIcon(QStyle::SP_FileIcon);
        case ToolIcon::Open:
            return style->standardIcon(QStyle::SP_DialogOpenButton);
        case ToolIcon::Save:
            return style->standardIcon(QStyle::SP_DialogSaveButton);
        case ToolIcon::Read:
            return style->standardIcon(QStyle::SP_ArrowDown);
        case ToolIcon::Port:
            return style->standardIcon(QStyle::SP_ComputerIcon);
        case ToolIcon::Write:
            return style->standardIcon(QStyle::SP_ArrowUp);
        case ToolIcon::About:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case ToolIcon::Undo:
            return Drawn(DrawUndo);
        case ToolIcon::Redo:
            return Drawn(DrawRedo);
        case ToolIcon::Cut:
            return Drawn(DrawCut);
        case ToolIcon::Copy:
            return Drawn(DrawCopy);
        case ToolIcon::Paste:
            return Drawn(DrawPaste);
        case ToolIcon::Delete:
            return Drawn(DrawDelete);
    }
    // Only a value outside the enum reaches this line, and it gets a null icon.
    return {};
}

QIcon MakeProgramIcon() {
    return Drawn(DrawProgram);
}

}  // namespace tevra
