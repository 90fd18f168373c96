#ifndef QUILLON_CLIENT_VIEW_MAINPANELISTWIDGET_H
#define QUILLON_CLIENT_VIEW_MAINPANELISTWIDGET_H

#include <functional>
#include <string_view>

#include <QHash>
#include <QIcon>
#include <QPoint>

#include "abstractmainpanelistwidget.h"
#include "document3.pb.h"
#include "droprules.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "metatypes.h"
#include "user3.pb.h"

class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QListWidgetItem;
class QMimeData;
class QMouseEvent;
class QWidget;
class UniformRowDelegate;

// The main list of the document browser: the folders and documents of a
// folder, the keys reached through a user or a folder key, the group keys of
// the home groups and the users of a group. The window fills it through the
// slots and hears through the signals what the user selects, opens, copies,
// deletes, renames, redescribes, moves and asks the keyring of; the pane
// itself never talks to the server and changes no item on a drop.
//
// Within a kind there is at most one item per identity (a folder's, a
// document's, a group's or a user's id; for keys the folder or document they
// open). The identities are kept in hashes that follow every removal, so that
// a listing of thousands of rows is not one scan of the pane per row.
//
// Drags carry the stored record under "kvis/proto/Document" or
// "kvis/proto/Folder", exactly its serialized bytes, whole to the panes of
// the program; another program reads a document without its body unless the
// document allows copying, and when it does, the pane reports the copy.
//
// With nothing selected the context menu offers the window's own actions
// named "pasteItemAction", "newFolderAction" and "newDocumentAction" that are
// enabled; a window without them gets no menu there.
class MainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit MainPaneListWidget(QWidget* parent);
    ~MainPaneListWidget() override;

    void copyItem(QListWidgetItem* item);
    void deleteItem(QListWidgetItem* item);
    void renameItem(QListWidgetItem* item);
    void redescribeItem(QListWidgetItem* item);
    void openItemKeyring(QListWidgetItem* item);
    // Starts a drag of the current item, when it is a folder or a document.
    void performDrag();
    // How the pane learns the folder its window has open (false: none), into
    // which a drop on empty space moves.
    void setOpenFolderReader(std::function<bool(int& folderId)> reader);

signals:
    void noItemSelected();
    void folderItemSelected(const kvis::data::Folder& folder);
    void documentItemSelected(const kvis::data::Document& document);
    void groupKeyItemSelected(const kvis::data::GroupKey& groupKey);
    void userItemSelected(const kvis::data::User& user);
    void folderKeyItemSelected(const kvis::data::FolderKey& folderKey);
    void documentKeyItemSelected(const kvis::data::DocumentKey& documentKey);
    void addFolderShortcutItem(const kvis::data::Folder& folder);
    void addGroupKeyShortcutItem(const kvis::data::GroupKey& groupKey);
    void addUserShortcutItem(const kvis::data::User& user);
    void addFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey);
    void removeFolderShortcutItem(int folderId);
    void renameFolderShortcutItem(const kvis::data::Folder& folder);
    void redescribeFolderShortcutItem(const kvis::data::Folder& folder);
    void openFolder(const kvis::data::Folder& folder);
    void deleteFolder(const kvis::data::Folder& folder);
    void renameFolder(const kvis::data::Folder& folder);
    void redescribeFolder(const kvis::data::Folder& folder);
    void openFolderKeyring(const kvis::data::Folder& folder);
    void moveFolder(const kvis::data::Folder& folder);
    void moveFolder(const kvis::data::Folder& folder, int folderId);
    void openDocument(const kvis::data::Document& document);
    void copyDocument(const kvis::data::Document& document);
    void deleteDocument(const kvis::data::Document& document);
    void renameDocument(const kvis::data::Document& document);
    void redescribeDocument(const kvis::data::Document& document);
    void openDocumentKeyring(const kvis::data::Document& document);
    void moveDocument(const kvis::data::Document& document);
    void moveDocument(const kvis::data::Document& document, int folderId);
    void openGroupKey(const kvis::data::GroupKey& groupKey);
    void openUser(const kvis::data::User& user);
    void openFolderKey(const kvis::data::FolderKey& folderKey);
    void openDocumentKey(const kvis::data::DocumentKey& documentKey);
    // A drag gave another program the document with its body.
    void copyBytesToClipboard(const kvis::data::Document& document, uint bytesOut);

public slots:
    void itemSelectionChanged();
    void openItem(QListWidgetItem* item);
    void copyItem();
    void openItem();
    void deleteItem();
    void renameItem();
    void redescribeItem();
    void openItemKeyring();
    void addFolderItem(const kvis::data::Folder& folder);
    void removeFolderItem(int folderId);
    void renameFolderItem(const kvis::data::Folder& folder);
    void redescribeFolderItem(const kvis::data::Folder& folder);
    void addDocumentItem(const kvis::data::Document& document);
    void removeDocumentItem(int documentId);
    void updateDocumentItem(const kvis::data::Document& document);
    void addGroupKeyItem(const kvis::data::GroupKey& groupKey);
    void addUserItem(const kvis::data::User& user);
    void addFolderKeyItem(const kvis::data::FolderKey& folderKey);
    void addDocumentKeyItem(const kvis::data::DocumentKey& documentKey);
    void updateDocumentKeyItem(const kvis::data::DocumentKey& documentKey);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The items of one kind by identity; see the class comment. Rows added
    // with an identity above every listed one (a listing in id order) are
    // left out until the index is next looked at, which puts them in.
    struct Index
    {
        QHash<int, QListWidgetItem*> items;
        bool partial = false;
        bool any = false;
        int highest = 0;
    };

    Index* indexOf(int itemType);
    void indexRows(Index& index, int itemType);
    static int identityOf(const QListWidgetItem* item);
    QListWidgetItem* findItem(int itemType, int identity);
    // The item is complete before it joins the list, so that no row is
    // announced as changed while a listing fills the pane. It keeps the
    // record once and makes its text and tool tip when shown; `name` is the
    // text's width to make room for, when it is not fitted already. A record
    // whose identity is listed changes nothing: false.
    template <class Record>
    bool appendItem(int itemType, int identity, const Record& record, int role, const char* icon,
                    QString (*text)(const Record&), QString (*toolTip)(const Record&), std::string_view name);
    // The shared icon of a kind, looked up once per pane.
    const QIcon& icon(const char* path);
    void forget(int first, int last);
    void forgetAll();
    template <class Key, class Adapter, class Validator>
    friend void addKeyItem(MainPaneListWidget* pane, const Key& key, int type, int role, const char* icon);
    void emptyContextMenu(const QPoint& globalPosition);
    droprules::Decision decideDrop(const QDropEvent& event, droprules::Stage stage) const;

    QAction* m_openAction;
    QAction* m_copyAction;
    QAction* m_deleteAction;
    QAction* m_renameAction;
    QAction* m_redescribeAction;
    QAction* m_openItemKeyringAction;
    QPoint m_dragStartPosition;
    std::function<bool(int& folderId)> m_openFolderReader;
    // Every row has one height: the view measures one row, made as wide as
    // the widest name.
    UniformRowDelegate* m_rows;
    QHash<const char*, QIcon> m_icons;
    Index m_folders;
    Index m_documents;
    Index m_groupKeys;
    Index m_users;
    Index m_folderKeys;
    Index m_documentKeys;
};

#endif
