#ifndef QUILLON_TEST_SUPPORT_OUTSIDEPROCESS_H
#define QUILLON_TEST_SUPPORT_OUTSIDEPROCESS_H

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRect>

class QWidget;

namespace testing_support {

// Another program on the real (virtual) X display, in a process of its own:
// a window at `geometry` that answers a drag while it hovers (`hoverAccepts`)
// and the drop itself (`dropAccepts`) as it is told, as a program does whose
// drop handler refuses what its hover handler let in; unless it `reads`, it
// answers without ever reading the data. A program of this
// process is no stand-in for it: the toolkit hands an own window the drop
// synchronously, while another program answers over X, after the drag ended.
class OutsideProcess
{
public:
    OutsideProcess(const QRect& geometry, bool hoverAccepts, bool dropAccepts, bool reads = true);
    ~OutsideProcess();
    OutsideProcess(const OutsideProcess&) = delete;
    OutsideProcess& operator=(const OutsideProcess&) = delete;

    bool isReady() const { return m_ready; }
    // A point of its window, in global coordinates.
    QPoint centre() const { return m_geometry.center(); }
    // Everything it has read of drag data so far.
    QByteArray read();
    // "drop accepted" or "drop refused" for each drop it answered; waits for
    // the first when a drop is awaited.
    QByteArray drops(bool awaitDrop = true);

private:
    void collect();

    QRect m_geometry;
    QProcess m_process;
    QByteArray m_output;
    bool m_ready = false;
};

// Drags with the mouse as a user does from `source` (pressed at `start`) onto
// another program's window at the global point `at`: releases once the
// program has answered the hover, and returns once it has answered the drop
// (its XdndFinished message has arrived and been handled) or, when the drag
// ended without a drop, once the drag is over.
void RealDragOutside(QWidget* source, const QPoint& start, const QPoint& at, int beyond = 1);

} // namespace testing_support

#endif
