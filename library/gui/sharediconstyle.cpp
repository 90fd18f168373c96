#include "sharediconstyle.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMutexLocker>
#include <QPixmap>
#include <QStyleOptionHeader>

// Draws with the option's palette replaced by the shared one, and gives the
// caller its option back as it was. The options handed to a style are the
// caller's own, filled for this one call; a copy would lose what the
// option's subclass holds.
class SharedIconStyle::PaletteScope
{
public:
    PaletteScope(const SharedIconStyle& style, const QStyleOption* option)
        : m_option(const_cast<QStyleOption*>(option))
    {
        if (m_option == nullptr)
            return;
        m_given = m_option->palette;
        m_option->palette = style.sharedPalette(m_given);
    }
    ~PaletteScope()
    {
        if (m_option != nullptr)
            m_option->palette = m_given;
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QStyleOption* m_option;
    QPalette m_given;
};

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

QPalette SharedIconStyle::sharedPalette(const QPalette& palette) const
{
    const QMutexLocker locker(&m_lock);
    // Most controls come with a palette drawn with before: its key finds it.
    const auto same = std::find_if(m_palettes.cbegin(), m_palettes.cend(), [&palette](const QPalette& kept) {
        return kept.cacheKey() == palette.cacheKey();
    });
    const auto equal = same != m_palettes.cend()
        ? same
        : std::find_if(m_palettes.cbegin(), m_palettes.cend(), [&palette](const QPalette& kept) {
              return kept == palette;
          });
    if (equal == m_palettes.cend()) {
        if (m_palettes.size() < MAX_PALETTES)
            m_palettes.append(palette);
        return palette;
    }
    // The group is the control's own (active, inactive, disabled) and is
    // not part of the key.
    QPalette shared = *equal;
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

void SharedIconStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const PaletteScope scope(*this, option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SharedIconStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const
{
    const PaletteScope scope(*this, option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void SharedIconStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const PaletteScope scope(*this, option);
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
