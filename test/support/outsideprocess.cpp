/*
 * Starts the outside target program and follows its standard output, and drives a real mouse drag
 * from one of this program's widgets onto that program's window. The constructor waits for the
 * target's "ready" line. read and drops scan the output gathered so far, which is kept for the
 * whole life of the object. RealDragOutside counts the XdndStatus and XdndFinished client messages
 * that arrive for this process, so it can wait for the other program's answers instead of
 * sleeping.
 */
#include "outsideprocess.h"

#include <cstdlib>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace testing_support {

namespace {

// A start-up and hang guard only: every wait below ends on an event.
constexpr int GuardMs = 30000;

// Passes 0 for only_if_exists, so the server creates the atom when it is missing; a failed request
// gives XCB_ATOM_NONE, and free of the null reply does nothing.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The answers another program sends the drag source over X.
class XdndAnswers : public QAbstractNativeEventFilter
{
public:
    // Installing the filter here ties its lifetime to the object: counting starts at construction
    // and the destructor removes the filter again.
    XdndAnswers()
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr)
            qFatal("drags to another program need the xcb platform");
        m_status = Atom(x11->connection(), "XdndStatus");
        m_finished = Atom(x11->connection(), "XdndFinished");
        qApp->installNativeEventFilter(this);
    }
    ~XdndAnswers() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit of response_type marks an event that another client sent, which every Xdnd
        // message is; masking it lets those client messages match.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == m_status) {
            ++statuses;
            // In an XdndStatus message, bit 0 of the second data word is the target's accept flag,
            // so hoverAccepted follows the latest hover answer.
            hoverAccepted = (client->data.data32[1] & 1) != 0;
        } else if (client->type == m_finished) {
            ++finishes;
        }
        return false;
    }

    // Counters read by RealDragOutside's waits; they only grow.
    int statuses = 0;
    bool hoverAccepted = false;
    int finishes = 0;

private:
    xcb_atom_t m_status = XCB_ATOM_NONE;
    xcb_atom_t m_finished = XCB_ATOM_NONE;
};

// Handles events until `done` holds.
template <typename Done>
bool Until(Done done)
{
    const QDeadlineTimer guard(GuardMs);
    while (!done()) {
        if (guard.hasExpired())
            return false;
        // The wait is capped at 50 ms, so the guard is checked again at least that often even when
        // no event comes.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

OutsideProcess::OutsideProcess(const QRect& geometry, bool hoverAccepts, bool dropAccepts, bool reads)
    : m_geometry(geometry)
{
    // The target's error output goes straight to this process's, so only its protocol lines end up
    // in m_output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QString::number(geometry.x()), QString::number(geometry.y()),
                          QString::number(geometry.width()), QString::number(geometry.height()),
                          QLatin1String(hoverAccepts ? "accept" : "refuse"),
                          QLatin1String(dropAccepts ? "accept" : "refuse")};
    if (!reads)
        arguments << QStringLiteral("blind");
    m_process.start(QStringLiteral(QUILLON_OUTSIDE_TARGET), arguments);
    const QDeadlineTimer guard(GuardMs);
    // Reads until a full "ready" line has arrived or the guard runs out; isReady stays false on a
    // timeout or a target that exits early.
    while (!m_output.contains("ready\n") && m_process.waitForReadyRead(int(guard.remainingTime())))
        m_output += m_process.readAllStandardOutput();
    m_ready = m_output.contains("ready\n");
}

OutsideProcess::~OutsideProcess()
{
    // Closing the target's standard input is what makes it quit; it is killed only if it has not
    // ended within the guard.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(GuardMs))
        m_process.kill();
}

void OutsideProcess::collect()
{
    // A zero timeout only polls, so output the target has written is picked up without blocking.
    m_process.waitForReadyRead(0);
    m_output += m_process.readAllStandardOutput();
}

// m_output is never cleared, so each call decodes every "read" line since start-up and returns all
// readings joined together.
QByteArray OutsideProcess::read()
{
    collect();
    QByteArray all;
    for (const QByteArray& line : m_output.split('\n'))
        if (line.startsWith("read "))
            all += QByteArray::fromBase64(line.mid(5));
    return all;
}

QByteArray OutsideProcess::drops(bool awaitDrop)
{
    // The other program says what became of the drop on its own time: on a
    // loaded machine the line may come after the drag has ended here.
    const QDeadlineTimer guard(GuardMs);
    collect();
    // Stops waiting at the first "drop" line, when the target has exited, or when no more output
    // comes before the guard runs out.
    while (awaitDrop && !m_output.contains("drop ") && m_process.state() == QProcess::Running
           && m_process.waitForReadyRead(int(guard.remainingTime())))
        m_output += m_process.readAllStandardOutput();
    QByteArray all;
    for (const QByteArray& line : m_output.split('\n'))
        if (line.startsWith("drop "))
            all += line + '\n';
    // trimmed drops the final newline, so a single drop reads exactly "drop accepted" or "drop
    // refused".
    return all.trimmed();
}

void RealDragOutside(QWidget* source, const QPoint& start, const QPoint& at, int beyond)
{
    // Created before the press, so no answer to this drag can arrive before the filter counts it.
    XdndAnswers answers;
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QPointer<QWidget> over = source;
    // Runs inside the drag's own event loop: the toolkit finds the window
    // under the pointer's global position, whichever widget the event names.
    QTimer::singleShot(0, [over, at, &answers] {
        if (!over)
            return;
        // The release has to land at the same global point, which is why the hover position is
        // kept.
        const QPointF local = over->mapFromGlobal(QPointF(at));
        QMouseEvent move(QEvent::MouseMove, local, QPointF(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(over, &move);
        if (!Until([&answers] { return answers.statuses > 0; }))
            qWarning("the other program never answered the hover");
        // The source widget may have been destroyed while waiting for the hover answer.
        if (!over)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(over, &release);
    });
    // The move goes beyond the drag distance by `beyond` pixels, e.g. a start-drag distance of 10
    // and beyond 1 pull 11 pixels to the right, and a source that starts its drag on this move
    // runs the queued timer inside the drag.
    const QPoint pulled = start + QPoint(QApplication::startDragDistance() + beyond, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(pulled), QPointF(source->mapToGlobal(pulled)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(source, &move);
    // Only an accepted hover is followed by a drop that the other program finishes; otherwise no
    // XdndFinished is expected.
    if (answers.hoverAccepted && !Until([&answers] { return answers.finishes > 0; }))
        qWarning("the other program never answered the drop");
    // Releases the button here too, so the source does not stay in a pressed state after the drag
    // is over.
    QTest::mouseRelease(source, Qt::LeftButton, {}, pulled);
    QCoreApplication::processEvents();
}

} // namespace testing_support
