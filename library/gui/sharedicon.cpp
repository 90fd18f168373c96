#include "sharedicon.h"

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPixmap>
#include <QSize>

namespace {

// Made with the first icon and let go by the application's destructor, which
// may run after the static objects are gone: no static owns the icons.
QHash<QString, QIcon>* g_icons = nullptr;

void Forget()
{
    delete g_icons;
    g_icons = nullptr;
}

// The icon kept under `key`; null when none is.
QIcon Kept(const QString& key)
{
    if (g_icons == nullptr)
        return QIcon();
    return g_icons->value(key);
}

// The icon kept under `key`, or `made` kept under it from now on.
QIcon Shared(const QString& key, const QIcon& made)
{
    if (g_icons != nullptr) {
        const auto found = g_icons->constFind(key);
        if (found != g_icons->constEnd())
            return found.value();
    } else if (QCoreApplication::instance() != nullptr) {
        g_icons = new QHash<QString, QIcon>;
        qAddPostRoutine(Forget);
    }
    if (g_icons != nullptr)
        g_icons->insert(key, made);
    return made;
}

} // namespace

QIcon SharedIcon(const QString& path)
{
    const QIcon kept = Kept(path);
    return kept.isNull() ? Shared(path, QIcon(path)) : kept;
}

QIcon SharedSwatch(const QColor& colour, const QSize& size)
{
    // Keys that no resource path can take.
    const QString key = QStringLiteral("swatch|%1|%2x%3")
                            .arg(colour.name(QColor::HexArgb))
                            .arg(size.width())
                            .arg(size.height());
    const QIcon kept = Kept(key);
    if (!kept.isNull())
        return kept;
    QPixmap swatch(size);
    swatch.fill(colour);
    return Shared(key, QIcon(swatch));
}

void ShareActionIcons(QObject* owner)
{
    // Keys that no resource path can take.
    const QString prefix = QLatin1String("action|") + QLatin1String(owner->metaObject()->className())
        + QLatin1Char('|');
    for (QAction* action : owner->findChildren<QAction*>()) {
        if (action->icon().isNull() || action->text().isEmpty())
            continue;
        const QIcon shared = Shared(prefix + action->text(), action->icon());
        if (shared.cacheKey() != action->icon().cacheKey())
            action->setIcon(shared);
    }
}
