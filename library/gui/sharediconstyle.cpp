#include "sharediconstyle.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMutexLocker>
#include <QPixmap>
#include <QStyleOptionHeader>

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

QIcon SharedIconStyle::spacer(int width) const
{
    const auto found = m_spacers.constFind(width);
    if (found != m_spacers.constEnd())
        return found.value();
    QPixmap blank(width, 1);
    blank.fill(Qt::transparent);
    return m_spacers.insert(width, QIcon(blank)).value();
}

void SharedIconStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (element == CE_HeaderLabel && header != nullptr && !header->icon.isNull()) {
        const QList<QSize> sizes = header->icon.availableSizes();
        const bool blank = !sizes.isEmpty() && std::all_of(sizes.cbegin(), sizes.cend(), [](const QSize& size) {
            return size.height() <= 1;
        });
        if (blank) {
            QStyleOptionHeader shared(*header);
            shared.icon = spacer(sizes.first().width());
            QProxyStyle::drawControl(element, &shared, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
