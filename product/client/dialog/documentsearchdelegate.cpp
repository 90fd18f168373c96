/*
 * Supplies the criteria table with a new DocumentSearchEditor for each edited cell, whatever the
 * style option and index; the editor's commit is relayed through the delegate's own commitData.
 */
#include "documentsearchdelegate.h"

#include "documentsearcheditor.h"

DocumentSearchDelegate::DocumentSearchDelegate(QObject* parent) : AbstractSearchDelegate(parent) {}

DocumentSearchDelegate::~DocumentSearchDelegate() = default;

QWidget* DocumentSearchDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    DocumentSearchEditor* editor = new DocumentSearchEditor(parent);
    // The view stores the row whenever the editor commits.
    connect(editor, &AbstractSearchEditor::commitData, this, &QAbstractItemDelegate::commitData);
    return editor;
}
