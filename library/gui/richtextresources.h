#ifndef QUILLON_GUI_RICHTEXTRESOURCES_H
#define QUILLON_GUI_RICHTEXTRESOURCES_H

#include <QVariant>

class QUrl;

// What rich text may load: the program's own ":/" resources and
// "pictures:<file name>" from the picture directories, each within a size
// cap. Any other name (absolute or relative paths, "file:", network schemes,
// large "data:" URLs, special files, a picture name that leaves its
// directory) resolves to an empty picture without anything being opened.
// The text documents and panes of the program resolve their resources here
// (TextDocument and AbstractTextReader), never through the toolkit's own
// loading, which reads any file the HTML names.
class RichTextResources
{
public:
    // Largest file or resource read, and largest picture decoded.
    static constexpr qint64 MAX_BYTES = 8 * 1024 * 1024;
    static constexpr qint64 MAX_PIXELS = 4096 * 4096;
    // Longest "data:" URL decoded.
    static constexpr int MAX_DATA_URL_LENGTH = 64 * 1024;

    // The picture for a name, or an empty (transparent, one pixel) picture:
    // never a null value, so that no caller falls back to reading the name
    // as a file itself.
    static QVariant resolve(const QUrl& name);
};

#endif
