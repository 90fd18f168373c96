#ifndef QUILLON_GUI_SHAREDICON_H
#define QUILLON_GUI_SHAREDICON_H

#include <QIcon>
#include <QString>

// The icon of a resource file, read once per application: every window that
// shows the same icons (each editor window has some seventy, and the icon
// menu a folder of drawings) shares them instead of reading and parsing each
// file again. GUI thread only; the icons are let go with the application.
QIcon SharedIcon(const QString& path);

#endif
