/*
 * Presses on the source, queues a zero-delay timer, then sends the pull move, which starts the
 * drag; the drag's blocking loop runs the timer, which moves and releases over the target. The
 * timer is queued before the move because sendEvent does not return until the drag is over.
 */
#include "realdrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testing_support {

void RealDrag(QWidget* source, const QPoint& start, QWidget* target, const QPoint& at, int beyond)
{
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    const QPoint global = target->mapToGlobal(at);
    // Runs inside the drag's own event loop.
    QPointer<QWidget> over = target;
    // The QPointer stops the timer from sending anything if the target was deleted before it ran.
    QTimer::singleShot(0, [over, at, global] {
        if (!over)
            return;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(global), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(over, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::LeftButton, Qt::NoButton,
                            {});
        QApplication::sendEvent(over, &release);
    });
    // With a start-drag distance of 10 and beyond 1, the pull lands 11 pixels right of start.
    const QPoint pulled = start + QPoint(QApplication::startDragDistance() + beyond, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(pulled), QPointF(source->mapToGlobal(pulled)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(source, &move);
    QTest::mouseRelease(source, Qt::LeftButton, {}, pulled);
    // The X drag finishes its own bookkeeping before the next one starts.
    QCoreApplication::processEvents();
}

} // namespace testing_support
