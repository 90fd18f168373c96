#include "sharediconstyle.h"

#include <QGuiApplication>
#include <QMutexLocker>

SharedIconStyle::SharedIconStyle(QStyle* base)
    : QProxyStyle(base)
{
}

SharedIconStyle::~SharedIconStyle() = default;

QIcon SharedIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                    const QWidget* widget) const
{
    // An option may carry a state or a direction of its own that the icon
    // depends on: such icons are made as asked.
    if (option != nullptr)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The arrows follow the application's direction, which may change.
    const int key = static_cast<int>(standardIcon) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    {
        const QMutexLocker locker(&m_lock);
        const auto found = m_icons.constFind(key);
        if (found != m_icons.constEnd())
            return found.value();
    }
    const QIcon made = QProxyStyle::standardIcon(standardIcon, option, widget);
    const QMutexLocker locker(&m_lock);
    // Another thread may have made it meanwhile: the first one stays.
    const auto found = m_icons.constFind(key);
    if (found != m_icons.constEnd())
        return found.value();
    m_icons.insert(key, made);
    return made;
}
