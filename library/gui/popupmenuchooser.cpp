/*
 * Routes context menus through a replaceable chooser: current() returns the installed one, or else
 * a static default that runs QMenu::exec.
 */
#include "popupmenuchooser.h"

#include <QMenu>
#include <QPoint>

namespace {

const PopupMenuChooser* installed = nullptr;

} // namespace

PopupMenuChooser::PopupMenuChooser() = default;

PopupMenuChooser::~PopupMenuChooser() = default;

QAction* PopupMenuChooser::choose(QMenu& menu, const QPoint& globalPosition) const
{
    return menu.exec(globalPosition);
}

const PopupMenuChooser& PopupMenuChooser::current()
{
    static const PopupMenuChooser menuExec;
    return installed != nullptr ? *installed : menuExec;
}

void PopupMenuChooser::setCurrent(const PopupMenuChooser* chooser)
{
    installed = chooser;
}
