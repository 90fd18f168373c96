#ifndef QUILLON_GUI_SEARCHTABLEVIEW_H
#define QUILLON_GUI_SEARCHTABLEVIEW_H

#include <QTableView>

class QModelIndex;
class QStandardItemModel;
class QWidget;

// The table of search criteria: one column, one row per criterion, each row
// always showing its editor. The "+" header appends a row, the "-" header of a
// row deletes it; the last row may go too. The search dialogs read the rows
// from getStandardItemModel().
class SearchTableView : public QTableView
{
    Q_OBJECT

public:
    explicit SearchTableView(QWidget* parent);
    ~SearchTableView() override;

    QStandardItemModel* getStandardItemModel() const;

protected slots:
    void addRow(int logicalIndex);
    void deleteRow(int logicalIndex);
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    QStandardItemModel* m_standardItemModel;
};

#endif
