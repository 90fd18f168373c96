/*
 * Answers every resource request with one shared transparent 1x1 image, so parsing loads nothing.
 */
#include "parseonlydocument.h"

#include <QImage>
#include <QUrl>
#include <QVariant>

QVariant ParseOnlyDocument::loadResource(int, const QUrl&)
{
    static const QImage empty = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return empty;
}
