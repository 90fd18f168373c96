#ifndef QUILLON_RESOURCES_RENDER_SVGRESIZER_H
#define QUILLON_RESOURCES_RENDER_SVGRESIZER_H

#include <QByteArray>
#include <QSize>
#include <QString>

namespace render {

// Gives an SVG document the nominal size `size`: the root element's width and
// height become the size and its view box is widened or heightened about its
// centre so that the drawing keeps its proportions. Everything after the root
// element's start tag is copied unchanged. Returns false with `error` set when
// the document has no usable root <svg> element.
bool ResizeSvg(const QByteArray& svg, const QSize& size, QByteArray* resized, QString* error);

} // namespace render

#endif
