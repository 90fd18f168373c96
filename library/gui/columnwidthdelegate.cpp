/*
 * Edits a column width in a table view with a spin box: the cell's display text is read as a
 * number into the box, and when editing finishes the value is written back to the model as an int
 * and the editor closes.
 */
#include "columnwidthdelegate.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QSpinBox>

namespace {

const int MINIMUM_WIDTH = 20;
const int MAXIMUM_WIDTH = 1000;

} // namespace

ColumnWidthDelegate::ColumnWidthDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

ColumnWidthDelegate::~ColumnWidthDelegate() = default;

QWidget* ColumnWidthDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex&) const
{
    auto* editor = new QSpinBox(parent);
    editor->setMinimum(MINIMUM_WIDTH);
    editor->setMaximum(MAXIMUM_WIDTH);
    // editingFinished fires on Enter or when focus leaves, so either commits the value and closes
    // the editor.
    connect(editor, &QSpinBox::editingFinished, this, &ColumnWidthDelegate::commitAndCloseEditor);
    return editor;
}

void ColumnWidthDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A cell whose text is not a number reads as 0, which the spin box raises to its minimum of
    // 20.
    if (auto* spinBox = qobject_cast<QSpinBox*>(editor))
        spinBox->setValue(index.data(Qt::DisplayRole).toInt());
}

void ColumnWidthDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    if (auto* spinBox = qobject_cast<QSpinBox*>(editor))
        model->setData(index, spinBox->value(), Qt::EditRole);
}

void ColumnWidthDelegate::commitAndCloseEditor()
{
    auto* editor = qobject_cast<QSpinBox*>(sender());
    if (editor == nullptr)
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
