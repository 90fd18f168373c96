/*
 * Turns one resource map entry into a raster image. The two '@' sources go to the program's own
 * drawings, and any other source is an SVG file under the themes folder, fitted centred into the
 * entry's size. An optional tint is then laid over the opaque parts. Each badge is rendered into a
 * square of its own and composited into a corner of the finished picture, with a cleared margin
 * around it. paint drives paintSource and paintBadge, and any error comes back through the shared
 * error string together with a null image.
 */
#include "iconpainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "loginpicture.h"
#include "shieldkeyicon.h"

namespace {

// Share of the icon's side a badge takes.
constexpr qreal BADGE_SHARE = 0.5625;

// Scales the picture's size to the largest that fits the target with its proportions kept, then
// centres it; e.g. a 16 by 8 picture in a 32 by 32 target becomes 32 by 16 at (0, 8).
QRectF FitCentred(const QSizeF& picture, const QRectF& target)
{
    QSizeF fitted = picture;
    fitted.scale(target.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), fitted);
    rect.moveCenter(target.center());
    return rect;
}

// A side by side square flush with the chosen corner; e.g. a 32 by 32 image with side 18 at the
// bottom right gives (14, 14, 18, 18).
QRectF CornerRect(const QSize& image, qreal side, Qt::Corner corner)
{
    const bool right = corner == Qt::BottomRightCorner || corner == Qt::TopRightCorner;
    const bool bottom = corner == Qt::BottomRightCorner || corner == Qt::BottomLeftCorner;
    return QRectF(right ? image.width() - side : 0.0, bottom ? image.height() - side : 0.0, side, side);
}

} // namespace

IconPainter::IconPainter(const QString& themesFolder)
    : m_themesFolder(themesFolder)
{
}

QImage IconPainter::paint(const ResourceMap::Entry& entry, QString* error) const
{
    // The log-on picture is a complete opaque banner of its own, so this early return skips the
    // entry's tint and badges.
    if (entry.source == QLatin1String("@login"))
        return render::PaintLoginPicture(entry.size);

    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in this block so that it has ended before paintBadge opens its own
        // painters on the same image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF whole(QPointF(), QSizeF(entry.size));
        if (entry.source == QLatin1String("@shield_key"))
            render::PaintShieldKey(painter, whole);
        else if (!paintSource(painter, entry.source, whole, error))
            return QImage();

        if (entry.tint.isValid()) {
            // Only the opaque parts take the colour; their coverage stays.
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            // tintWidth scales only the width: with 0.5 on a 32-pixel icon the left 16 columns
            // take the colour and the right half keeps its own colours.
            painter.fillRect(QRectF(0.0, 0.0, entry.size.width() * entry.tintWidth, entry.size.height()), entry.tint);
        }
    }
    // Badges are drawn in map order, so a later badge in the same corner covers an earlier one;
    // the first failing badge discards the whole image.
    for (const ResourceMap::Badge& badge : entry.badges) {
        if (!paintBadge(image, badge, error))
            return QImage();
    }
    return image;
}

bool IconPainter::paintSource(QPainter& painter, const QString& source, const QRectF& target, QString* error) const
{
    // ResourceMap rejects sources that start with '/' or contain a '..' segment, so this path
    // stays under the themes folder.
    const QString fileName = m_themesFolder + QLatin1Char('/') + source;
    if (!QFileInfo::exists(fileName)) {
        *error = QStringLiteral("%1 is missing: is its icon theme installed?").arg(fileName);
        return false;
    }
    QSvgRenderer renderer(fileName);
    if (!renderer.isValid()) {
        *error = QStringLiteral("%1 is not a readable SVG file").arg(fileName);
        return false;
    }
    // The view box gives the drawing's proportions; a file without a usable one falls back to its
    // default size.
    QSizeF picture = renderer.viewBoxF().size();
    if (picture.isEmpty())
        picture = renderer.defaultSize();
    renderer.render(&painter, FitCentred(picture, target));
    return true;
}

bool IconPainter::paintBadge(QImage& image, const ResourceMap::Badge& badge, QString* error) const
{
    // The badge side follows the image width only: a 32-pixel icon gets qRound(18.0) = 18 pixels.
    const int side = qRound(image.width() * BADGE_SHARE);
    QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    {
        QPainter painter(&mark);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!paintSource(painter, badge.source, QRectF(0.0, 0.0, side, side), error))
            return false;
    }
    const QRectF place = CornerRect(image.size(), side, badge.corner);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Clear a thin margin around the badge's shape so it stands apart from
    // the picture below it.
    const qreal margin = qMax<qreal>(1.0, image.width() / 32.0);
    // DestinationOut erases the picture wherever the mark has alpha. Drawing the mark at the eight
    // neighbouring offsets therefore clears a ring about margin pixels wide around its shape;
    // margin is 1 for a 32-pixel icon and 2 for a 64-pixel one.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                painter.drawImage(place.translated(dx * margin, dy * margin), mark);
        }
    }
    // Back to normal blending, so the badge itself lands in the hole just cleared.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(place, mark);
    return true;
}
