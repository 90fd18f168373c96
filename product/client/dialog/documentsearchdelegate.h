/*
 * Declares the delegate that the document criteria table installs on its first column; only
 * createEditor is overridden over AbstractSearchDelegate.
 */
#ifndef QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHDELEGATE_H
#define QUILLON_CLIENT_DIALOG_DOCUMENTSEARCHDELEGATE_H

#include "abstractsearchdelegate.h"

// Gives each document criteria row its DocumentSearchEditor.
class DocumentSearchDelegate : public AbstractSearchDelegate
{
    Q_OBJECT

public:
    explicit DocumentSearchDelegate(QObject* parent);
    ~DocumentSearchDelegate() override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

#endif
