/*
 * Installs the document delegate on column 0, adds a first row, sizes that column to fit and shows
 * the table.
 */
#include "documentsearchtableview.h"

#include "documentsearchdelegate.h"

DocumentSearchTableView::DocumentSearchTableView(QWidget* parent) : SearchTableView(parent)
{
    setItemDelegateForColumn(0, new DocumentSearchDelegate(this));
    addRow(0);
    resizeColumnToContents(0);
    show();
}

DocumentSearchTableView::~DocumentSearchTableView() = default;
