#include "dragout.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDrag>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QString>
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

// A drag whose data another program may read.
struct Watch
{
    QPointer<QMimeData> data;
    QPointer<QObject> context;
    std::function<void()> read;
    bool wasRead = false;
};

// The requests other programs send a drag source over X11 for the data of a
// drag: each asks for the data under one target, which the toolkit answers
// from the drag's data when that data offers it. Windows of this program read
// the data in-process and send none.
class XdndRequests : public QAbstractNativeEventFilter
{
public:
    static XdndRequests* instance()
    {
        // Only the X11 platform speaks the protocol; the filter lives as
        // long as the application.
        static XdndRequests* requests = nullptr;
        if (requests == nullptr) {
            auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
            if (x11 == nullptr || x11->connection() == nullptr)
                return nullptr;
            requests = new XdndRequests(x11->connection());
        }
        return requests;
    }

    std::shared_ptr<Watch> watch(QMimeData* data, QObject* context, std::function<void()> read)
    {
        // A drag whose data is gone can no longer be read.
        const auto gone = [](const std::shared_ptr<Watch>& each) { return !each->data || !each->context; };
        m_watches.erase(std::remove_if(m_watches.begin(), m_watches.end(), gone), m_watches.end());
        auto watch = std::make_shared<Watch>(Watch{QPointer<QMimeData>(data), QPointer<QObject>(context),
                                                   std::move(read)});
        m_watches.push_back(watch);
        return watch;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            return false;
        const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
        if (request->selection != m_selection)
            return false;
        // The toolkit answers from the data of the latest drag.
        for (auto each = m_watches.rbegin(); each != m_watches.rend(); ++each) {
            Watch& watch = **each;
            if (!watch.data)
                continue;
            if (!watch.wasRead && offers(*watch.data, request->target)) {
                watch.wasRead = true;
                // Not inside the toolkit's event handling.
                if (watch.context)
                    QMetaObject::invokeMethod(watch.context, watch.read, Qt::QueuedConnection);
            }
            break;
        }
        return false;
    }

private:
    explicit XdndRequests(xcb_connection_t* connection)
        : m_connection(connection),
          m_selection(Atom(connection, "XdndSelection")),
          m_utf8String(Atom(connection, "UTF8_STRING")),
          m_text(Atom(connection, "TEXT"))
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

    const QString& nameOf(xcb_atom_t atom)
    {
        auto known = m_names.find(atom);
        if (known != m_names.end())
            return known->second;
        QString name;
        if (xcb_get_atom_name_reply_t* reply =
                xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr)) {
            name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
            std::free(reply);
        }
        return m_names.emplace(atom, name).first->second;
    }

    // Whether the toolkit hands out data for `target`: the text targets carry
    // the plain text, the picture targets a picture, any other target the
    // format of its name.
    bool offers(const QMimeData& data, xcb_atom_t target)
    {
        if (target == XCB_ATOM_STRING || target == m_utf8String || target == m_text)
            return data.hasFormat(QStringLiteral("text/plain"));
        if (target == XCB_ATOM_PIXMAP || target == XCB_ATOM_BITMAP)
            return data.hasImage();
        QString format = nameOf(target);
        if (format == QLatin1String("text/x-moz-url"))
            format = QStringLiteral("text/uri-list");
        if (format.isEmpty())
            return false;
        if (data.hasFormat(format))
            return true;
        if (format.startsWith(QLatin1String("image/")) || format == QLatin1String("application/x-qt-image"))
            return data.hasImage();
        // Links are also handed out as plain text.
        return format == QLatin1String("text/plain") && data.hasFormat(QStringLiteral("text/uri-list"));
    }

    xcb_connection_t* m_connection;
    xcb_atom_t m_selection;
    xcb_atom_t m_utf8String;
    xcb_atom_t m_text;
    std::map<xcb_atom_t, QString> m_names;
    std::vector<std::shared_ptr<Watch>> m_watches;
};

} // namespace

Ending Run(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction, QObject* context,
           std::function<void()> readOutside)
{
    XdndRequests* requests = XdndRequests::instance();
    std::shared_ptr<Watch> watch;
    if (requests != nullptr)
        watch = requests->watch(drag->mimeData(), context, readOutside);
    const QPointer<QObject> alive(context);
    Ending ending{Qt::IgnoreAction, false, false};
    {
        DropsInProgram drops;
        ending.action = drag->exec(supported, defaultAction);
        ending.inProgram = drops.seen;
    }
    if (watch) {
        ending.readOutside = watch->wasRead;
        return ending;
    }
    if (!ending.inProgram && ending.action != Qt::IgnoreAction && alive) {
        ending.readOutside = true;
        readOutside();
    }
    return ending;
}

} // namespace dragout
