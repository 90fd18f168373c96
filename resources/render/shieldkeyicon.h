#ifndef QUILLON_RESOURCES_RENDER_SHIELDKEYICON_H
#define QUILLON_RESOURCES_RENDER_SHIELDKEYICON_H

class QPainter;
class QRectF;

namespace render {

// The program's own emblem, a blue shield with a golden key, drawn to fill
// `target` (drawn for 32 by 32 and scaled).
void PaintShieldKey(QPainter& painter, const QRectF& target);

} // namespace render

#endif
