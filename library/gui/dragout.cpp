#include "dragout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDrag>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace dragout {

namespace {

// Sees every drop that a window of this program receives while a drag runs.
class DropsInProgram : public QObject
{
public:
    DropsInProgram() { QCoreApplication::instance()->installEventFilter(this); }
    ~DropsInProgram() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Drop)
            seen = true;
        return false;
    }
};

// The answers other programs send a drag source over X11: the target of the
// last XdndStatus of a drag, and the XdndFinished that each target sends
// once it has handled a drop.
class XdndAnswers : public QAbstractNativeEventFilter
{
public:
    static XdndAnswers* instance()
    {
        // Only the X11 platform speaks the protocol; the filter lives as
        // long as the application.
        static XdndAnswers* answers = nullptr;
        if (answers == nullptr) {
            auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            if (x11 == nullptr || x11->connection() == nullptr)
                return nullptr;
            answers = new XdndAnswers(x11->connection());
        }
        return answers;
    }

    void startDrag() { m_target = XCB_WINDOW_NONE; }

    // Runs `taken` once the target the drag ended on confirms its drop.
    void awaitFinish(QObject* context, std::function<void()> taken)
    {
        if (m_target == XCB_WINDOW_NONE)
            return;
        // A target answers each drop once; one that never answered an
        // earlier drop is not waited for any longer.
        const auto replaced = [this](const Waiting& each) { return each.target == m_target || !each.context; };
        m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), replaced), m_waiting.end());
        m_waiting.push_back(Waiting{m_target, QPointer<QObject>(context), std::move(taken)});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32)
            return false;
        // Both messages name the target window first.
        const xcb_window_t target = client->data.data32[0];
        if (client->type == m_status) {
            m_target = target;
        } else if (client->type == m_finished) {
            // Bit 0 of the second field: the target accepted the drop.
            const bool accepted = (client->data.data32[1] & 1) != 0;
            for (auto each = m_waiting.begin(); each != m_waiting.end(); ++each) {
                if (each->target != target)
                    continue;
                const Waiting waiting = std::move(*each);
                m_waiting.erase(each);
                // Not inside the toolkit's event handling.
                if (accepted && waiting.context)
                    QMetaObject::invokeMethod(waiting.context, waiting.taken, Qt::QueuedConnection);
                break;
            }
        }
        return false;
    }

private:
    explicit XdndAnswers(xcb_connection_t* connection)
        : m_status(Atom(connection, "XdndStatus")),
          m_finished(Atom(connection, "XdndFinished"))
    {
        qApp->installNativeEventFilter(this);
    }

    static xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    struct Waiting
    {
        xcb_window_t target;
        QPointer<QObject> context;
        std::function<void()> taken;
    };

    xcb_atom_t m_status;
    xcb_atom_t m_finished;
    xcb_window_t m_target = XCB_WINDOW_NONE;
    std::vector<Waiting> m_waiting;
};

} // namespace

Ending Run(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction, QObject* context,
           std::function<void()> takenOutside)
{
    XdndAnswers* answers = XdndAnswers::instance();
    if (answers != nullptr)
        answers->startDrag();
    const QPointer<QObject> alive(context);
    Ending ending{Qt::IgnoreAction, false};
    {
        DropsInProgram drops;
        ending.action = drag->exec(supported, defaultAction);
        ending.inProgram = drops.seen;
    }
    if (ending.inProgram || ending.action == Qt::IgnoreAction || !alive)
        return ending;
    if (answers != nullptr)
        answers->awaitFinish(context, std::move(takenOutside));
    else
        takenOutside();
    return ending;
}

} // namespace dragout
