/*
 * Paints the log-on banner into an opaque image: a vertical light-blue gradient with a dark blue
 * strip along the bottom, the shield emblem at the left and the product name beside it, shrunk
 * until it fits.
 */
#include "loginpicture.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "shieldkeyicon.h"

namespace render {

QImage PaintLoginPicture(const QSize& size)
{
    // RGB32 has no alpha, and the gradient fill below covers the whole image, so no clearing is
    // needed first.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal width = size.width();
    const qreal height = size.height();
    QLinearGradient ground(0.0, 0.0, 0.0, height);
    ground.setColorAt(0.0, QColor(0xf7, 0xf9, 0xfc));
    ground.setColorAt(1.0, QColor(0xd6, 0xe4, 0xf4));
    painter.fillRect(QRectF(0.0, 0.0, width, height), ground);
    painter.fillRect(QRectF(0.0, height - 4.0, width, 4.0), QColor(0x1d, 0x4f, 0x91));

    const qreal margin = height * 0.14;
    // The emblem is square and sits inside the margins above the 4-pixel strip; e.g. height 100
    // gives margin 14 and emblem 100 - 28 - 4 = 68.
    const qreal emblem = height - 2.0 * margin - 4.0;
    PaintShieldKey(painter, QRectF(margin, margin, emblem, emblem));

    // The name fills the room right of the emblem, at most half the height.
    const QString name = QStringLiteral("Quillon Client");
    const QRectF room(2.0 * margin + emblem, 0.0, width - 3.0 * margin - emblem, height - 4.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    qreal pixels = height * 0.5;
    font.setPixelSize(qRound(pixels));
    // Shrinks the font one pixel at a time until the name fits the room's width, and stops at 8
    // pixels even if the name is still too wide.
    while (pixels > 8.0 && QFontMetricsF(font).horizontalAdvance(name) > room.width()) {
        pixels -= 1.0;
        font.setPixelSize(qRound(pixels));
    }
    painter.setFont(font);
    painter.setPen(QColor(0x14, 0x36, 0x63));
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.end();
    return image;
}

} // namespace render
