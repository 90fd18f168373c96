#ifndef QUILLON_CLIENT_MANAGER_WINDOWSCAN_H
#define QUILLON_CLIENT_MANAGER_WINDOWSCAN_H

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

// The managers keep no list of windows: they find them among the
// application's top-level widgets.
namespace windowscan {

// The top-level widgets as guarded pointers: acting on one window (closing it,
// sending a request from it) may delete others before a loop reaches them.
QList<QPointer<QWidget>> TopLevelWindows();

enum class Action { Raise, Close };

// Every top-level window, shown or hidden, whose id (as `idOf` reads it)
// equals `id` is raised or closed; true when there was at least one.
bool RaiseOrClose(const std::function<std::optional<int>(const QWidget*)>& idOf, int id,
                  Action action);

} // namespace windowscan

#endif
