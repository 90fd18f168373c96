#ifndef QUILLON_RICHTEXT_RICHTEXTRESOURCES_H
#define QUILLON_RICHTEXT_RICHTEXTRESOURCES_H

#include <QImage>
#include <QVariant>

class QTextDocument;
class QUrl;

// What rich text may load: the program's own ":/" resources and
// "pictures:<file name>" from the picture directories, each within a size
// cap. Any other name (absolute or relative paths, "file:", network schemes,
// large "data:" URLs, special files, a picture name that leaves its
// directory) resolves to an empty picture without anything being opened.
// Pictures decode only from the raster formats PNG, JPEG, GIF and BMP, known
// by their bytes and read by that format's reader alone: a format that may
// name other data (SVG and the like) is never decoded, and a "data:" picture
// must be of the type it declares.
// The text documents and panes of the program resolve their resources here
// (TextDocument and AbstractTextReader), never through the toolkit's own
// loading, which reads any file the HTML names.
class RichTextResources
{
public:
    // Largest file or resource read, and largest picture decoded.
    static constexpr qint64 MAX_BYTES = 8 * 1024 * 1024;
    static constexpr qint64 MAX_PIXELS = 4096 * 4096;
    // The decoded pictures the process holds together, at four bytes a pixel
    // whatever their format (a pixmap has them), each counted once however
    // many documents show it: a small body may name many pictures that each
    // claim the largest size, and several windows may be open.
    static constexpr qint64 MAX_HELD_BYTES = 64 * 1024 * 1024;
    // What one document may hold of it.
    static constexpr qint64 MAX_DOCUMENT_PIXELS = MAX_HELD_BYTES / 4;
    // Longest "data:" URL decoded.
    static constexpr int MAX_DATA_URL_LENGTH = 64 * 1024;

    // The picture for a name, or an empty (transparent, one pixel) picture:
    // never a null value, so that no caller falls back to reading the name
    // as a file itself.
    static QVariant resolve(const QUrl& name);

    // The picture for a name in `document`, as above, decoded once and kept
    // with the document so that layout and painting never decode it again;
    // a picture that the held pictures have no room for (its size is read
    // before it is decoded) is the empty picture. What the document keeps
    // is given back when its content is replaced (it is emptied) and when
    // it goes with its window.
    static QVariant resolve(QTextDocument* document, const QUrl& name);

    // The empty picture that stands for a name that resolves to nothing.
    static QImage emptyPicture();

    // How many pictures were decoded in this process: checks read it to see
    // that painting reuses what was decoded.
    static quint64 decodeCount();
    // The bytes the documents of this process hold in decoded pictures.
    static qint64 heldBytes();
};

#endif
