/*
 * Answers the list's kind role in column 0 from the stored kind, unless a value was set through
 * that role.
 */
#include "messagekinditem.h"

#include "messagebrowsermainpanetreewidget.h"

QVariant MessageKindItem::data(int column, int role) const
{
    const QVariant own = QTreeWidgetItem::data(column, role);
    if (column == 0 && role == MessageBrowserMainPaneTreeWidget::MessageItemKindRole && !own.isValid())
        return m_kind;
    return own;
}
