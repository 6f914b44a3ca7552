#include "ui/main/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace tevra {
namespace {

constexpr int kSize = 32;
const QColor kInk(40, 60, 110);
const QColor kPaper(250, 250, 245);

QIcon Drawn(void (*draw)(QPainter&)) {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    draw(p);
    return QIcon(pm);
}

void Sheet(QPainter& p, QRectF r) {
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(kInk.lighter(150), 1.5));
    for (qreal y = r.top() + 6; y < r.bottom() - 3; y += 5)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    p.setPen(QPen(kInk, 2));
}

void DrawCopy(QPainter& p) {
    Sheet(p, QRectF(4, 3, 16, 20));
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
    if (!back) {
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(8, 13);
    arc.cubicTo(16, 5, 30, 10, 26, 24);
    p.drawPath(arc);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(13, 7), QPointF(5, 17)}));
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
    return {};
}

}  // namespace tevra
