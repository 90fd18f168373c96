#ifndef QUILLON_CLIENT_VIEW_MESSAGEBROWSERVIEW_H
#define QUILLON_CLIENT_VIEW_MESSAGEBROWSERVIEW_H

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QList>
#include <QSet>

#include "abstractbrowserview.h"
#include "arenareply.h"
#include "selectmessagereply3.pb.h"
#include "changejudge.h"
#include "changeretry.h"
#include "message3.pb.h"
#include "messagebrowsermainpanetreewidget.h"
#include "messagebrowsersidepanetreewidget.h"
#include "messagefolder3.pb.h"
#include "messageviewer.h"
#include "ownrequests.h"
#include "unsettledchange.h"

class FailureNotice;
class OutOfDateBar;
namespace google::protobuf {
class MessageLite;
}
class QAction;
class QCloseEvent;
class QMenu;
class QToolBar;
class QTreeWidgetItem;
class QWidget;

// The message browser: the user's message folders, the messages of the chosen
// folder with their permissions, and a preview of the chain of the message
// last clicked. A second click on the same row within five seconds opens it.
class MessageBrowserView
    : public AbstractBrowserView<MessageBrowserMainPaneTreeWidget, MessageBrowserSidePaneTreeWidget>,
      public MessageViewer
{
    Q_OBJECT

public:
    explicit MessageBrowserView(QWidget* parent);
    ~MessageBrowserView() override;

    // A received copy was opened: mark it read on the server and in the list.
    void handleOpenMessage(const kvis::data::Message& message);
    kvis::data::Message getMessage(const QTreeWidgetItem* item) const;

    MessageBrowserMainPaneTreeWidget* mainPane() const { return m_mainPane; }
    MessageBrowserSidePaneTreeWidget* sidePane() const { return m_sidePane; }
    // The line that says what failed; it stays until the user's next action.
    FailureNotice* failureNotice() const { return m_failureNotice; }
    // The bar in the list's pane that says what is shown may be out of date.
    OutOfDateBar* outOfDateBar() const { return m_outOfDate; }

signals:
    void showPanes();
    void hidePanes();
    void resetSidePane();
    void resetMainPane(int messageFolderId);
    void resetMessageViewerPane();
    void addMessageItem(const kvis::data::Message& message);
    void moveMessageItem(const kvis::data::Message& message);
    void removeMessageItem(int messageId);
    void addMessageFolderItem(const kvis::data::MessageFolder& messageFolder);
    void updateMessageFolderItem(const kvis::data::MessageFolder& messageFolder);
    void removeMessageFolderItem(int messageFolderId);
    void removeMessageFolderMessageItems(int messageFolderId);
    void updateMessageItem(const kvis::data::Message& message);
    void updateMessageItem(QTreeWidgetItem* item, int column);

public slots:
    void enterMode(int mode) override;
    void leaveMode(int mode) override;
    void messagesSelected();
    void messageFolderItemSelected(const kvis::data::MessageFolder& messageFolder);
    void newMessageFolder(int messageFolderParentId);
    void editMessageFolder(const kvis::data::MessageFolder& messageFolder);
    void deleteMessageFolder(const kvis::data::MessageFolder& messageFolder);
    void newMessage(int messageFolderId);
    void editMessage(const kvis::data::Message& message);
    void moveMessage(const kvis::data::Message& message, int messageFolderId);
    // The message's body left the program: the copy is audited.
    void copyBytesToClipboard(const kvis::data::Message& message, uint bytesOut);
    void deleteMessage(const kvis::data::Message& message);
    void saveMessage();
    void saveAllMessages();
    void searchMessages();
    void messageItemClicked(QTreeWidgetItem* treeWidgetItem, int column);
    void messageItemClickedUpdateActions(QTreeWidgetItem* treeWidgetItem, int column);
    void viewRefresh();
    void viewPermissionsToggled(bool checked);
    void toolsOptions();

protected slots:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void send(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload);
    // Sends one request of a listing marked as this window's own; nothing
    // once a request of the listing got no reply. False when the request was
    // not read (or not sent, after one that got no reply).
    bool requestListing(common::Opcode majorOpcode, const google::protobuf::MessageLite& request);
    // The user's own messages, then the copies he or she received, of one
    // folder (of every folder when none is given).
    void requestMessages(std::optional<int> folderId);
    // The rows the list shows, when a new listing of `folderId` replaces
    // them; none for a listing of another folder.
    QList<kvis::data::Message> rowsOfListing(int folderId) const;
    // After a listing that failed: the rows of `known` it did not bring back.
    void keepRowsLastKnown(const QList<kvis::data::Message>& known);
    // The list from its first row, nothing selected, with the focus.
    void showListingTop();
    // Sends a change of this window and returns what became of it.
    changes::Outcome sendChange(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload);
    // After an unknown outcome: the folders, or one message, read again from
    // the server and shown as they are there. False when the reading failed.
    bool rereadFolders();
    // The folder the list showed (`goneId`) is gone: the tree falls back to
    // "Messages", and the list reads it or is marked out of date.
    void fallBackToMessages(int goneId);
    // `found`, when given, gets the server's record as the shown listing has
    // it (none: not listed there).
    bool rereadMessage(const kvis::data::Message& message, std::optional<kvis::data::Message>* found = nullptr);
    // Says that a change may have been made and whether the re-read worked.
    void reportUnknown(bool reread);
    void reportRefusal(const QString& text);
    // A listing of this window failed in one of its requests.
    void reportListing();
    // The folders were read whole (`read`) or not: the bar stays while they
    // are not, whatever the messages' listings do meanwhile.
    void reportFolders(bool read);
    // Hides the bar, unless the recipients of rows listed could not be read.
    void markReadUnlessRecipientsFailed();
    // Another window's change of unknown outcome marks the list out of date.
    void followOthers(changes::Outcome outcome, bool mine);
    // Shows the out-of-date bar with `text` (empty: the usual text).
    void markOutOfDate(const QString& text);
    // Sends each permission edit and says what did not come through; false
    // when some ticks are still not on the server.
    bool savePermissions(const QList<kvis::data::Message>& edits);
    // The ids of the user's own messages of a folder (from the list when it
    // shows that folder whole); none when they could not be read.
    std::optional<QSet<int>> messageIdsOf(int folderId) const;
    // A message made after all: shown in the list if its folder is, and opened.
    void openCreatedMessage(int folderId, const kvis::data::Message& created);
    // Sends a folder change with the name typed: its outcome, and the
    // look-up that decides it should the answer be lost.
    using FolderChange = std::function<changeretry::Sent(const QString& name)>;
    // Asks for a folder's name until its change is made or the user gives up.
    void askFolderName(const QString& title, QString typed, RecordKind kind, int id, const FolderChange& change);
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeStandardToolBar();
    void connectSignals();
    void registerModes();
    void showChain(const kvis::data::Message& message);
    void enterSaveMode();
    void showInformation(const QString& text);

    // `mine`: the reply answers this window's own request.
    void handleDeleteMessageFolder(const std::string& request, const std::string& reply, bool mine);
    void handleDeleteMessage(const std::string& request, const std::string& reply);
    void handleDeleteMessageUser(const std::string& request, const std::string& reply, bool mine);
    void handleInsertMessageFolder(const std::string& request, const std::string& reply);
    void handleInsertMessage(const std::string& request, const std::string& reply, bool mine);
    // The listing handlers run for this window's own listings only.
    void handleSelectMessageFolder(common::Opcode minorOpcode, const std::string& request, const std::string& reply);
    void handleSelectMessage(common::Opcode minorOpcode, const std::string& request, const std::string& reply);
    void handleSelectMessageUser(common::Opcode minorOpcode, const std::string& request, const std::string& reply);
    void handleUpdateMessageFolder(const std::string& request, const std::string& reply);
    void handleMoveMessage(const std::string& request, const std::string& reply, bool mine);
    void handleUpdateMessage(const std::string& request, const std::string& reply);
    void handleMoveMessageUser(const std::string& request, const std::string& reply, bool mine);

    QMenu* m_newMenu;
    QAction* m_newMessageFolderAction;
    QAction* m_newMessageAction;
    QAction* m_saveAction;
    QAction* m_saveAllAction;
    QAction* m_editMessageFolderAction;
    QAction* m_editMessageAction;
    QAction* m_deleteMessageFolderAction;
    QAction* m_deleteMessageAction;
    QAction* m_searchMessagesAction;
    QAction* m_refreshAction;
    QAction* m_viewPermissionsAction;
    QAction* m_optionsAction;
    QAction* m_closeAction;
    QAction* m_aboutAction;

    FailureNotice* m_failureNotice;
    OutOfDateBar* m_outOfDate;
    QToolBar* m_outOfDateRow;
    // This window's requests on the bus and what became of them.
    OwnRequests m_requests{this};
    // Whether a part of its last listing failed.
    bool m_listingFailed = false;
    // Whether the folders shown are not the server's whole listing: the last
    // listing or re-read of the folders failed.
    bool m_foldersOutOfDate = false;
    // Set when a request of the listing got no reply: the rest is not sent.
    bool m_listingUnanswered = false;
    // Set when a box has already said why the server refused.
    bool m_refusalExplained = false;
    // The changes of this window's records whose outcome is unknown, one per
    // record: the next change of each looks it up first.
    std::unique_ptr<ChangeRetry> m_retry;
    // What the look-up of a New Message of unknown outcome found, by folder.
    std::map<int, std::optional<kvis::data::Message>> m_createdMessages;
    // Set when the last Save All left ticks the server did not take.
    bool m_saveFailed = false;

    // The message last clicked first, and when, by the program's clock.
    bool m_clicked = false;
    kvis::data::Message m_clickedMessage;
    std::chrono::system_clock::time_point m_clickedAt;
    // The record a move of this window dragged, until the move's reply.
    kvis::data::Message m_movedMessage;

    int modeStart = 0;
    int modeMessagesSelected = 0;
    int modeMessageFolderSelected = 0;
    int modeMessageFolderDeleted = 0;
    int modeMessageSelected = 0;
    int modeMessageModified = 0;
    int modeMessageReverted = 0;
    int modeMessageDeleted = 0;
    int modeMessageSaved = 0;
    int modeMessagesSaved = 0;

};

#endif
