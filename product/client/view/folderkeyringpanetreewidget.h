#ifndef QUILLON_CLIENT_VIEW_FOLDERKEYRINGPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_FOLDERKEYRINGPANETREEWIDGET_H

#include "folderkey3.pb.h"
#include "keypanetreewidget.h"
#include "metatypes.h"

class QTreeWidgetItem;
class QWidget;

// The central widget of a folder keyring: one row per key with its
// Permissions, Days and Months ticks underneath, edited in place. Rows are
// found again by the key user's id. The tree never talks to the server.
class FolderKeyringPaneTreeWidget : public KeyPaneTreeWidget
{
    Q_OBJECT

public:
    // The row of that holder's key, or null.
    QTreeWidgetItem* keyItemOf(int userId);
    explicit FolderKeyringPaneTreeWidget(QWidget* parent);
    ~FolderKeyringPaneTreeWidget() override;

public slots:
    void addFolderKey(const kvis::data::FolderKey& folderKey);
    void updateFolderKey(const kvis::data::FolderKey& folderKey);
    void revertFolderKey(const kvis::data::FolderKey& folderKeyBase);
    void deleteFolderKey(int userId);
    void folderKeyChanged(QTreeWidgetItem* item, int column);
};

// A top-level row that holds a key.
bool IsFolderKeyTreeWidgetItem(const QTreeWidgetItem* item);
// The key row of any row under it (the item must not be null).
QTreeWidgetItem* GetFolderKeyTreeWidgetItem(QTreeWidgetItem* item);
// The saved and the edited copy of the key row's key (empty when none).
kvis::data::FolderKey GetFolderKeyBase(QTreeWidgetItem* item);
kvis::data::FolderKey GetFolderKey(QTreeWidgetItem* item);

#endif
