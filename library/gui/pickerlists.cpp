/*
 * Deletion helpers the pickers share: one deletes list items with the list's signals blocked, the
 * other frees a layout tree together with the widgets inside it.
 */
#include "pickerlists.h"

#include <QLayout>
#include <QLayoutItem>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSignalBlocker>
#include <QWidget>

namespace pickerlists {

void DeleteItems(QListWidget* list, const QList<QListWidgetItem*>& items)
{
    const QSignalBlocker blocker(list);
    qDeleteAll(items);
}

void DeleteUninstalledLayout(QLayout* layout)
{
    QList<QWidget*> widgets;
    QList<QLayout*> pending{layout};
    // Breadth-first over nested layouts: widgets are gathered from every level, and each
    // sub-layout is only walked, not deleted here.
    while (!pending.isEmpty()) {
        QLayout* current = pending.takeFirst();
        for (int index = 0; index < current->count(); ++index) {
            QLayoutItem* item = current->itemAt(index);
            if (item->widget())
                widgets << item->widget();
            else if (item->layout())
                pending << item->layout();
        }
    }
    // The widgets were gathered first because the layout's items, once deleted, can no longer be
    // asked for them.
    delete layout;
    qDeleteAll(widgets);
}

} // namespace pickerlists
