#ifndef QUILLON_GUI_SHAREDICONSTYLE_H
#define QUILLON_GUI_SHAREDICONSTYLE_H

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMutex>
#include <QPalette>
#include <QProxyStyle>

// The application's style, handing out each of its standard icons once.
// The toolkit makes a new icon for every standard icon asked for, and the
// pixmaps drawn from an icon are kept in the process's pixmap cache under
// that icon's own pictures: every file dialog, message box or print dialog
// that comes and goes would leave its tool buttons', folders' and buttons'
// pixmaps behind until that cache fills (10 MiB). Shared, they are drawn and
// cached once per application.
//
// The file dialog's icon provider asks for its icons from the dialog's
// gathering thread as well, hence the lock.
//
// A header's spacer is shared too. The file dialog's model gives the first
// column's header a new blank image, 1 pixel high, each time it is asked,
// only to indent the title as far as the names below it; every paint of the
// header then drew it as a new icon and left it in the pixmap cache. A
// header icon of no more than 1 pixel's height is such a spacer, and is
// drawn as one blank icon of its width.
//
// And the pictures the style draws for its controls are shared by palette.
// The base style keeps the arrows of scroll bars, combo and spin boxes,
// the faces of buttons and the like in the pixmap cache under a key that
// holds the palette's cache key, and a widget that sets a palette of its own
// (the editor pane does, in each window) gives itself and its children a
// palette equal in every colour to the last window's but with a new key:
// each window opened and closed left its arrows behind. A control is drawn
// with the first equal palette the style saw instead, so that equal colours
// find the same pictures.
class SharedIconStyle : public QProxyStyle
{
public:
    // Takes `base` over (QProxyStyle).
    explicit SharedIconStyle(QStyle* base);
    ~SharedIconStyle() override;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The palette a control given `palette` is drawn with: the first equal
    // one drawn with, in `palette`'s colour group; `palette` itself when it
    // is the first, or when the style already keeps as many as it keeps.
    QPalette sharedPalette(const QPalette& palette) const;

    // How many different palettes the style draws with at most; the
    // palettes after those are drawn with as they come.
    static constexpr int MAX_PALETTES = 64;

private:
    class PaletteScope;

    // The blank icon of a spacer as wide as `width`; GUI thread only.
    QIcon spacer(int width) const;

    mutable QMutex m_lock;
    mutable QHash<int, QIcon> m_icons;
    mutable QHash<int, QIcon> m_spacers;
    mutable QList<QPalette> m_palettes;
};

#endif
