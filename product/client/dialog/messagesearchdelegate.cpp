/*
 * Gives the criteria table's rows a MessageSearchEditor and passes each editor's commit on to the
 * view.
 */
#include "messagesearchdelegate.h"

#include "messagesearcheditor.h"

MessageSearchDelegate::MessageSearchDelegate(QObject* parent) : AbstractSearchDelegate(parent) {}

MessageSearchDelegate::~MessageSearchDelegate() = default;

QWidget* MessageSearchDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    MessageSearchEditor* editor = new MessageSearchEditor(parent);
    // The view stores the row whenever the editor commits.
    connect(editor, &AbstractSearchEditor::commitData, this, &QAbstractItemDelegate::commitData);
    return editor;
}
