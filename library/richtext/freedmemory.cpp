#include "freedmemory.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace freedmemory {

namespace {

bool Pending = false;

} // namespace

void GiveBackLater()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || Pending)
        return;
    Pending = true;
    // Queued behind the deletion of the closing window, which is posted
    // before its panes go.
    QMetaObject::invokeMethod(
        application,
        [] {
            Pending = false;
            ::malloc_trim(static_cast<size_t>(KEPT_FREE_BYTES));
        },
        Qt::QueuedConnection);
}

} // namespace freedmemory
