#ifndef QUILLON_CLIENT_VIEW_DOCUMENTBROWSERVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTBROWSERVIEW_H

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QClipboard>
#include <QSet>

#include "abstractbrowserview.h"
#include "buscodes.h"
#include "changejudge.h"
#include "changeretry.h"
#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "groupkey3.pb.h"
#include "mainpanelistwidget.h"
#include "ownrequests.h"
#include "sidepanelistwidget.h"
#include "unsettledchange.h"
#include "user3.pb.h"

class FailureNotice;
class OutOfDateBar;
class QAction;
class QMenu;
class SessionDuration;

// The window in which a user works with documents: the side pane holds the
// home entries and shortcuts, the main pane what the chosen one leads to. It
// sends the requests, fills its main pane from the listings it asked for
// itself, and follows every change reply (whoever sent the request) against
// the folder it shows, so that all open browsers stay in step; it speaks only
// of the outcomes of its own requests. A listing that fails keeps the rows
// last known of the same place and marks the pane out of date until a
// listing succeeds.
class DocumentBrowserView : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
    Q_OBJECT

public:
    explicit DocumentBrowserView(QWidget* parent = nullptr);
    ~DocumentBrowserView() override;

    // The folder the side pane has selected (the home folder or a folder
    // shortcut); false, leaving folderId as it was, for anything else.
    bool currentFolderId(int& folderId) const;
    // Countdown off, main pane emptied.
    void reset();

    MainPaneListWidget* mainPane() const { return m_mainPane; }
    SidePaneListWidget* sidePane() const { return m_sidePane; }
    SessionDuration* sessionDuration() const { return m_sessionDuration; }
    FailureNotice* failureNotice() const { return m_failureNotice; }
    OutOfDateBar* outOfDateBar() const { return m_outOfDate; }

signals:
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
    void addFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey);
    void updateFolderKeyShortcutItem(const kvis::data::FolderKey& folderKey);
    void addDocumentKeyItem(const kvis::data::DocumentKey& documentKey);
    void updateDocumentKeyItem(const kvis::data::DocumentKey& documentKey);

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(), const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0, const std::string& reply = std::string()) override;
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

    void openHomeFolder();
    void openHomeGroups();
    void newFolder();
    void noItemSelected();
    void folderItemSelected(const kvis::data::Folder& folder);
    void folderShortcutItemSelected(const kvis::data::Folder& folder);
    void folderKeyShortcutItemSelected(const kvis::data::FolderKey& folderKey);
    void documentItemSelected(const kvis::data::Document& document);
    void groupKeyItemSelected(const kvis::data::GroupKey& groupKey);
    void userItemSelected(const kvis::data::User& user);
    void folderKeyItemSelected(const kvis::data::FolderKey& folderKey);
    void documentKeyItemSelected(const kvis::data::DocumentKey& documentKey);
    // Lists the folder; false when a listing failed (the pane is then marked
    // out of date).
    bool openFolder(const kvis::data::Folder& folder);
    void deleteFolder(const kvis::data::Folder& folder);
    void renameFolder(const kvis::data::Folder& folder);
    void redescribeFolder(const kvis::data::Folder& folder);
    void openFolderKeyring(const kvis::data::Folder& folder);
    void moveFolder(const kvis::data::Folder& folder);
    void moveFolder(const kvis::data::Folder& folder, int folderId);
    void newDocument();
    void openDocument(const kvis::data::Document& document);
    void copyDocument(const kvis::data::Document& document);
    void pasteItem();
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
    void clipboardChanged(QClipboard::Mode mode);
    void folderDocumentSearch();
    // The document's body left the program: the copy is audited.
    void copyBytesToClipboard(const kvis::data::Document& document, uint bytesOut);

private:
    void initializeActions();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeToolBar();
    void connectPanes();

    // Sends a request with this window marked as its requester: the bus is
    // synchronous, so the listing replies that arrive inside the emit are
    // this window's own (any other browser leaves them alone).
    OwnRequests::Sent request(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload);
    struct Listing
    {
        common::Opcode majorOpcode;
        common::Opcode minorOpcode;
        std::string payload;
    };
    // Empties the main pane and fills it from `listings`, the place `place`
    // names. When one fails, the pane keeps the rows it last knew of that same
    // place (a new place shows what did come) and the out-of-date bar shows
    // until a listing succeeds; false then.
    bool list(const std::string& place, const std::vector<Listing>& listings);
    bool clipboardHoldsDocument() const;
    // One row of the enabling table: a character per action (NewFolder,
    // NewDocument, OpenItem, CopyItem, PasteItem, DeleteItem, RenameItem,
    // RedescribeItem, OpenItemKeyring, Search), "1" on, "0" off, "-" kept.
    void applyRow(const char* row);
    void showRefusal(const QString& text);

    // The requests of the navigation: a folder's and a document's keyring,
    // the keys I hold in a user's home folder, and the document keys of a
    // folder key.
    void selectFolderKey(const kvis::data::Folder& folder);
    Listing selectFolderKey(const kvis::data::User& user) const;
    void selectDocumentKey(const kvis::data::Document& document);
    Listing selectDocumentKey(const kvis::data::User& user) const;
    void selectDocumentKey(const kvis::data::FolderKey& folderKey);
    void folderDocumentSearch(const kvis::data::Folder& folder);
    void folderKeyDocumentSearch(const kvis::data::FolderKey& folderKey);

    reads::Outcome listingReply(common::Opcode majorOpcode, common::Opcode minorOpcode, common::Ercode majorErcode,
                                common::Ercode minorErcode, const std::string& reply);
    void restoreRow(int itemType, const QVariant& record);
    changes::Outcome insertFolderReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                              const std::string& request, const std::string& reply);
    changes::Outcome insertDocumentReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                                const std::string& request, const std::string& reply);
    changes::Outcome updateFolderReplyHandler(common::Opcode minorOpcode, common::Ercode majorErcode,
                                              common::Ercode minorErcode, const std::string& request,
                                              const std::string& reply);
    changes::Outcome updateDocumentReplyHandler(common::Opcode minorOpcode, common::Ercode majorErcode,
                                                common::Ercode minorErcode, const std::string& request,
                                                const std::string& reply);
    changes::Outcome deleteFolderReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                              const std::string& request, const std::string& reply);
    changes::Outcome deleteDocumentReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                                const std::string& request, const std::string& reply);
    void moveFolderHandler(const kvis::data::Folder& folder);
    void moveDocumentHandler(const kvis::data::Document& document);
    // What every browser does after a change reply: the requester remembers
    // the outcome and says what failed; an unknown outcome re-reads the folder
    // in the requester and in every browser the change may have touched.
    // `madeAfterReread` tells from the pane read again whether the change was
    // made (nothing: the pane cannot tell).
    void followOutcome(bool own, changes::Outcome outcome, bool affected, const QString& refusal,
                       const std::function<std::optional<bool>()>& madeAfterReread = {});
    // Lists the folder shown again; false when that listing failed.
    bool rereadFolder();
    // Sends a change this window asked for and returns its outcome (nothing
    // when no reply came back at all).
    std::optional<changes::Outcome> change(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                           const std::string& payload);
    bool paneHoldsFolder(int folderId, const std::string* name = nullptr) const;
    bool paneHoldsDocument(int documentId, const std::string* name = nullptr,
                           const std::string* description = nullptr) const;
    // The ids of the folders or documents (`type`) in folder `folderId`,
    // read from the server right before a create; none when they could not
    // be read.
    std::optional<QSet<int>> idsBefore(int type, int folderId) const;
    // Of the pane's items of `type`: Made when one named `name` with
    // `description` was not there before this window's create of that name,
    // Unknown when what was there before is not known.
    changes::Found paneHoldsNew(int type, const std::string& name, const std::string& description) const;
    // Sends a change typed in a dialog: its outcome (none when the window
    // went) and the look-up, outside the bus, that decides it.
    using TypedChange = std::function<changeretry::Sent()>;
    // A create whose folder `folderId` could not be read first: nothing
    // sent.
    changeretry::Sent notCreated(int folderId);
    // One OK in a dialog that asks again after a refusal or a lost answer,
    // taken by the client's one road for a change of the record (`kind`,
    // `id`; `detail` the change typed): one of unknown outcome is told by
    // `paneHolds` from folder `folderId` read again. True when the dialog is
    // done.
    bool sendTyped(RecordKind kind, int id, const QString& detail, const TypedChange& send,
                   const std::function<changes::Found()>& paneHolds, int folderId);
    // A delete or a move of the record (`kind`, `id`) by the client's one
    // road: one of unknown outcome is told by `paneShows` from the folder read
    // again, or else held with `lookUp` until a look-up tells.
    void sendHeld(RecordKind kind, int id, const QString& detail,
                  const std::function<std::optional<changes::Outcome>()>& send, UnsettledChange::LookUp lookUp,
                  const std::function<changes::Found()>& paneShows);
    // What the folder shown tells of a record moved from folder `from` to
    // `to` (none: deleted) that it `holds` or not: Unknown when it is
    // neither.
    changes::Found paneTells(int from, std::optional<int> to, bool holds) const;
    bool showsFolder(int folderId) const;

    QMenu* m_newMenu;
    QAction* m_newFolderAction;
    QAction* m_newDocumentAction;
    QAction* m_openItemAction;
    QAction* m_closeAction;
    QAction* m_copyItemAction;
    QAction* m_pasteItemAction;
    QAction* m_deleteItemAction;
    QAction* m_renameItemAction;
    QAction* m_redescribeItemAction;
    QAction* m_openItemKeyringAction;
    QAction* m_folderDocumentSearchItemAction;
    QAction* m_aboutAction;
    SessionDuration* m_sessionDuration;
    FailureNotice* m_failureNotice;
    OutOfDateBar* m_outOfDate;
    // The changes of this window's records whose outcome is still unknown,
    // one per record.
    std::unique_ptr<ChangeRetry> m_retry;
    // What a folder held before this window's create of a name, by item
    // type and name: an item of that name that was there proves nothing.
    std::map<std::pair<int, std::string>, QSet<int>> m_createdBefore;
    // This window's requests on the bus, and what became of them.
    OwnRequests m_requests{this};
    // What the main pane lists (empty: nothing yet).
    std::string m_place;
};

#endif
