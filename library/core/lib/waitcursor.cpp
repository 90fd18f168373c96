/*
 * Pushes Qt's busy override cursor and pops it at most once, by restore() or at destruction.
 */
#include "waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace utils {

WaitCursor::WaitCursor(bool on) : m_restore(on)
{
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!m_restore)
        return;
    // Cleared first, so the destructor after a restore() pops nothing.
    m_restore = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace utils
