#ifndef QUILLON_GUI_RICHTEXTRESOURCES_H
#define QUILLON_GUI_RICHTEXTRESOURCES_H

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
    // The decoded pixels of all the pictures of one document together: a
    // small body may name many pictures that each claim the largest size.
    static constexpr qint64 MAX_DOCUMENT_PIXELS = 2 * MAX_PIXELS;
    // Longest "data:" URL decoded.
    static constexpr int MAX_DATA_URL_LENGTH = 64 * 1024;

    // The picture for a name, or an empty (transparent, one pixel) picture:
    // never a null value, so that no caller falls back to reading the name
    // as a file itself.
    static QVariant resolve(const QUrl& name);

    // The picture for a name in `document`, as above, decoded once and kept
    // with the document so that layout and painting never decode it again;
    // past the document's MAX_DOCUMENT_PIXELS, the empty picture. What the
    // document keeps goes when its content is replaced (it is emptied).
    static QVariant resolve(QTextDocument* document, const QUrl& name);

    // The empty picture that stands for a name that resolves to nothing.
    static QImage emptyPicture();

    // How many pictures were decoded in this process: checks read it to see
    // that painting reuses what was decoded.
    static quint64 decodeCount();
};

#endif
