/*
 * Draws the program's emblem from QPainter paths laid out in a 32 by 32 space: a blue-gradient
 * shield and a golden key on top of it. PaintShieldKey maps that space onto any target rectangle
 * and restores the painter's state afterwards, so callers keep their own pen, brush and transform.
 */
#include "shieldkeyicon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

namespace {

constexpr qreal SIZE = 32.0;

QPainterPath Shield()
{
    QPainterPath path;
    path.moveTo(16.0, 1.5);
    path.cubicTo(20.5, 4.0, 25.0, 4.8, 29.0, 4.8);
    path.cubicTo(29.0, 17.0, 25.0, 25.5, 16.0, 30.5);
    path.cubicTo(7.0, 25.5, 3.0, 17.0, 3.0, 4.8);
    path.cubicTo(7.0, 4.8, 11.5, 4.0, 16.0, 1.5);
    path.closeSubpath();
    return path;
}

QPainterPath Key()
{
    QPainterPath path;
    // With OddEvenFill, the small circle inside the bow's circle counts as a hole rather than as
    // filled area.
    path.setFillRule(Qt::OddEvenFill);
    // Bow with its hole, then the shaft and two bits.
    path.addEllipse(QRectF(9.5, 7.0, 9.0, 9.0));
    path.addEllipse(QRectF(12.25, 9.75, 3.5, 3.5));
    QPainterPath shaft;
    shaft.addRect(QRectF(12.75, 15.0, 2.5, 11.0));
    shaft.addRect(QRectF(15.0, 20.0, 3.5, 2.0));
    shaft.addRect(QRectF(15.0, 23.5, 2.5, 2.0));
    // Uniting merges the overlapping bow, shaft and bits into one outline, so the pen draws no
    // seams where they overlap.
    return path.united(shaft);
}

} // namespace

namespace render {

void PaintShieldKey(QPainter& painter, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // The two axes scale independently: a 64 by 32 target stretches the emblem to twice its width.
    painter.scale(target.width() / SIZE, target.height() / SIZE);

    QLinearGradient blue(0.0, 0.0, 0.0, SIZE);
    blue.setColorAt(0.0, QColor(0x4a, 0x90, 0xd9));
    blue.setColorAt(1.0, QColor(0x1d, 0x4f, 0x91));
    painter.setPen(QPen(QColor(0x14, 0x36, 0x63), 1.2));
    painter.setBrush(blue);
    painter.drawPath(Shield());

    QLinearGradient gold(0.0, 7.0, 0.0, 26.0);
    gold.setColorAt(0.0, QColor(0xff, 0xe0, 0x6a));
    gold.setColorAt(1.0, QColor(0xd9, 0x9a, 0x1e));
    painter.setPen(QPen(QColor(0x7a, 0x52, 0x08), 0.8));
    painter.setBrush(gold);
    painter.drawPath(Key());
    // Undoes the save above, so the translation, scale, pen and brush set here do not reach the
    // caller.
    painter.restore();
}

} // namespace render
