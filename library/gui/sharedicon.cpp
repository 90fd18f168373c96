#include "sharedicon.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Made with the first icon and let go by the application's destructor, which
// may run after the static objects are gone: no static owns the icons.
QHash<QString, QIcon>* g_icons = nullptr;

void Forget()
{
    delete g_icons;
    g_icons = nullptr;
}

} // namespace

QIcon SharedIcon(const QString& path)
{
    if (g_icons != nullptr) {
        const auto found = g_icons->constFind(path);
        if (found != g_icons->constEnd())
            return found.value();
    } else if (QCoreApplication::instance() != nullptr) {
        g_icons = new QHash<QString, QIcon>;
        qAddPostRoutine(Forget);
    }
    const QIcon icon(path);
    if (g_icons != nullptr)
        g_icons->insert(path, icon);
    return icon;
}
