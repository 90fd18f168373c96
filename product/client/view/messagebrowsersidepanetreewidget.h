#ifndef QUILLON_CLIENT_VIEW_MESSAGEBROWSERSIDEPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_MESSAGEBROWSERSIDEPANETREEWIDGET_H

#include <QModelIndex>

#include "abstractsidepanetreewidget.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QTreeWidgetItem;
class QWidget;

// The message browser's folder tree: "Messages" for the user's root message
// folder and, under it, the folders made directly in it. It sends nothing: it
// reports clicks, the folder actions and drops as signals to its window.
class MessageBrowserSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserSidePaneTreeWidget(QWidget* parent);
    ~MessageBrowserSidePaneTreeWidget() override;

    QTreeWidgetItem* rootItem() const { return m_rootItem; }
    // The folder a drop on `item` would move a message into, when the item is
    // the root or a folder entry.
    static bool TargetFolderId(const QTreeWidgetItem* item, int& folderId);

signals:
    void messagesSelected();
    void messageFolderItemSelected(const kvis::data::MessageFolder& messageFolder);
    void insertMessage(const kvis::data::MessageFolder& messageFolder);
    void newMessage(int messageFolderId);
    void newMessageFolder(int messageFolderParentId);
    void moveMessage(const kvis::data::Message& message, int messageFolderId);
    void editMessageFolder(const kvis::data::MessageFolder& messageFolder);
    void deleteMessageFolder(const kvis::data::MessageFolder& messageFolder);

public slots:
    void hidePane();
    void showPane();
    void resetPane();
    void newMessage();
    void itemClicked(QTreeWidgetItem* item);
    void newMessageFolder();
    void editMessageFolder();
    void deleteMessageFolder();
    void addMessageFolderItem(const kvis::data::MessageFolder& messageFolder);
    void updateMessageFolderItem(const kvis::data::MessageFolder& messageFolder);
    void removeMessageFolderItem(int messageFolderId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    QTreeWidgetItem* m_rootItem;
};

#endif
