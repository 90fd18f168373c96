#ifndef QUILLON_CLIENT_DIALOG_ABSTRACTSEARCHDIALOG_H
#define QUILLON_CLIENT_DIALOG_ABSTRACTSEARCHDIALOG_H

#include <string>

#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include "dbtimestamp.h"
#include "linguist.h"
#include "outofdatebar.h"

// What every search dialog shares: "All" or "Any" of the criteria, the
// criteria table T (a SearchTableView that starts with one empty row), the
// result table, and the Open, Search, Reset and Close buttons. A concrete
// dialog adds its result columns, its title, its requests and their exchange
// (search()) and the accessor that hands the chosen records to its caller; it
// declares itemSelectionChanged(), reset() and search() as slots and connects
// them itself.
template <class T>
class AbstractSearchDialog : public QDialog
{
public:
    explicit AbstractSearchDialog(QWidget* parent)
        : QDialog(parent),
          m_allRadioButton(new QRadioButton(Linguist::tr("AllOfTheFollowing"))),
          m_anyRadioButton(new QRadioButton(Linguist::tr("AnyOfTheFollowing"))),
          m_tableWidget(new QTableWidget(this)),
          m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply
                                           | QDialogButtonBox::Reset | QDialogButtonBox::Close)),
          m_searchTableView(new T(this)),
          m_searchForLayout(new QHBoxLayout),
          m_outOfDateBar(new OutOfDateBar(this))
    {
        m_allRadioButton->setObjectName(QStringLiteral("allRadioButton"));
        m_anyRadioButton->setObjectName(QStringLiteral("anyRadioButton"));
        m_tableWidget->setObjectName(QStringLiteral("resultTableWidget"));
        m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
        m_searchTableView->setObjectName(QStringLiteral("searchTableView"));
        m_allRadioButton->setChecked(true);

        openButton()->setText(Linguist::tr("Open"));
        openButton()->setEnabled(false);
        searchButton()->setText(Linguist::tr("Search"));
        searchButton()->setFocus();
        QObject::connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
        QObject::connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The bar's Refresh searches again with the criteria on screen.
        QObject::connect(m_outOfDateBar, &OutOfDateBar::refreshRequested, this, [this] { search(); });

        m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_tableWidget->setSelectionMode(QAbstractItemView::MultiSelection);
        m_tableWidget->setSortingEnabled(true);

        setMinimumSize(640, 480);

        m_searchForLayout->addWidget(m_allRadioButton);
        m_searchForLayout->addWidget(m_anyRadioButton);
        m_searchForLayout->addStretch();
        QGroupBox* searchForGroupBox = new QGroupBox(Linguist::tr("SearchFor"));
        searchForGroupBox->setLayout(m_searchForLayout);

        QVBoxLayout* layout = new QVBoxLayout(this);
        layout->addWidget(searchForGroupBox);
        layout->addWidget(m_searchTableView);
        layout->addWidget(m_outOfDateBar);
        layout->addWidget(m_tableWidget);
        layout->addWidget(m_buttonBox);
        searchButton()->setFocus();
    }

    virtual void itemSelectionChanged() { openButton()->setEnabled(!m_tableWidget->selectedItems().isEmpty()); }

    virtual void reset()
    {
        QStandardItemModel* criteria = m_searchTableView->getStandardItemModel();
        criteria->removeRows(0, criteria->rowCount());
        criteria->insertRow(0);
        m_tableWidget->setRowCount(0);
        // The bar spoke of the rows just taken away.
        m_outOfDateBar->markRead();
        itemSelectionChanged();
    }

    virtual void search() = 0;

protected:
    QPushButton* openButton() const { return m_buttonBox->button(QDialogButtonBox::Ok); }
    QPushButton* searchButton() const { return m_buttonBox->button(QDialogButtonBox::Apply); }
    QPushButton* resetButton() const { return m_buttonBox->button(QDialogButtonBox::Reset); }

    // Says in the pane whether the search was read whole (true) or not: a
    // search that failed keeps the rows shown before it, and the bar says
    // they are not its result.
    void showSearchOutcome(bool searched, const QString& failedText)
    {
        if (searched)
            m_outOfDateBar->markRead();
        else
            m_outOfDateBar->markOutOfDate(failedText);
    }

    bool allOfTheFollowing() const { return m_allRadioButton->isChecked(); }
    const QStandardItemModel& criteria() const { return *m_searchTableView->getStandardItemModel(); }

    void setColumnHeaders(const QStringList& headers)
    {
        m_tableWidget->setColumnCount(headers.size());
        m_tableWidget->setHorizontalHeaderLabels(headers);
        m_tableWidget->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        // Until the user clicks a header: the first column, descending. The
        // header's own start value depends on when its columns arrived.
        m_tableWidget->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    }

    // Rows are filled with sorting off: with it on, every cell set would move
    // its row, and the later cells of a record would land on other rows.
    // Switching it on again sorts whole rows by the current column.
    class Filling
    {
    public:
        explicit Filling(QTableWidget* table) : m_table(table) { m_table->setSortingEnabled(false); }
        ~Filling()
        {
            m_table->setSortingEnabled(true);
            if (m_table->rowCount() > 0)
                m_table->resizeColumnsToContents();
        }
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        QTableWidget* m_table;
    };

    // A record's date as the machine's local time; empty when it is no time.
    static QString LocalDate(const std::string& text)
    {
        const DbTimestamp timestamp(text);
        return timestamp.isValid() ? QString::fromStdString(timestamp.toLocalRfcString()) : QString();
    }

    // The records of the selected rows, in the order the table reports its
    // selected items; only column-0 items hold one.
    template <class Record, class Add>
    void collectSelected(int role, Add add) const
    {
        const QList<QTableWidgetItem*> items = m_tableWidget->selectedItems();
        for (const QTableWidgetItem* item : items) {
            const QVariant value = item->data(role);
            if (value.canConvert<Record>() && value.userType() == qMetaTypeId<Record>())
                add(value.value<Record>());
        }
    }

    QRadioButton* m_allRadioButton;
    QRadioButton* m_anyRadioButton;
    QTableWidget* m_tableWidget;
    QDialogButtonBox* m_buttonBox;
    T* m_searchTableView;
    QHBoxLayout* m_searchForLayout;
    // Above the results while the last search could not be read whole.
    OutOfDateBar* m_outOfDateBar;
};

#endif
