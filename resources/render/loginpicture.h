#ifndef QUILLON_RESOURCES_RENDER_LOGINPICTURE_H
#define QUILLON_RESOURCES_RENDER_LOGINPICTURE_H

#include <QImage>
#include <QSize>

namespace render {

// The banner of the log-on dialog: the shield emblem and the product name on
// a blue ground, opaque (it is stored as a JPEG).
QImage PaintLoginPicture(const QSize& size);

} // namespace render

#endif
