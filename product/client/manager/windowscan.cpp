/*
 * Finds windows among the application's top-level widgets, held as guarded pointers so that a
 * deletion during a loop is skipped, and raises or closes those whose id matches.
 */
#include "windowscan.h"

#include <QApplication>

namespace windowscan {

QList<QPointer<QWidget>> TopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    // Each widget becomes a QPointer, which turns null if that widget is deleted later.
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows.append(widget);
    return windows;
}

bool RaiseOrClose(const std::function<std::optional<int>(const QWidget*)>& idOf, int id,
                  Action action)
{
    bool found = false;
    for (const QPointer<QWidget>& window : TopLevelWindows()) {
        if (window.isNull())
            continue;
        const std::optional<int> windowId = idOf(window);
        // Every matching window is acted on, not just the first.
        if (!windowId || *windowId != id)
            continue;
        found = true;
        if (action == Action::Raise) {
            // The window is asked to take focus and is then brought to the front.
            window->activateWindow();
            window->raise();
        } else {
            // A window may refuse to close, and found stays true even then.
            window->close();
        }
    }
    return found;
}

} // namespace windowscan
