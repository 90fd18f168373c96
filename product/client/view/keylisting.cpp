#include "keylisting.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "outofdatebar.h"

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
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        item->setFlags(item->parent() == nullptr ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                                 : Qt::ItemIsEnabled);
    }
}

QWidget* UnderBar(QWidget* pane, OutOfDateBar*& bar)
{
    auto* central = new QWidget(pane->parentWidget());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new OutOfDateBar(central);
    layout->addWidget(bar);
    layout->addWidget(pane, 1);
    return central;
}

} // namespace keylisting
