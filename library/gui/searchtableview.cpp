/*
 * Shows a one-column table of search criteria in which the horizontal header works as an add
 * button and each row's vertical header works as that row's delete button. The constructor creates
 * the model as a child of the view and wires clicks on the two headers to addRow and deleteRow.
 * The rowsInserted override gives each new row a red "-" header and an open editor, so rows get
 * this treatment however they reach the model.
 */
#include "searchtableview.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QBrush>
#include <QHeaderView>
#include <QModelIndex>
#include <QStandardItemModel>

SearchTableView::SearchTableView(QWidget* parent)
    : QTableView(parent), m_standardItemModel(new QStandardItemModel(0, 1, this))
{
    setModel(m_standardItemModel);

    // The single horizontal section shows a green "+" with a tooltip, so it reads as the add
    // button.
    m_standardItemModel->setHeaderData(0, Qt::Horizontal, tr("+"), Qt::DisplayRole);
    m_standardItemModel->setHeaderData(0, Qt::Horizontal, QBrush(Qt::green, Qt::SolidPattern),
                                       Qt::ForegroundRole);
    m_standardItemModel->setHeaderData(0, Qt::Horizontal, tr("AddSearchCriteria"), Qt::ToolTipRole);

    horizontalHeader()->setStretchLastSection(true);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::addRow);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &SearchTableView::deleteRow);
}

SearchTableView::~SearchTableView() = default;

QStandardItemModel* SearchTableView::getStandardItemModel() const
{
    return m_standardItemModel;
}

void SearchTableView::addRow(int)
{
    // Appended whichever header section was clicked, and never selected.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Inserting at rowCount() appends, so with three rows the new one lands at row 3.
    m_standardItemModel->insertRow(m_standardItemModel->rowCount());
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SearchTableView::deleteRow(int logicalIndex)
{
    // A vertical section's logical index is its row number, so clicking the "-" beside row 2
    // removes row 2.
    m_standardItemModel->removeRow(logicalIndex);
}

void SearchTableView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The view's own bookkeeping still runs, so that the editors of the rows
    // below move with them.
    QTableView::rowsInserted(parent, start, end);
    QAbstractItemModel* rows = model();
    // Only top-level rows get a header and an editor; with no model there is nothing to label.
    if (parent.isValid() || !rows)
        return;
    for (int row = start; row <= end; ++row) {
        rows->setHeaderData(row, Qt::Vertical, tr("-"), Qt::DisplayRole);
        rows->setHeaderData(row, Qt::Vertical, QBrush(Qt::red, Qt::SolidPattern), Qt::ForegroundRole);
        rows->setHeaderData(row, Qt::Vertical, tr("DeleteSearchCriteria"), Qt::ToolTipRole);
        // A persistent editor stays open without a click, so each criterion can be typed straight
        // away.
        openPersistentEditor(rows->index(row, 0, parent));
    }
}
