#include "pickerlists.h"

#include <exception>
#include <string>

#include <QLayout>
#include <QLayoutItem>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSignalBlocker>
#include <QWidget>

#include <google/protobuf/message_lite.h>

#include "messagedispatcher.h"

namespace pickerlists {

namespace {

const int LISTING_MINOR_OPCODE = 1;

} // namespace

bool Exchange(int majorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply)
{
    return Exchange(majorOpcode, LISTING_MINOR_OPCODE, request, reply);
}

bool Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
              google::protobuf::MessageLite& reply)
{
    std::string payload;
    if (!request.SerializeToString(&payload))
        return false;
    try {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, payload);
        if (!dispatcher.dispatch())
            return false;
        return reply.ParseFromString(dispatcher.getReply());
    } catch (const std::exception&) {
        // A cipher failure is a failed exchange like any other; it must not
        // escape into the event loop.
        return false;
    }
}

void DeleteItems(QListWidget* list, const QList<QListWidgetItem*>& items)
{
    const QSignalBlocker blocker(list);
    qDeleteAll(items);
}

void DeleteUninstalledLayout(QLayout* layout)
{
    QList<QWidget*> widgets;
    QList<QLayout*> pending{layout};
    while (!pending.isEmpty()) {
        QLayout* current = pending.takeFirst();
        for (int index = 0; index < current->count(); ++index) {
            QLayoutItem* item = current->itemAt(index);
            if (item->widget())
                widgets << item->widget();
            else if (item->layout())
                pending << item->layout();
        }
    }
    delete layout;
    qDeleteAll(widgets);
}

} // namespace pickerlists
