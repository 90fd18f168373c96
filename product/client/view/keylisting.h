#ifndef QUILLON_CLIENT_VIEW_KEYLISTING_H
#define QUILLON_CLIENT_VIEW_KEYLISTING_H

#include <initializer_list>

#include <QTreeWidgetItem>
#include <QVariant>

#include "metatypes.h"

class QAction;
class QToolBar;
class QTreeWidget;

// What the document-keys and the folder-keys windows do alike around their
// listing.
namespace keylisting {

// Open, separator, Refresh, separator, the View actions.
void FillToolBar(QToolBar* toolBar, QAction* open, QAction* refresh,
                 std::initializer_list<QAction*> viewActions);
// Unchecked by program: the actions do not trigger.
void Uncheck(std::initializer_list<QAction*> actions);
// Key rows selectable and enabled, every other row enabled only: nothing can
// be ticked.
void SetFlags(QTreeWidget* tree);

// The key of the key row above any row.
template <class Key>
Key KeyOf(QTreeWidgetItem* item)
{
    while (item->parent() != nullptr)
        item = item->parent();
    const QVariant value = item->data(0, Qt::UserRole);
    return value.canConvert<Key>() ? value.value<Key>() : Key();
}

} // namespace keylisting

#endif
