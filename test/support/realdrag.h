#ifndef QUILLON_TEST_SUPPORT_REALDRAG_H
#define QUILLON_TEST_SUPPORT_REALDRAG_H

class QPoint;
class QWidget;

namespace testing_support {

// Drags with the mouse as a user does, on a real (virtual) X display: presses
// the left button at `start` on `source`, moves `beyond` pixels past the
// start-drag distance (widgets that ask for a longer pull than the toolkit's
// need more than one), and once the drag runs moves over `target` at `at` and
// releases there. Returns when the drag is over. The offscreen platform runs
// no drags.
void RealDrag(QWidget* source, const QPoint& start, QWidget* target, const QPoint& at, int beyond = 1);

} // namespace testing_support

#endif
