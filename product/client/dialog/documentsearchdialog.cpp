/*
 * Specializes the generic search dialog for documents with three result columns, a subfolder check
 * box added on request, and fillRow, which the folder dialogs call to put one document into a row.
 * The two slots only forward to the base class, so the constructor can connect them through this
 * class's member pointers.
 */
#include "documentsearchdialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <QTableWidgetItem>

#include "document3.pb.h"
#include "linguist.h"

DocumentSearchDialog::DocumentSearchDialog(QWidget* parent)
    : AbstractSearchDialog<DocumentSearchTableView>(parent)
{
    // The header order fixes the columns that fillRow fills: 0 is the name, 1 the creation date
    // and 2 the modification date.
    setColumnHeaders({tr("DocumentName"), Linguist::tr("CreationDate"), Linguist::tr("ModificationDate")});
    connect(m_tableWidget, &QTableWidget::itemSelectionChanged, this, &DocumentSearchDialog::itemSelectionChanged);
    connect(resetButton(), &QPushButton::clicked, this, &DocumentSearchDialog::reset);
}

DocumentSearchDialog::~DocumentSearchDialog() = default;

void DocumentSearchDialog::itemSelectionChanged()
{
    AbstractSearchDialog<DocumentSearchTableView>::itemSelectionChanged();
}

void DocumentSearchDialog::reset()
{
    AbstractSearchDialog<DocumentSearchTableView>::reset();
}

void DocumentSearchDialog::showSearchOutcome(bool searched)
{
    AbstractSearchDialog<DocumentSearchTableView>::showSearchOutcome(searched, tr("SearchFailed"));
}

QCheckBox* DocumentSearchDialog::addSearchSubfoldersCheckBox(const QString& text)
{
    // The check box is created without a parent; adding it to the layout reparents it to that
    // layout's widget.
    QCheckBox* checkBox = new QCheckBox(text);
    checkBox->setObjectName(QStringLiteral("searchSubfoldersCheckBox"));
    m_searchForLayout->addWidget(checkBox);
    return checkBox;
}

void DocumentSearchDialog::fillRow(int row, const kvis::data::Document& document, const QVariant& record, int role,
                                   const QFont* nameFont)
{
    QTableWidgetItem* name = new QTableWidgetItem(QString::fromStdString(document.document_name()));
    name->setData(role, record);
    if (nameFont != nullptr)
        name->setFont(*nameFont);
    m_tableWidget->setItem(row, 0, name);
    m_tableWidget->setItem(row, 1, new QTableWidgetItem(LocalDate(document.document_creation_date())));
    m_tableWidget->setItem(row, 2, new QTableWidgetItem(LocalDate(document.document_modification_date())));
}
