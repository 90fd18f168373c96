#ifndef QUILLON_RESOURCES_RENDER_ICONPAINTER_H
#define QUILLON_RESOURCES_RENDER_ICONPAINTER_H

#include <QImage>
#include <QRectF>
#include <QString>

#include "resourcemap.h"

class QPainter;

// Draws the pictures of a ResourceMap from the SVG files of the icon themes
// installed under one folder (Debian's /usr/share/icons).
class IconPainter
{
public:
    explicit IconPainter(const QString& themesFolder);

    // The entry's picture at its size; a null image with `error` set when a
    // source is missing or unreadable.
    QImage paint(const ResourceMap::Entry& entry, QString* error) const;

private:
    bool paintSource(QPainter& painter, const QString& source, const QRectF& target, QString* error) const;
    bool paintBadge(QImage& image, const ResourceMap::Badge& badge, QString* error) const;

    QString m_themesFolder;
};

#endif
