/*
 * Builds the criteria table with MessageSearchDelegate on column 0 and one starting row.
 */
#include "messagesearchtableview.h"

#include "messagesearchdelegate.h"

MessageSearchTableView::MessageSearchTableView(QWidget* parent) : SearchTableView(parent)
{
    setItemDelegateForColumn(0, new MessageSearchDelegate(this));
    addRow(0);
    resizeColumnToContents(0);
    show();
}

MessageSearchTableView::~MessageSearchTableView() = default;
