#ifndef QUILLON_RESOURCES_RENDER_RESOURCEMAP_H
#define QUILLON_RESOURCES_RENDER_RESOURCEMAP_H

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The pictures drawn at build time, read from a map file of one line each:
//
//   <resource path> <source> [size=WxH] [tint=#rrggbb] [tint-width=F] [badge=<source>[@corner]] ...
//
// The resource path is relative to the root of the resource tree, without the
// leading colon ("icons/32x32/x.png"). A source is an SVG file relative to the icon themes
// folder ("breeze/actions/22/edit-copy.svg"), or "@shield_key" or "@login" for
// a drawing of the program's own. The size is the "WxH" folder of the path
// unless size= gives it. A tint recolours the picture, or only its left share
// when tint-width is given (list icons keep their markers there). Each badge is
// another source drawn smaller into a corner: br (the default), bl, tr or tl.
// '#' at the start of a line or after a blank starts a comment.
class ResourceMap
{
public:
    struct Badge
    {
        QString source;
        Qt::Corner corner = Qt::BottomRightCorner;
    };

    struct Entry
    {
        QString path;
        QString source;
        QSize size;
        QColor tint;
        qreal tintWidth = 1.0;
        QList<Badge> badges;
        int line = 0;
    };

    // Both return false and leave error() set at the first malformed line.
    bool load(const QString& fileName);
    bool parse(const QString& text);

    const QList<Entry>& entries() const;
    // Every theme file the entries draw from, each once, in map order.
    QStringList themeFiles() const;
    QString error() const;

private:
    bool fail(int line, const QString& message);

    QList<Entry> m_entries;
    QString m_error;
};

#endif
