#ifndef QUILLON_TEST_GUI_EDITORACTION_H
#define QUILLON_TEST_GUI_EDITORACTION_H

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace testing_support {

// The editor window's action of that name; the Insert, Format and Table
// menus hold theirs without being the window's children.
inline QAction* EditorAction(QMainWindow* window, const char* name)
{
    if (QAction* action = window->findChild<QAction*>(QLatin1String(name)))
        return action;
    for (QAction* entry : window->menuBar()->actions()) {
        if (entry->menu() == nullptr)
            continue;
        if (QAction* action = entry->menu()->findChild<QAction*>(QLatin1String(name)))
            return action;
    }
    qFatal("no action %s", name);
}

} // namespace testing_support

#endif
