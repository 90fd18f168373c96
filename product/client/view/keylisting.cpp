/*
 * Helpers that the two key-listing windows share for their tool bar, their View actions and the
 * flags of their rows.
 */
#include "keylisting.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace keylisting {

void FillToolBar(QToolBar* toolBar, QAction* open, QAction* refresh,
                 std::initializer_list<QAction*> viewActions)
{
    toolBar->addAction(open);
    toolBar->addSeparator();
    toolBar->addAction(refresh);
    toolBar->addSeparator();
    for (QAction* action : viewActions)
        toolBar->addAction(action);
}

void Uncheck(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        action->setChecked(false);
}

void SetFlags(QTreeWidget* tree)
{
    // QTreeWidgetItemIterator visits every item, children included. Mark rows that were added with
    // no flags become enabled here, so SetFlags has to run after the rows are in the tree.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        item->setFlags(item->parent() == nullptr ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                 : Qt::ItemIsEnabled);
    }
}

} // namespace keylisting
