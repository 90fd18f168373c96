#ifndef QUILLON_CLIENT_VIEW_SIDEPANELISTWIDGET_H
#define QUILLON_CLIENT_VIEW_SIDEPANELISTWIDGET_H

#include <QModelIndex>

#include "abstractsidepanelistwidget.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "metatypes.h"
#include "user3.pb.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QListWidgetItem;
class QWidget;

class UniformRowDelegate;

// The places of the document browser the user can go back to with one click:
// "Home Folder" and "Home Groups", then a shortcut to every folder, folder
// key, group key and user opened from the main pane, in the order first
// opened. Its selection is the window's current folder. A click tells the
// window what was selected and then asks it to open the place; folders and
// documents dragged from another list of the client onto Home Folder or a
// folder shortcut are to be moved there. The cursor keys do not move the
// current entry, and there is no context menu.
class SidePaneListWidget : public AbstractSidePaneListWidget
{
    Q_OBJECT

public:
    explicit SidePaneListWidget(QWidget* parent);
    ~SidePaneListWidget() override;

    // The selected entry when exactly one is selected and it is of `itemType`.
    QListWidgetItem* getSelectedListWidgetItemType(int itemType) const;

signals:
    void openHomeFolder();
    void openHomeGroups();
    void folderShortcutItemSelected(const kvis::data::Folder& folder);
    void folderKeyShortcutItemSelected(const kvis::data::FolderKey& folderKey);
    void groupKeyItemSelected(const kvis::data::GroupKey& groupKey);
    void userItemSelected(const kvis::data::User& user);
    // Declared for the windows that connect by name; this pane never emits it.
    void folderKeyItemSelected(const kvis::data::FolderKey& folderKey);
    void openFolder(const kvis::data::Folder& folder);
    void openGroupKey(const kvis::data::GroupKey& groupKey);
    void openUser(const kvis::data::User& user);
    void openFolderKey(const kvis::data::FolderKey& folderKey);
    void moveDocument(const kvis::data::Document& document, int folderId);
    void moveFolder(const kvis::data::Folder& folder, int folderId);

public slots:
    void open(QListWidgetItem* item);
    void addFolderShortcutItem(const kvis::data::Folder& folder);
    void addGroupKeyShortcutItem(const kvis::data::GroupKey& groupKey);
    void addUserShortcutItem(const kvis::data::User& user);
    void addFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey);
    void updateFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey);
    void renameFolderShortcutItem(const kvis::data::Folder& folder);
    void redescribeFolderShortcutItem(const kvis::data::Folder& folder);
    void removeFolderShortcutItem(int folderId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    QListWidgetItem* findShortcut(int itemType, int identity) const;
    QListWidgetItem* appendShortcut(int itemType, const QString& text, const char* icon);

    UniformRowDelegate* m_rows = nullptr;
};

#endif
