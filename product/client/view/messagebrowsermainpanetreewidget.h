#ifndef QUILLON_CLIENT_VIEW_MESSAGEBROWSERMAINPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_MESSAGEBROWSERMAINPANETREEWIDGET_H

#include <array>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QString>

#include "abstractmainpanetreewidget.h"
#include "dbint.h"
#include "message3.pb.h"

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;
class QTreeWidgetItem;
class QWidget;
class MessageTreeWidgetItem;

// The message browser's list: one row per message with its Permissions group,
// the copy last received from the server and the copy with the owner's unsaved
// permission edits. Messages are dragged out of it to be moved.
class MessageBrowserMainPaneTreeWidget : public AbstractMainPaneTreeWidget
{
    Q_OBJECT

public:
    enum Role { MessageBaseRole = 256, MessageEditRole = 257, MessageItemKindRole = 258 };

    explicit MessageBrowserMainPaneTreeWidget(QWidget* parent);
    ~MessageBrowserMainPaneTreeWidget() override;

    const QTreeWidgetItem* getTopLevelItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* getTopLevelItem(QTreeWidgetItem* item);
    bool isMessageModified(const QTreeWidgetItem* item, kvis::data::Message& edited,
                           kvis::data::Message& base) const;
    bool isMessageModified(const QTreeWidgetItem* item) const;
    bool isMessageModified() const;
    bool isMessageModified(QList<QString>& subjects) const;
    void handleOpenMessage(const kvis::data::Message& message);
    QTreeWidgetItem* createMessageTreeWidgetItem(const kvis::data::Message& message);
    // The first row of the message id, or null.
    QTreeWidgetItem* findMessageItem(int messageId) const;
    // The edited copy of the row of `item`, read in place; null when the item
    // belongs to no message row.
    const kvis::data::Message* editedMessage(const QTreeWidgetItem* item) const;
    // Between these two the rows a listing adds are collected and join the
    // list in one step, sorted once; the last one becomes the current row.
    // Calls nest; the outermost end adds the rows.
    void beginListing();
    void endListing();
    int messageFolderId() const { return m_messageFolderId; }
    // Whether the recipients of some rows could not be read (their To is blank).
    bool recipientsUnread() const { return m_recipientsUnreachable; }
    // The server's copy of every row shown, in the list's order.
    QList<kvis::data::Message> shownMessages() const;
    // Whether the list itself is setting check states (no user edit).
    bool isSettingChecks() const { return m_settingChecks; }

signals:
    void editMessage(const kvis::data::Message& message);
    void deleteMessage(const kvis::data::Message& message);
    void moveMessage(const kvis::data::Message& message, int messageFolderId);
    void resetMessageViewerPane();
    // A look-up of a row's recipients failed: the To cells stay blank.
    void recipientsUnreachable();
    // A drag gave another program the message with its body.
    void copyBytesToClipboard(const kvis::data::Message& message, uint bytesOut);

public slots:
    void hidePane();
    void showPane();
    void resetPane(int messageFolderId);
    void resetPane();
    void editMessage();
    void deleteMessage();
    void addMessageItem(const kvis::data::Message& message);
    void updateMessageItem(const kvis::data::Message& message);
    void updateMessageItem(QTreeWidgetItem* item, int column = 0);
    void moveMessageItem(const kvis::data::Message& message);
    void removeMessageItem(int messageId);
    void removeMessageFolderMessageItems(int messageFolderId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void takeCheckState(QTreeWidgetItem* item, int column);

private:
    friend class MessageTreeWidgetItem;

    void performDrag();
    MessageTreeWidgetItem* buildRow(const kvis::data::Message& message);
    void clearRows();
    // A row is being deleted: it leaves the index.
    void forgetRow(MessageTreeWidgetItem* row);
    // The To cell of a row, looked up when first shown or read.
    QString recipientsOf(const kvis::data::Message& message);
    void setCells(MessageTreeWidgetItem* row, const kvis::data::Message& message);
    void setChecks(QTreeWidgetItem* row, const kvis::data::Message& message);

    DbInt m_messageFolderId;
    QPoint m_dragStartPosition;
    // One icon of each kind shared by every row, by parent relation: a
    // listing does not read the same image once per row.
    const std::array<QIcon, 4> m_icons;
    // The Permissions group's texts, looked up once rather than per row.
    const QString m_groupText;
    QList<QString> m_permissionTexts;
    // Set while the list itself sets check states, which are no user edits.
    bool m_settingChecks = false;
    // The rows of each message id, so that a listing finds a row without
    // walking the list once per added message.
    QHash<int, QList<MessageTreeWidgetItem*>> m_rowsById;
    int m_listingDepth = 0;
    // Set once a look-up of recipients got no readable reply: the other rows
    // of this listing stay blank rather than each waiting on the same server
    // in turn (every row at a sort by the To column). A new listing asks again.
    bool m_recipientsUnreachable = false;
    QList<MessageTreeWidgetItem*> m_pendingRows;
};

#endif
