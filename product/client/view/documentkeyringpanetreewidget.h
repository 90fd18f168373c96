#ifndef QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_DOCUMENTKEYRINGPANETREEWIDGET_H

#include "documentkey3.pb.h"
#include "keypanetreewidget.h"
#include "metatypes.h"

class QTreeWidgetItem;
class QWidget;

// The central widget of a document keyring: one row per key with its
// Permissions, Days and Months ticks underneath, edited in place. Rows are
// found again by the key user's id. The tree never talks to the server.
class DocumentKeyringPaneTreeWidget : public KeyPaneTreeWidget
{
    Q_OBJECT

public:
    // The row of that holder's key, or null.
    QTreeWidgetItem* keyItemOf(int userId);
    explicit DocumentKeyringPaneTreeWidget(QWidget* parent);
    ~DocumentKeyringPaneTreeWidget() override;

public slots:
    void addDocumentKey(const kvis::data::DocumentKey& documentKey);
    void updateDocumentKey(const kvis::data::DocumentKey& documentKey);
    void revertDocumentKey(const kvis::data::DocumentKey& documentKeyBase);
    void deleteDocumentKey(int userId);
    void documentKeyChanged(QTreeWidgetItem* item, int column);
};

// A top-level row that holds a key.
bool IsDocumentKeyTreeWidgetItem(const QTreeWidgetItem* item);
// The key row of any row under it (the item must not be null).
QTreeWidgetItem* GetDocumentKeyTreeWidgetItem(QTreeWidgetItem* item);
// The saved and the edited copy of the key row's key (empty when none).
kvis::data::DocumentKey GetDocumentKeyBase(QTreeWidgetItem* item);
kvis::data::DocumentKey GetDocumentKey(QTreeWidgetItem* item);

#endif
