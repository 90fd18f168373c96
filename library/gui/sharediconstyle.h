#ifndef QUILLON_GUI_SHAREDICONSTYLE_H
#define QUILLON_GUI_SHAREDICONSTYLE_H

#include <QHash>
#include <QIcon>
#include <QMutex>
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
class SharedIconStyle : public QProxyStyle
{
public:
    // Takes `base` over (QProxyStyle).
    explicit SharedIconStyle(QStyle* base);
    ~SharedIconStyle() override;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QMutex m_lock;
    mutable QHash<int, QIcon> m_icons;
};

#endif
