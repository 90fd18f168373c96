#ifndef QUILLON_GUI_SHAREDICON_H
#define QUILLON_GUI_SHAREDICON_H

#include <QIcon>
#include <QString>

class QColor;
class QObject;
class QSize;

// The icon of a resource file, read once per application: every window that
// shows the same icons (each editor window has some seventy, and the icon
// menu a folder of drawings) shares them instead of reading and parsing each
// file again. GUI thread only; the icons are let go with the application.
QIcon SharedIcon(const QString& path);

// A swatch of `colour`, a block of it of `size`, drawn once per application:
// the pixmaps drawn from an icon stay in the process's pixmap cache under
// that icon, so swatches made anew for each window would leave theirs behind
// after it closed.
QIcon SharedSwatch(const QColor& colour, const QSize& size);

// The same for the icons a toolkit dialog makes for its own actions (the
// print preview has some twenty): each action of `owner` takes the icon that
// the same action of the first dialog of its class had, so that the pictures
// are read, and cached, once per application rather than once per dialog.
void ShareActionIcons(QObject* owner);

#endif
