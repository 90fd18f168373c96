/*
 * A dialog that asks for a new table's alignment, cell padding and spacing, rows, columns and a
 * width for each column. The getters return the widgets themselves, so callers read the values
 * straight from them. The column width list follows the columns spin box: its valueChanged signal
 * calls columnsSpinBoxValueChanged, which removes or appends editable items. Ok accepts the dialog
 * and Cancel rejects it.
 */
#include "inserttabledialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "columnwidthdelegate.h"
#include "linguist.h"

// Every child widget has the dialog as its parent, so the dialog owns and deletes them.
InsertTableDialog::InsertTableDialog(QWidget* parent)
    : QDialog(parent),
      m_alignmentComboBox(new QComboBox(this)),
      m_cellPaddingSpinBox(new QSpinBox(this)),
      m_cellSpacingSpinBox(new QSpinBox(this)),
      m_rowsSpinBox(new QSpinBox(this)),
      m_columnsSpinBox(new QSpinBox(this)),
      m_columnsListWidget(new QListWidget(this)),
      m_okPushButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelPushButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    setWindowTitle(tr("InsertTableDialogTitle"));
    // Fixed texts: the alignments are not looked up in the catalogue.
    m_alignmentComboBox->addItems(
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centered"), QStringLiteral("Justified")});
    // Padding and spacing get no range of their own, so they keep QSpinBox's default of 0 to 99.
    m_cellPaddingSpinBox->setValue(1);
    m_cellSpacingSpinBox->setValue(1);
    // The minimum is set before the value, so a table always has at least one row and one column.
    m_rowsSpinBox->setMinimum(1);
    m_columnsSpinBox->setMinimum(1);
    m_rowsSpinBox->setValue(1);
    m_columnsSpinBox->setValue(1);
    m_columnsListWidget->setItemDelegate(new ColumnWidthDelegate(m_columnsListWidget));
    // The spin box is not connected yet and its value does not change here, so the first column's
    // width item is added by hand.
    appendColumnWidth();

    // Object names let the widgets be found by name with findChild.
    m_alignmentComboBox->setObjectName(QStringLiteral("alignmentComboBox"));
    m_cellPaddingSpinBox->setObjectName(QStringLiteral("cellPaddingSpinBox"));
    m_cellSpacingSpinBox->setObjectName(QStringLiteral("cellSpacingSpinBox"));
    m_rowsSpinBox->setObjectName(QStringLiteral("rowsSpinBox"));
    m_columnsSpinBox->setObjectName(QStringLiteral("columnsSpinBox"));
    m_columnsListWidget->setObjectName(QStringLiteral("columnsListWidget"));
    m_okPushButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));

    auto* form = new QFormLayout;
    form->addRow(tr("Alignment"), m_alignmentComboBox);
    form->addRow(tr("CellPadding"), m_cellPaddingSpinBox);
    form->addRow(tr("CellSpacing"), m_cellSpacingSpinBox);
    form->addRow(tr("Rows"), m_rowsSpinBox);
    form->addRow(tr("Columns"), m_columnsSpinBox);
    auto* widths = new QGroupBox(tr("ColumnWidths"), this);
    auto* widthsLayout = new QVBoxLayout(widths);
    widthsLayout->addWidget(m_columnsListWidget);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okPushButton);
    buttons->addWidget(m_cancelPushButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widths);
    layout->addLayout(buttons);

    // Enter in the dialog presses Ok.
    m_okPushButton->setDefault(true);
    connect(m_okPushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelPushButton, &QPushButton::clicked, this, &QDialog::reject);
    // QOverload picks the int form of the valueChanged signal.
    connect(m_columnsSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &InsertTableDialog::columnsSpinBoxValueChanged);
}

InsertTableDialog::~InsertTableDialog() = default;

QComboBox* InsertTableDialog::getAlignmentComboBox() const
{
    return m_alignmentComboBox;
}

QSpinBox* InsertTableDialog::getCellPaddingSpinBox() const
{
    return m_cellPaddingSpinBox;
}

QSpinBox* InsertTableDialog::getCellSpacingSpinBox() const
{
    return m_cellSpacingSpinBox;
}

QSpinBox* InsertTableDialog::getRowsSpinBox() const
{
    return m_rowsSpinBox;
}

QSpinBox* InsertTableDialog::getColumnsSpinBox() const
{
    return m_columnsSpinBox;
}

QListWidget* InsertTableDialog::getColumnsListWidget() const
{
    return m_columnsListWidget;
}

// From 3 to 1, the last two items are taken and deleted. From 1 to 3, two items of "100" are
// appended. Earlier widths are kept either way.
void InsertTableDialog::columnsSpinBoxValueChanged(int value)
{
    while (m_columnsListWidget->count() > value)
        delete m_columnsListWidget->takeItem(m_columnsListWidget->count() - 1);
    while (m_columnsListWidget->count() < value)
        appendColumnWidth();
}

void InsertTableDialog::appendColumnWidth()
{
    // Giving the list as the parent appends the item at its end.
    auto* item = new QListWidgetItem(QStringLiteral("100"), m_columnsListWidget);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}
