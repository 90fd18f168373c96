#include "failfast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

class OperationEndWatcher;

// The watcher of the operation that is failing fast, if any.
OperationEndWatcher* g_current = nullptr;
// The exchanges that operation did not send.
int g_skipped = 0;

// Watches for the end of the operation in which an exchange timed out: the
// watcher deletes itself once control is back in the event loop that ran the
// operation (a modal dialog's loop inside the operation does not count), and
// a key or a mouse button is the user's next action.
class OperationEndWatcher : public QObject
{
public:
    OperationEndWatcher()
    {
        QCoreApplication::instance()->installEventFilter(this);
        deleteLater();
    }

    ~OperationEndWatcher() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeEventFilter(this);
        if (g_current == this)
            g_current = nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type())
        {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (g_current == this)
                FailFast::end();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

void FailFast::begin()
{
    if (g_current || !QCoreApplication::instance())
        return;
    g_skipped = 0;
    g_current = new OperationEndWatcher;
}

void FailFast::end()
{
    // The watcher goes with its deferred deletion; until then it has nothing
    // left to end.
    if (!g_current)
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(g_current);
    g_current = nullptr;
    g_skipped = 0;
}

bool FailFast::active()
{
    return g_current != nullptr;
}

void FailFast::skip()
{
    if (g_current)
        ++g_skipped;
}

int FailFast::skipped()
{
    // An operation whose watcher went is over, whatever it skipped.
    return g_current ? g_skipped : 0;
}
