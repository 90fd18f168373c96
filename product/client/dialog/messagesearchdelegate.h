/*
 * Declares the delegate that the message criteria table uses for its first column.
 */
#ifndef QUILLON_CLIENT_DIALOG_MESSAGESEARCHDELEGATE_H
#define QUILLON_CLIENT_DIALOG_MESSAGESEARCHDELEGATE_H

#include "abstractsearchdelegate.h"

// Gives each message criteria row its MessageSearchEditor.
class MessageSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit MessageSearchDelegate(QObject* parent);
    ~MessageSearchDelegate() override;

    // Ignores the option and index: every row gets the same kind of editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

#endif
