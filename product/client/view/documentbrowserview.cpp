/*
 * A browser window over the server's folders, documents, group keys, users and keys. A choice in
 * the side pane lists rows into the main pane through list(). list() sends each listing through
 * m_requests, puts the rows back when a re-listing of the same place fails, and sets the
 * out-of-date bar. A choice in the main pane turns the menu and toolbar actions on or off through
 * applyRow strings. Creates, renames, moves, deletes and pastes go to ChangeRetry through
 * sendTyped or sendHeld, each with a server look-up for an answer that was lost and a check of
 * what the pane shows. Every reply arrives in receiveReply, and the handlers apply it to this
 * window's own pane whoever sent it; followOutcome then decides the notices and re-reads.
 */
#include "documentbrowserview.h"

#include <chrono>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "arenareply.h"
#include "changeretry.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "clock.h"
#include "copyrules.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletequestion.h"
#include "documentlookups.h"
#include "documentkeyopener.h"
#include "documentsearchchooser.h"
#include "documentwriter.h"
#include "failurenotice.h"
#include "folderkeyopener.h"
#include "folderkeyreader.h"
#include "groupkeyreader.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "itemtype.h"
#include "linguist.h"
#include "newfolderdescriptor.h"
#include "outofdatebar.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "messagedispatcher.h"
#include "parsereply.h"
#include "plainmessagebox.h"
#include "readjudge.h"
#include "recordmimedata.h"
#include "registry.h"
#include "requestmark.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "sessionduration.h"
#include "settings.h"
#include "sharedicon.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

using namespace common;

namespace {

// The clipboard format a document travels under, the document format named in copyrules.h. Both
// the Paste enable check and pasteItem look only for this format, so data from another program
// under any other format is never taken as a document.
const char* const DOCUMENT_MIME_TYPE = "kvis/proto/Document";
// Upper bound, in QString units, on the name a paste makes, checked after the suffix is added. The
// suffix " - Copy (hh:mm:ss.zzz)" is 9 + 12 + 1 = 22 units, so a source name of more than 41 units
// is refused: "Notes" pasted at 09:15:02.040 becomes "Notes - Copy (09:15:02.040)", 27 units.
const int MAX_PASTE_NAME_LENGTH = 63;
// Size and position restoreWidgetGeometrySettings falls back to when no geometry has been saved
// for this window class yet.
const QSize DEFAULT_SIZE(640, 480);
const QPoint DEFAULT_POSITION(64, 48);

// The logged-on user, held by the process-wide Registry singleton. Its user id is put into
// requests as the owner of what is created and as the holder of the keys that are listed, and its
// home folder id is what openHomeFolder opens.
const kvis::data::User& Me()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

QIcon Icon(const char* file)
{
    // Every icon of this window is read from the 32x32 resource folder, so only the file name is
    // passed in.
    return SharedIcon(QStringLiteral(":icons/32x32/") + QLatin1String(file));
}

// The current universal time in the database's timestamp text, used as the creation date of new
// folders and pasted documents.
std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// Local wall-clock time to the millisecond, built from the same utils::Clock. It is used only for
// the time stamp in a pasted document's name, so that two pastes a second apart still get
// different names.
QDateTime LocalNow()
{
    const auto sinceEpoch = utils::Clock::Now().time_since_epoch();
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count(), Qt::LocalTime);
}

} // namespace

// The order of the steps matters. m_newMenu must exist before initializeActions puts the New
// actions into it. m_failureNotice must exist before ChangeRetry is given it. connectPanes must
// run before the panes can emit anything. The menu and toolbar setup comes last because it uses
// the actions made earlier.
DocumentBrowserView::DocumentBrowserView(QWidget* parent)
    : AbstractBrowserView(parent)
{
    m_newMenu = m_fileMenu->addMenu(Linguist::tr("New"));
    initializeActions();
    m_sessionDuration = new SessionDuration(this);
    m_failureNotice = new FailureNotice(statusBar());
    // The out-of-date bar sits in the pane it speaks of, above its rows.
    m_outOfDate = OutOfDateBar::placeAbove(m_splitter, m_mainPane);
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice);
    // A delete held by another window, found made: this one shows the record
    // no longer.
    m_retry->onGone([this](RecordKind kind, int id) {
        // The side pane's rows are not touched here, only the main pane's record rows.
        if (kind == RecordKind::Document)
            emit removeDocumentItem(id);
        else if (kind == RecordKind::Folder)
            emit removeFolderItem(id);
    });
    connect(m_outOfDate, &OutOfDateBar::refreshRequested, this, [this] {
        // Lists again what the side pane has chosen.
        m_sidePane->open(m_sidePane->getSelectedListWidgetItem());
    });

    setWindowCaption(tr("DocumentBrowserWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(Icon("folder_document.png"));
    // Paste follows the clipboard as it changes, whichever program changed it.
    connect(QApplication::clipboard(), &QClipboard::changed, this, &DocumentBrowserView::clipboardChanged);
    connectPanes();
    // The main pane learns which folder is open from the side pane's selection through
    // currentFolderId, the same test this window uses before it creates or pastes.
    m_mainPane->setOpenFolderReader([this](int& folderId) { return currentFolderId(folderId); });
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, DEFAULT_SIZE, DEFAULT_POSITION);

    initializeFileMenu();
    initializeEditMenu();
    // This window has no View or Tools entries, so their menus are hidden rather than left empty.
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);
    initializeToolBar();
}

// The geometry is saved under the same settings group the constructor restored it from.
DocumentBrowserView::~DocumentBrowserView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
    delete m_sessionDuration;
}

// Builds every action and connects it. The item actions (open, copy, delete, rename, redescribe,
// keyring) call the main pane, which works on its selected row and answers through the signals
// wired in connectPanes. New, Paste, Search and About call slots of this window.
void DocumentBrowserView::initializeActions()
{
    m_newFolderAction = addAction(this, m_newMenu, Icon("folder_add.png"), tr("NewFolder"),
                                  tr("NewFolderStatusTip"));
    m_newFolderAction->setToolTip(tr("NewFolderToolTip"));
    m_newFolderAction->setObjectName(QStringLiteral("newFolderAction"));
    connect(m_newFolderAction, &QAction::triggered, this, &DocumentBrowserView::newFolder);

    m_newDocumentAction = addAction(this, m_newMenu, Icon("document_empty_add.png"), tr("NewDocument"),
                                    tr("NewDocumentStatusTip"));
    m_newDocumentAction->setToolTip(tr("NewDocumentToolTip"));
    m_newDocumentAction->setObjectName(QStringLiteral("newDocumentAction"));
    connect(m_newDocumentAction, &QAction::triggered, this, &DocumentBrowserView::newDocument);

    m_fileMenu->addSeparator();
    m_openItemAction = addAction(this, m_fileMenu, tr("OpenItem"), tr("OpenItemStatusTip"));
    // qOverload<> picks the no-argument overload, since the pane has more than one openItem; the
    // other item actions below are chosen the same way.
    connect(m_openItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::openItem));
    m_fileMenu->addSeparator();
    m_closeAction = addAction(this, m_fileMenu, Linguist::tr("Close"), tr("CloseStatusTip"));
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);

    m_copyItemAction = addAction(this, m_editMenu, Icon("copy.png"), tr("CopyItem"), tr("CopyItemStatusTip"));
    m_copyItemAction->setToolTip(tr("CopyItemToolTip"));
    connect(m_copyItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::copyItem));

    m_pasteItemAction = addAction(this, m_editMenu, Icon("clipboard_paste.png"), tr("PasteItem"),
                                  tr("PasteItemStatusTip"));
    m_pasteItemAction->setToolTip(tr("PasteItemToolTip"));
    m_pasteItemAction->setObjectName(QStringLiteral("pasteItemAction"));
    connect(m_pasteItemAction, &QAction::triggered, this, &DocumentBrowserView::pasteItem);

    m_editMenu->addSeparator();
    m_deleteItemAction = addAction(this, m_editMenu, Icon("folder_document_delete.png"), tr("DeleteItem"),
                                   tr("DeleteItemStatusTip"));
    m_deleteItemAction->setToolTip(tr("DeleteItemToolTip"));
    connect(m_deleteItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::deleteItem));

    m_editMenu->addSeparator();
    m_renameItemAction = addAction(this, m_editMenu, Icon("text_field.png"), tr("RenameItem"),
                                   tr("RenameItemStatusTip"));
    m_renameItemAction->setToolTip(tr("RenameItemToolTip"));
    connect(m_renameItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::renameItem));

    m_redescribeItemAction = addAction(this, m_editMenu, Icon("tool_tip.png"), tr("RedescribeItem"),
                                       tr("RedescribeItemStatusTip"));
    m_redescribeItemAction->setToolTip(tr("RedescribeItemToolTip"));
    connect(m_redescribeItemAction, &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::redescribeItem));

    m_editMenu->addSeparator();
    m_openItemKeyringAction = addAction(this, m_editMenu, Icon("keys.png"), tr("OpenItemKeyring"),
                                        tr("OpenItemKeyringStatusTip"));
    m_openItemKeyringAction->setToolTip(tr("OpenItemKeyringToolTip"));
    connect(m_openItemKeyringAction, &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::openItemKeyring));

    m_editMenu->addSeparator();
    m_folderDocumentSearchItemAction = addAction(this, m_editMenu, Icon("magnifying_glass.png"),
                                                 tr("FolderDocumentSearchItem"),
                                                 tr("FolderDocumentSearchStatusTip"));
    m_folderDocumentSearchItemAction->setToolTip(tr("FolderDocumentSearchToolTip"));
    connect(m_folderDocumentSearchItemAction, &QAction::triggered, this,
            qOverload<>(&DocumentBrowserView::folderDocumentSearch));

    m_aboutAction = addAction(this, m_helpMenu, Linguist::tr("AboutKVIS"), QString());
    connect(m_aboutAction, &QAction::triggered, this, &DocumentBrowserView::helpAbout);
}

void DocumentBrowserView::initializeFileMenu()
{
    // Creation and Open start disabled; the selection slots turn them on once there is something
    // for them to act on.
    m_newFolderAction->setIconVisibleInMenu(true);
    m_newDocumentAction->setIconVisibleInMenu(true);
    m_newFolderAction->setEnabled(false);
    m_newDocumentAction->setEnabled(false);
    m_openItemAction->setEnabled(false);
}

void DocumentBrowserView::initializeEditMenu()
{
    // Every edit action starts disabled in the same way until a selection enables it.
    for (QAction* action : {m_copyItemAction, m_pasteItemAction, m_deleteItemAction, m_renameItemAction,
                             m_redescribeItemAction, m_openItemKeyringAction, m_folderDocumentSearchItemAction}) {
        action->setIconVisibleInMenu(true);
        action->setEnabled(false);
    }
}

void DocumentBrowserView::initializeToolBar()
{
    // The toolbar shares its actions with the menus, so enabling an action in applyRow changes
    // both at once.
    initializeStandardToolBar();
    m_standardToolBar->addAction(m_newFolderAction);
    m_standardToolBar->addAction(m_newDocumentAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_copyItemAction);
    m_standardToolBar->addAction(m_pasteItemAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteItemAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_renameItemAction);
    m_standardToolBar->addAction(m_redescribeItemAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_openItemKeyringAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_folderDocumentSearchItemAction);
}

// Wires four groups of connections. This window's row signals go to the panes. The side pane's
// selections and opens go to this window's slots. The main pane's selections and item requests go
// to this window's slots. The main pane's shortcut signals go straight to the side pane. The moves
// need qOverload because both panes have two of each: the one-argument move targets the side
// pane's open folder, the two-argument move names the target folder.
void DocumentBrowserView::connectPanes()
{
    using V = DocumentBrowserView;
    using M = MainPaneListWidget;
    using S = SidePaneListWidget;
    using kvis::data::Document;
    using kvis::data::Folder;

    connect(this, &V::addFolderItem, m_mainPane, &M::addFolderItem);
    connect(this, &V::removeFolderItem, m_mainPane, &M::removeFolderItem);
    connect(this, &V::renameFolderItem, m_mainPane, &M::renameFolderItem);
    connect(this, &V::redescribeFolderItem, m_mainPane, &M::redescribeFolderItem);
    connect(this, &V::addDocumentItem, m_mainPane, &M::addDocumentItem);
    connect(this, &V::removeDocumentItem, m_mainPane, &M::removeDocumentItem);
    connect(this, &V::updateDocumentItem, m_mainPane, &M::updateDocumentItem);
    connect(this, &V::addGroupKeyItem, m_mainPane, &M::addGroupKeyItem);
    connect(this, &V::addUserItem, m_mainPane, &M::addUserItem);
    connect(this, &V::addFolderKeyItem, m_mainPane, &M::addFolderKeyItem);
    connect(this, &V::addFolderKeyShortcutItem, m_sidePane, &S::addFolderKeyShortcutItem);
    connect(this, &V::updateFolderKeyShortcutItem, m_sidePane, &S::updateFolderKeyShortcutItem);
    connect(this, &V::addDocumentKeyItem, m_mainPane, &M::addDocumentKeyItem);
    connect(this, &V::updateDocumentKeyItem, m_mainPane, &M::updateDocumentKeyItem);

    connect(m_sidePane, &S::folderShortcutItemSelected, this, &V::folderShortcutItemSelected);
    connect(m_sidePane, &S::folderKeyShortcutItemSelected, this, &V::folderKeyShortcutItemSelected);
    connect(m_sidePane, &S::groupKeyItemSelected, this, &V::groupKeyItemSelected);
    connect(m_sidePane, &S::userItemSelected, this, &V::userItemSelected);
    connect(m_sidePane, &S::openHomeFolder, this, &V::openHomeFolder);
    connect(m_sidePane, &S::openHomeGroups, this, &V::openHomeGroups);
    connect(m_sidePane, &S::openGroupKey, this, &V::openGroupKey);
    connect(m_sidePane, &S::openFolder, this, &V::openFolder);
    connect(m_sidePane, &S::openUser, this, &V::openUser);
    connect(m_sidePane, &S::openFolderKey, this, &V::openFolderKey);
    connect(m_sidePane, &S::moveDocument, this, qOverload<const Document&, int>(&V::moveDocument));
    connect(m_sidePane, &S::moveFolder, this, qOverload<const Folder&, int>(&V::moveFolder));

    connect(m_mainPane, &M::noItemSelected, this, &V::noItemSelected);
    connect(m_mainPane, &M::folderItemSelected, this, &V::folderItemSelected);
    connect(m_mainPane, &M::documentItemSelected, this, &V::documentItemSelected);
    connect(m_mainPane, &M::groupKeyItemSelected, this, &V::groupKeyItemSelected);
    connect(m_mainPane, &M::userItemSelected, this, &V::userItemSelected);
    connect(m_mainPane, &M::folderKeyItemSelected, this, &V::folderKeyItemSelected);
    connect(m_mainPane, &M::documentKeyItemSelected, this, &V::documentKeyItemSelected);
    connect(m_mainPane, &M::renameFolder, this, &V::renameFolder);
    connect(m_mainPane, &M::redescribeFolder, this, &V::redescribeFolder);
    connect(m_mainPane, qOverload<const Folder&>(&M::moveFolder), this, qOverload<const Folder&>(&V::moveFolder));
    connect(m_mainPane, qOverload<const Folder&, int>(&M::moveFolder), this,
            qOverload<const Folder&, int>(&V::moveFolder));
    connect(m_mainPane, &M::openFolder, this, &V::openFolder);
    connect(m_mainPane, &M::openFolderKeyring, this, &V::openFolderKeyring);
    connect(m_mainPane, &M::openDocumentKeyring, this, &V::openDocumentKeyring);
    connect(m_mainPane, &M::deleteFolder, this, &V::deleteFolder);
    connect(m_mainPane, &M::openDocument, this, &V::openDocument);
    connect(m_mainPane, &M::copyDocument, this, &V::copyDocument);
    connect(m_mainPane, &M::copyBytesToClipboard, this, &V::copyBytesToClipboard);
    connect(m_mainPane, &M::deleteDocument, this, &V::deleteDocument);
    connect(m_mainPane, &M::renameDocument, this, &V::renameDocument);
    connect(m_mainPane, &M::redescribeDocument, this, &V::redescribeDocument);
    connect(m_mainPane, qOverload<const Document&>(&M::moveDocument), this,
            qOverload<const Document&>(&V::moveDocument));
    connect(m_mainPane, qOverload<const Document&, int>(&M::moveDocument), this,
            qOverload<const Document&, int>(&V::moveDocument));
    connect(m_mainPane, &M::openGroupKey, this, &V::openGroupKey);
    connect(m_mainPane, &M::openUser, this, &V::openUser);
    connect(m_mainPane, &M::openFolderKey, this, &V::openFolderKey);
    connect(m_mainPane, &M::openDocumentKey, this, &V::openDocumentKey);

    connect(m_mainPane, &M::addFolderShortcutItem, m_sidePane, &S::addFolderShortcutItem);
    connect(m_mainPane, &M::addGroupKeyShortcutItem, m_sidePane, &S::addGroupKeyShortcutItem);
    connect(m_mainPane, &M::addUserShortcutItem, m_sidePane, &S::addUserShortcutItem);
    connect(m_mainPane, &M::addFolderKeyShortcutItem, m_sidePane, &S::addFolderKeyShortcutItem);
    connect(m_mainPane, &M::renameFolderShortcutItem, m_sidePane, &S::renameFolderShortcutItem);
    connect(m_mainPane, &M::redescribeFolderShortcutItem, m_sidePane, &S::redescribeFolderShortcutItem);
    connect(m_mainPane, &M::removeFolderShortcutItem, m_sidePane, &S::removeFolderShortcutItem);
}

// True only when the side pane's selected row is the home folder or a folder, with folderId set
// from the record stored under FolderDataRole. With a key, a group, a user or no selection it
// returns false and leaves folderId as it was, and callers then refuse to create, paste or
// re-read.
bool DocumentBrowserView::currentFolderId(int& folderId) const
{
    const QListWidgetItem* item = m_sidePane->getSelectedListWidgetItem();
    if (item == nullptr || (item->type() != HomeFolderItem && item->type() != FolderItem))
        return false;
    folderId = item->data(FolderDataRole).value<kvis::data::Folder>().folder_id();
    return true;
}

// Starts the session count again and empties the main pane before a new listing fills it.
void DocumentBrowserView::reset()
{
    m_sessionDuration->reset();
    m_mainPane->hide();
    m_mainPane->clear();
    m_mainPane->show();
}

// Hands m_requests.send the emit of deliverRequest as its way of sending, and returns what send
// records of the request. The lambda holds references to the arguments, so it is good only while
// this call lasts.
OwnRequests::Sent DocumentBrowserView::request(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                               const std::string& payload)
{
    return m_requests.send(majorOpcode, minorOpcode, payload,
                           [&] { emit deliverRequest(majorOpcode, minorOpcode, payload); });
}

namespace {

// A row of the main pane, kept while the pane is listed again.
struct KeptRow
{
    // The row's item type, which tells restoreRow which add signal to use.
    int type;
    // The record stored on the row, read under the role DataRoleOf gives for its type.
    QVariant record;
};

// The role each kind of main-pane row keeps its record under. Any other type gets Qt::UserRole,
// and restoreRow puts nothing back for it.
int DataRoleOf(int itemType)
{
    switch (itemType) {
    case FolderItem:
        return FolderDataRole;
    case DocumentItem:
        return DocumentDataRole;
    case GroupKeyItem:
        return GroupKeyDataRole;
    case UserItem:
        return UserDataRole;
    case FolderKeyItem:
        return FolderKeyDataRole;
    case DocumentKeyItem:
        return DocumentKeyDataRole;
    default:
        return Qt::UserRole;
    }
}

} // namespace

// Puts one kept row back by emitting the same add signal a listing of that kind would emit, so the
// row is built exactly as a fresh one. Rows of any other type are not put back.
void DocumentBrowserView::restoreRow(int itemType, const QVariant& record)
{
    switch (itemType) {
    case FolderItem:
        emit addFolderItem(record.value<kvis::data::Folder>());
        return;
    case DocumentItem:
        emit addDocumentItem(record.value<kvis::data::Document>());
        return;
    case GroupKeyItem:
        emit addGroupKeyItem(record.value<kvis::data::GroupKey>());
        return;
    case UserItem:
        emit addUserItem(record.value<kvis::data::User>());
        return;
    case FolderKeyItem:
        emit addFolderKeyItem(record.value<kvis::data::FolderKey>());
        return;
    case DocumentKeyItem:
        emit addDocumentKeyItem(record.value<kvis::data::DocumentKey>());
        return;
    default:
        return;
    }
}

// Shows a place by sending its listings in turn. The place string identifies what is shown
// ("folder 12", "groups"), so only a repeat of the same place keeps rows to fall back on. When the
// window or the request's owner is gone after any listing, it returns false at once without
// touching the bar. The listing counts as read only when every part came back Read, and a part
// with no read outcome counts as failed. Example: openUser sends folder keys then document keys;
// if the second is refused, the kept rows replace both, the bar shows out of date, and the result
// is false.
bool DocumentBrowserView::list(const std::string& place, const std::vector<Listing>& listings)
{
    // The rows of the same place are what the user last saw of it: they stay
    // if this listing fails. Another place's rows say nothing about this one.
    std::vector<KeptRow> kept;
    if (place == m_place) {
        kept.reserve(static_cast<std::size_t>(m_mainPane->count()));
        for (int row = 0; row < m_mainPane->count(); ++row) {
            const QListWidgetItem* item = m_mainPane->item(row);
            kept.push_back({item->type(), item->data(DataRoleOf(item->type()))});
        }
    }
    reset();
    m_place = place;
    // A request can end with this window gone, so the window is checked after each one before any
    // member is used.
    QPointer<DocumentBrowserView> self(this);
    bool read = true;
    for (const Listing& listing : listings) {
        const OwnRequests::Sent sent = request(listing.majorOpcode, listing.minorOpcode, listing.payload);
        if (!sent.ownerAlive || !self)
            return false;
        if (!sent.read || *sent.read != reads::Outcome::Read)
            read = false;
    }
    if (read) {
        m_outOfDate->markRead();
        return true;
    }
    // When nothing was kept (another place, or the place had no rows), whatever the listings that
    // did read added stays in the pane.
    if (!kept.empty()) {
        reset();
        for (const KeptRow& row : kept)
            restoreRow(row.type, row.record);
    }
    m_outOfDate->markOutOfDate();
    return false;
}

// Only the format is checked here: bytes that fail to parse as a document keep Paste enabled, and
// pasteItem then reports them.
bool DocumentBrowserView::clipboardHoldsDocument() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr && data->hasFormat(QLatin1String(DOCUMENT_MIME_TYPE));
}

// Each character of `row` sets one action, in the order of the array below: '1' enables it, '0'
// disables it, any other character (the callers use '-') leaves it as it was. The string must hold
// at least ten characters, since one is read for each action. Example: "--11011110" leaves both
// New actions alone, enables Open and Copy, disables Paste, enables Delete, Rename, Redescribe and
// Keyring, and disables Search.
void DocumentBrowserView::applyRow(const char* row)
{
    QAction* const actions[] = {m_newFolderAction,   m_newDocumentAction,  m_openItemAction,
                                m_copyItemAction,    m_pasteItemAction,    m_deleteItemAction,
                                m_renameItemAction,  m_redescribeItemAction, m_openItemKeyringAction,
                                m_folderDocumentSearchItemAction};
    for (QAction* action : actions) {
        if (*row == '1')
            action->setEnabled(true);
        else if (*row == '0')
            action->setEnabled(false);
        ++row;
    }
}

// A modal box titled with the application name, for refusals the server explains (a name already
// taken, a folder not empty). The text first goes through FailureNotice::withSessionCause. It is
// shown on top of the failure notice, not in place of it.
void DocumentBrowserView::showRefusal(const QString& text)
{
    plainmessagebox::Show(this, QMessageBox::Information, QCoreApplication::applicationName(),
                          FailureNotice::withSessionCause(text));
}

// Selection slots ------------------------------------------------------------

void DocumentBrowserView::noItemSelected()
{
    // With a folder open in the side pane, "--00000001" leaves New alone, turns every item action
    // off and leaves only Search on; Paste is then set by the clipboard. Without a folder,
    // everything but New is off.
    int folderId = 0;
    const bool folder = currentFolderId(folderId);
    applyRow(folder ? "--00000001" : "--00000000");
    m_pasteItemAction->setEnabled(folder && clipboardHoldsDocument());
}

void DocumentBrowserView::folderItemSelected(const kvis::data::Folder&)
{
    // A folder row can be opened, deleted, renamed, redescribed and given a keyring, and New is
    // enabled. Copy, Paste and Search are off, since the copy rules cover documents only.
    applyRow("1110011110");
}

void DocumentBrowserView::documentItemSelected(const kvis::data::Document&)
{
    // A document row enables every item action but Paste and Search, and leaves New as the side
    // pane's selection set it.
    applyRow("--11011110");
}

void DocumentBrowserView::groupKeyItemSelected(const kvis::data::GroupKey&)
{
    // Group key, user and document key rows can only be opened; the two slots below give the same
    // row for their kinds.
    applyRow("0010000000");
}

void DocumentBrowserView::userItemSelected(const kvis::data::User&)
{
    applyRow("0010000000");
}

void DocumentBrowserView::documentKeyItemSelected(const kvis::data::DocumentKey&)
{
    applyRow("0010000000");
}

void DocumentBrowserView::folderKeyItemSelected(const kvis::data::FolderKey& folderKey)
{
    // The row is applied first, so the key's own search permission decides Search whatever the row
    // says.
    applyRow("0010000000");
    m_folderDocumentSearchItemAction->setEnabled(
        FolderKeyReader(folderKey).permission(FolderKeyProxy::PermissionSearchFolderContents));
}

void DocumentBrowserView::folderShortcutItemSelected(const kvis::data::Folder&)
{
    // A folder shortcut opens a folder to create in and search, but chooses no main-pane row, so
    // every item action is off and Paste follows the clipboard.
    applyRow("1100000001");
    m_pasteItemAction->setEnabled(clipboardHoldsDocument());
}

void DocumentBrowserView::folderKeyShortcutItemSelected(const kvis::data::FolderKey& folderKey)
{
    // A folder key shortcut allows no creation and no item action; only Search may be on, by the
    // key's permission.
    applyRow("0000000000");
    m_folderDocumentSearchItemAction->setEnabled(
        FolderKeyReader(folderKey).permission(FolderKeyProxy::PermissionSearchFolderContents));
}

void DocumentBrowserView::clipboardChanged(QClipboard::Mode mode)
{
    // Only the main clipboard counts, not the selection or find buffers. Paste is enabled whenever
    // it holds a document, even with no folder open; pasteItem then refuses with PasteNoFolder.
    if (mode == QClipboard::Clipboard)
        m_pasteItemAction->setEnabled(clipboardHoldsDocument());
}

// Bus ------------------------------------------------------------------------

void DocumentBrowserView::receiveRequest(const common::Opcode, const common::Opcode, const std::string&)
{
}

void DocumentBrowserView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                                       const std::string& event)
{
    // Minute ticks are the only event this window uses; they go to the session count, which is
    // also what reset restarts.
    if (majorEvcode == ev::MINUTE_PASSED)
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
}

void DocumentBrowserView::receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                       const std::string& request, const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string& reply)
{
    // The change replies go to their handlers whoever sent the request, because each browser
    // brings its own pane up to date; the handlers find out through settle whether the request was
    // theirs. A DELETE_DOCUMENT reply is handled only for the DEFAULT tag.
    switch (majorOpcode) {
    case op::DELETE_DOCUMENT:
        if (minorOpcode == tag::DEFAULT)
            deleteDocumentReplyHandler(majorErcode, minorErcode, request, reply);
        return;
    case op::DELETE_FOLDER:
        deleteFolderReplyHandler(majorErcode, minorErcode, request, reply);
        return;
    case op::INSERT_DOCUMENT:
        insertDocumentReplyHandler(majorErcode, minorErcode, request, reply);
        return;
    case op::INSERT_FOLDER:
        insertFolderReplyHandler(majorErcode, minorErcode, request, reply);
        return;
    case op::SELECT_DOCUMENT_KEY:
    case op::SELECT_DOCUMENT:
    case op::SELECT_DOCUMENT_WEBPAGE:
    case op::SELECT_FOLDER_KEY:
    case op::SELECT_FOLDER:
    case op::SELECT_GROUP_KEY:
    case op::SELECT_USER:
        // Only the listing this window asked for fills its pane.
        if (m_requests.isMine(majorOpcode, minorOpcode, request))
            m_requests.settleRead(majorOpcode, minorOpcode, request,
                                  listingReply(majorOpcode, minorOpcode, majorErcode, minorErcode, reply));
        return;
    case op::UPDATE_DOCUMENT_KEY:
        if (minorOpcode == tag::EMPHASIZE_NAME) {
            // Only the emphasis of a key's name is followed, and the request is parsed to learn
            // which key it named. A made change updates that row. An unknown outcome shows, once,
            // the notice text used elsewhere here for a change whose folder could not be read
            // again, but only when the pane shows at least one document key row. A refused change,
            // or one in a request that fails to parse, changes nothing.
            kvis::data::UpdateDocumentKeyRequest keyRequest;
            if (!keyRequest.ParseFromString(request))
                return;
            const changes::Outcome outcome =
                changes::Judge<kvis::data::UpdateDocumentKeyReply>(majorErcode, minorErcode, reply);
            if (outcome == changes::Outcome::Made) {
                emit updateDocumentKeyItem(keyRequest.document_key());
            } else if (outcome == changes::Outcome::Unknown) {
                // A key row this window shows may no longer match the server.
                for (int row = 0; row < m_mainPane->count(); ++row)
                    if (m_mainPane->item(row)->type() == DocumentKeyItem) {
                        m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Made, false));
                        break;
                    }
            }
        }
        return;
    case op::UPDATE_DOCUMENT:
        updateDocumentReplyHandler(minorOpcode, majorErcode, minorErcode, request, reply);
        return;
    case op::UPDATE_FOLDER:
        updateFolderReplyHandler(minorOpcode, majorErcode, minorErcode, request, reply);
        return;
    default:
        return;
    }
}

namespace {

// The answer to a select that opens a window (a document, a keyring), judged
// as every read is.
template <class Reply>
reads::Outcome JudgeOpened(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& reply)
{
    // The parsed reply is dropped: parsing it lets reads::Judge tell a malformed answer from a
    // good one.
    Reply parsed;
    return reads::Judge(majorErcode, minorErcode, reply, parsed);
}

// The selects that open a window are judged with their own reply type. Any other opcode reaching
// this point counts as Read only when both error codes are SUCCESS, and as Refused otherwise, so
// this branch never gives Unknown.
reads::Outcome Opened(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode,
                      const std::string& reply)
{
    switch (majorOpcode) {
    case op::SELECT_DOCUMENT_KEY:
        return JudgeOpened<kvis::data::SelectDocumentKeyReply>(majorErcode, minorErcode, reply);
    case op::SELECT_DOCUMENT:
        return JudgeOpened<kvis::data::SelectDocumentReply>(majorErcode, minorErcode, reply);
    case op::SELECT_FOLDER_KEY:
        return JudgeOpened<kvis::data::SelectFolderKeyReply>(majorErcode, minorErcode, reply);
    default:
        return majorErcode == er::SUCCESS && minorErcode == er::SUCCESS ? reads::Outcome::Read
                                                                        : reads::Outcome::Refused;
    }
}

} // namespace

// Each listing kind is matched by both opcodes, and a select with an unlisted tag falls through to
// Opened. Rows are emitted only for a Read answer, one per record of the reply, in the reply's
// order. Folder keys also refresh the side pane's shortcut for the same key, so a shortcut shows
// what the key holds now.
reads::Outcome DocumentBrowserView::listingReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                                 common::Ercode majorErcode, common::Ercode minorErcode,
                                                 const std::string& reply)
{
    // Each listing parses on an arena of its own: a folder of many thousand
    // documents is read in a few large blocks and let go at once. A listing
    // that failed adds nothing: the lister keeps the rows it knew and marks
    // the pane out of date.
    if (majorOpcode == op::SELECT_FOLDER && minorOpcode == tag::FOLDER_CONTENTS) {
        data::ArenaReply<kvis::data::SelectFolderReply> folders;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, folders);
        if (read == reads::Outcome::Read)
            for (const kvis::data::Folder& folder : folders->folder())
                emit addFolderItem(folder);
        return read;
    }
    if (majorOpcode == op::SELECT_DOCUMENT && minorOpcode == tag::FOLDER_CONTENTS) {
        data::ArenaReply<kvis::data::SelectDocumentReply> documents;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, documents);
        if (read == reads::Outcome::Read)
            for (const kvis::data::Document& document : documents->document())
                emit addDocumentItem(document);
        return read;
    }
    if (majorOpcode == op::SELECT_GROUP_KEY && minorOpcode == tag::DEFAULT) {
        data::ArenaReply<kvis::data::SelectGroupKeyReply> keys;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, keys);
        if (read == reads::Outcome::Read)
            for (const kvis::data::GroupKey& key : keys->group_key())
                emit addGroupKeyItem(key);
        return read;
    }
    if (majorOpcode == op::SELECT_USER && minorOpcode == tag::DEFAULT) {
        data::ArenaReply<kvis::data::SelectUserReply> users;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, users);
        if (read == reads::Outcome::Read)
            for (const kvis::data::User& user : users->user())
                emit addUserItem(user);
        return read;
    }
    if (majorOpcode == op::SELECT_FOLDER_KEY && minorOpcode == tag::FOLDER_KEYS_IN_FOLDER) {
        data::ArenaReply<kvis::data::SelectFolderKeyReply> keys;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, keys);
        if (read == reads::Outcome::Read)
            for (const kvis::data::FolderKey& key : keys->folder_key()) {
                emit addFolderKeyItem(key);
                emit updateFolderKeyShortcutItem(key);
            }
        return read;
    }
    if (majorOpcode == op::SELECT_DOCUMENT_KEY && minorOpcode == tag::DOCUMENT_KEYS_IN_FOLDER) {
        data::ArenaReply<kvis::data::SelectDocumentKeyReply> keys;
        const reads::Outcome read = reads::Judge(majorErcode, minorErcode, reply, keys);
        if (read == reads::Outcome::Read)
            for (const kvis::data::DocumentKey& key : keys->document_key())
                emit addDocumentKeyItem(key);
        return read;
    }
    // The selects that open a window (a document, a keyring): the window that
    // would have opened says nothing, so the requester does.
    const reads::Outcome read = Opened(majorOpcode, majorErcode, minorErcode, reply);
    if (read != reads::Outcome::Read)
        m_failureNotice->show(FailureNotice::itemNotOpenedText(read));
    return read;
}

// Navigation -----------------------------------------------------------------

void DocumentBrowserView::openHomeFolder()
{
    // A folder with only its id set is enough, since openFolder reads nothing else from it.
    kvis::data::Folder home;
    home.set_folder_id(Me().user_folder_id());
    openFolder(home);
    // Copy, Paste and Search keep what the side pane's selection gave them.
    applyRow("110--0000-");
}

// One listing of two selects, subfolders first and then documents, both keyed by the folder's id.
// The place is "folder <id>", so a re-read of the same folder (rereadFolder builds the same
// string) keeps its rows if it fails. True only when both selects read.
bool DocumentBrowserView::openFolder(const kvis::data::Folder& folder)
{
    kvis::data::SelectFolderRequest folders;
    folders.set_folder_parent_id(folder.folder_id());
    kvis::data::SelectDocumentRequest documents;
    documents.set_document_folder_id(folder.folder_id());
    return list("folder " + std::to_string(folder.folder_id()),
                {{op::SELECT_FOLDER, tag::FOLDER_CONTENTS, folders.SerializeAsString()},
                 {op::SELECT_DOCUMENT, tag::FOLDER_CONTENTS, documents.SerializeAsString()}});
}

// Lists the group keys the logged-on user holds. The window is checked before applyRow, since
// list() can return with it gone; the row leaves Copy, Paste and Search as the selection set them.
void DocumentBrowserView::openHomeGroups()
{
    kvis::data::SelectGroupKeyRequest keys;
    keys.set_group_key_user_id(Me().user_id());
    QPointer<DocumentBrowserView> self(this);
    list("groups", {{op::SELECT_GROUP_KEY, tag::DEFAULT, keys.SerializeAsString()}});
    if (self)
        applyRow("000--0000-");
}

// Lists the users of the key's group, with the group's id as the place.
void DocumentBrowserView::openGroupKey(const kvis::data::GroupKey& groupKey)
{
    kvis::data::SelectUserRequest users;
    users.set_user_group_id(GroupKeyReader(groupKey).groupId());
    list("group " + std::to_string(GroupKeyReader(groupKey).groupId()),
         {{op::SELECT_USER, tag::DEFAULT, users.SerializeAsString()}});
}

void DocumentBrowserView::openUser(const kvis::data::User& user)
{
    // One listing of two requests: the pane is read only when both are.
    list("user " + std::to_string(user.user_id()), {selectFolderKey(user), selectDocumentKey(user)});
}

// Builds, without sending, the listing of the folder keys the logged-on user holds in that user's
// home folder. The Folder overload of the same name sends a keyring request instead.
DocumentBrowserView::Listing DocumentBrowserView::selectFolderKey(const kvis::data::User& user) const
{
    kvis::data::SelectFolderKeyRequest folderKeys;
    folderKeys.set_folder_parent_id(user.user_folder_id());
    folderKeys.set_folder_key_user_id(Me().user_id());
    return {op::SELECT_FOLDER_KEY, tag::FOLDER_KEYS_IN_FOLDER, folderKeys.SerializeAsString()};
}

// Builds, without sending, the listing of the document keys the logged-on user holds in that
// user's home folder.
DocumentBrowserView::Listing DocumentBrowserView::selectDocumentKey(const kvis::data::User& user) const
{
    kvis::data::SelectDocumentKeyRequest documentKeys;
    documentKeys.set_document_key_user_id(Me().user_id());
    documentKeys.set_document_folder_id(user.user_folder_id());
    return {op::SELECT_DOCUMENT_KEY, tag::DOCUMENT_KEYS_IN_FOLDER, documentKeys.SerializeAsString()};
}

// Sent outside list(), so the pane is not reset and the document keys are added below the
// subfolder keys the opener listed. The bar is set by this one read alone, and nothing is done
// when the request's owner is gone.
void DocumentBrowserView::selectDocumentKey(const kvis::data::FolderKey& folderKey)
{
    kvis::data::SelectDocumentKeyRequest keys;
    keys.set_document_key_user_id(Me().user_id());
    keys.set_document_folder_id(FolderKeyReader(folderKey).folderId());
    const OwnRequests::Sent sent =
        request(op::SELECT_DOCUMENT_KEY, tag::DOCUMENT_KEYS_IN_FOLDER, keys.SerializeAsString());
    if (!sent.ownerAlive)
        return;
    if (sent.readFailed())
        m_outOfDate->markOutOfDate();
    else
        m_outOfDate->markRead();
}

// Shows a folder key's contents in three steps: the opener lists the subfolder keys, then
// selectDocumentKey adds the document keys, then the bar and the session count are set. The pane
// is reset and the place set first, as list() does, but no rows are kept to fall back on.
void DocumentBrowserView::openFolderKey(const kvis::data::FolderKey& folderKey)
{
    reset();
    m_place = "folder key " + std::to_string(FolderKeyReader(folderKey).folderId());
    // The opener lists the key's subfolder keys through this window: what
    // it is sent is this window's.
    QPointer<DocumentBrowserView> self(this);
    bool opened = false;
    bool listed = true;
    {
        // While this scope lasts, what the opener sends counts as this window's, and readFailed
        // tells whether any of it failed. The scope closes before selectDocumentKey, which sends
        // through the plain request path.
        const OwnRequests::ActingFor opener(m_requests);
        opened = FolderKeyOpener(folderKey).open(this);
        listed = !opener.readFailed();
    }
    if (!self || !opened)
        return;
    selectDocumentKey(folderKey);
    // The subfolder keys the opener listed count as much as the document keys.
    if (self && !listed)
        m_outOfDate->markOutOfDate();
    const FolderKeyReader reader(folderKey);
    // The session count and Search follow the key that was opened.
    m_sessionDuration->initializeStatus(static_cast<unsigned int>(reader.sessionDuration()));
    m_folderDocumentSearchItemAction->setEnabled(reader.permission(FolderKeyProxy::PermissionSearchFolderContents));
}

// Only sends the request. The reply reaches listingReply through Opened, which shows a notice when
// nothing could be read; the pane and the place are not changed.
void DocumentBrowserView::openDocument(const kvis::data::Document& document)
{
    kvis::data::SelectDocumentRequest select;
    select.set_document_id(document.document_id());
    request(op::SELECT_DOCUMENT, tag::OPEN_DOCUMENT, select.SerializeAsString());
}

void DocumentBrowserView::openDocumentKey(const kvis::data::DocumentKey& documentKey)
{
    // The opener asks through this window: the answer is this window's to
    // explain when nothing opens.
    const OwnRequests::ActingFor opener(m_requests);
    DocumentKeyOpener(documentKey).open(this);
}

void DocumentBrowserView::openFolderKeyring(const kvis::data::Folder& folder)
{
    // A keyring opens from its reply, which Opened judges as a SelectFolderKeyReply.
    selectFolderKey(folder);
}

void DocumentBrowserView::selectFolderKey(const kvis::data::Folder& folder)
{
    // The request carries the folder's name as well as its id.
    kvis::data::SelectFolderKeyRequest select;
    select.set_folder_key_folder_id(folder.folder_id());
    select.set_folder_key_folder_name(folder.folder_name());
    request(op::SELECT_FOLDER_KEY, tag::FOLDER_KEYRING, select.SerializeAsString());
}

void DocumentBrowserView::openDocumentKeyring(const kvis::data::Document& document)
{
    // As with a folder, the keyring opens from its reply, here judged as a SelectDocumentKeyReply.
    selectDocumentKey(document);
}

void DocumentBrowserView::selectDocumentKey(const kvis::data::Document& document)
{
    kvis::data::SelectDocumentKeyRequest select;
    select.set_document_key_document_id(document.document_id());
    select.set_document_key_document_name(document.document_name());
    request(op::SELECT_DOCUMENT_KEY, tag::DOCUMENT_KEYRING, select.SerializeAsString());
}

void DocumentBrowserView::folderDocumentSearch()
{
    // The search runs on what the side pane has selected: a folder or the home folder searches the
    // folder, a folder key searches through the key, and anything else does nothing.
    const QListWidgetItem* item = m_sidePane->getSelectedListWidgetItem();
    if (item == nullptr)
        return;
    if (item->type() == HomeFolderItem || item->type() == FolderItem)
        folderDocumentSearch(item->data(FolderDataRole).value<kvis::data::Folder>());
    else if (item->type() == FolderKeyItem)
        folderKeyDocumentSearch(item->data(FolderKeyDataRole).value<kvis::data::FolderKey>());
}

void DocumentBrowserView::folderDocumentSearch(const kvis::data::Folder& folder)
{
    // The chooser runs under this window, so the window may be gone when it returns; it is checked
    // before each open.
    QPointer<DocumentBrowserView> self(this);
    for (const kvis::data::Document& document : DocumentSearchChooser::current().searchFolder(folder, this)) {
        if (!self)
            return;
        openDocument(document);
    }
}

void DocumentBrowserView::folderKeyDocumentSearch(const kvis::data::FolderKey& folderKey)
{
    // Each key that was found is opened as openDocumentKey opens one, acting for this window, so a
    // key that does not open is explained here.
    QPointer<DocumentBrowserView> self(this);
    for (const kvis::data::DocumentKey& key : DocumentSearchChooser::current().searchFolderKey(folderKey, this)) {
        if (!self)
            return;
        const OwnRequests::ActingFor opener(m_requests);
        DocumentKeyOpener(key).open(this);
    }
}

// Editing --------------------------------------------------------------------

void DocumentBrowserView::newFolder()
{
    // A folder must be open in the side pane; it becomes the new folder's parent.
    int folderId = 0;
    if (!currentFolderId(folderId))
        return;
    QPointer<DocumentBrowserView> self(this);
    CreateFolderDialog dialog(this);
    // A folder the server did not create asks again with what was typed. One
    // whose answer was lost is not sent again blind, from this dialog or a
    // later one: it is looked up first.
    while (dialog.exec() == QDialog::Accepted) {
        // The dialog object is kept across passes, so an asked-again pass shows what was typed. An
        // empty name warns and ends the loop, and sendTyped returning true ends it as well.
        if (!self)
            return;
        const QString name = dialog.getFolderName();
        if (name.isEmpty()) {
            QMessageBox::warning(this, tr("NewFolder"), tr("FolderNameIsEmptyWarning"), QMessageBox::Ok);
            return;
        }
        const std::string typed = name.toStdString();
        if (sendTyped(RecordKind::NewFolder, folderId, name, [&] {
                kvis::data::InsertFolderRequest insert;
                kvis::data::Folder& folder = *insert.mutable_folder();
                folder.set_folder_user_id(Me().user_id());
                folder.set_folder_parent_id(folderId);
                folder.set_folder_name(name.toStdString());
                folder.set_folder_description(dialog.getFolderDescription().toStdString());
                folder.set_folder_properties(0);
                folder.set_folder_creation_date(Now());
                *folder.mutable_folder_security_descriptor() = NewFolderDescriptor();
                // The ids are taken before the insert is sent. Taken later, the new folder's own
                // id would be among them, and paneHoldsNew could never answer Made.
                const std::optional<QSet<int>> before = idsBefore(FolderItem, folderId);
                if (!before)
                    return notCreated(folderId);
                // Keyed by kind and typed name, so a second create under the same name replaces
                // the earlier set.
                m_createdBefore[std::make_pair(int(FolderItem), typed)] = *before;
                return changeretry::Sent{change(op::INSERT_FOLDER, tag::DEFAULT, insert.SerializeAsString()),
                                      UnsettledChange::LookUp([folderId, folder, before = *before] {
                                          return documentlookups::FolderCreated(folderId, folder, before);
                                      })};
            }, [this, typed, description = dialog.getFolderDescription().toStdString()] {
                // The description is captured when the lambda is built, as the dialog held it on
                // this pass.
                return paneHoldsNew(FolderItem, typed, description);
            }, folderId))
            return;
    }
}

// Asks ChangeRetry to send the change, and gives it two more things: the pane check paneHolds, and
// a test that tells it not to trust the pane. The pane is not trusted when the bar is out of date
// or another folder is shown. Returns false only when ChangeRetry answers AskAgain, which brings
// the caller's dialog back.
bool DocumentBrowserView::sendTyped(RecordKind kind, int id, const QString& detail, const TypedChange& send,
                                    const std::function<changes::Found()>& paneHolds, int folderId)
{
    // The folder is read again after the change: what it shows tells, unless
    // it could not be read or is not the folder shown.
    return m_retry->ask(kind, id, detail, [&] {
        changeretry::Sent sent = send();
        // A look-up that tells shows in the pane what it found.
        sent.lookUp = [this, lookUp = std::move(sent.lookUp), folderId] {
            QPointer<DocumentBrowserView> self(this);
            const changes::Found looked = lookUp();
            if (self && looked != changes::Found::Unknown && showsFolder(folderId))
                rereadFolder();
            return looked;
        };
        return sent;
    }, paneHolds, [this, folderId] { return m_outOfDate->isOutOfDate() || !showsFolder(folderId); })
           != changeretry::Next::AskAgain;
}

void DocumentBrowserView::newDocument()
{
    // As newFolder: the folder open in the side pane receives the document.
    int folderId = 0;
    if (!currentFolderId(folderId))
        return;
    QPointer<DocumentBrowserView> self(this);
    CreateDocumentDialog dialog(this);
    // A document the server did not create asks again with what was typed.
    // One whose answer was lost is not sent again blind, from this dialog or
    // a later one: it is looked up first.
    while (dialog.exec() == QDialog::Accepted) {
        if (!self)
            return;
        const QString name = dialog.getDocumentName();
        if (name.isEmpty()) {
            QMessageBox::warning(this, tr("NewDocument"), tr("DocumentNameIsEmptyWarning"), QMessageBox::Ok);
            return;
        }
        const std::string typed = name.toStdString();
        if (sendTyped(RecordKind::NewDocument, folderId, name, [&] {
                kvis::data::InsertDocumentRequest insert;
                kvis::data::Document& document = *insert.mutable_document();
                // DocumentWriter is run over the new record first, with initialization allowed;
                // the lines after it set the owner, folder, name and description.
                DocumentWriter(document, DocumentProxy::InitializationAllow);
                document.set_document_user_id(Me().user_id());
                document.set_document_folder_id(folderId);
                document.set_document_name(typed);
                document.set_document_description(dialog.getDocumentDescription().toStdString());
                // As for a folder, the ids are taken before the insert is sent, so the new
                // document's id is not among them.
                const std::optional<QSet<int>> before = idsBefore(DocumentItem, folderId);
                if (!before)
                    return notCreated(folderId);
                m_createdBefore[std::make_pair(int(DocumentItem), typed)] = *before;
                return changeretry::Sent{change(op::INSERT_DOCUMENT, tag::DEFAULT, insert.SerializeAsString()),
                                      UnsettledChange::LookUp([folderId, document, before = *before] {
                                          return documentlookups::DocumentCreated(folderId, document, before);
                                      })};
            }, [this, typed, description = dialog.getDocumentDescription().toStdString()] {
                return paneHoldsNew(DocumentItem, typed, description);
            }, folderId))
            return;
    }
}

namespace {

// Never Unknown: a pane check built on this answers only Made or NotMade.
changes::Found Found(bool holds)
{
    return holds ? changes::Found::Made : changes::Found::NotMade;
}

// A rename's detail, told apart from a move's target and a description.
QString NameDetail(const std::string& name)
{
    // The "name " prefix keeps a rename to "12" apart from a move into folder 12, whose detail is
    // plain QString::number(12).
    return QStringLiteral("name ") + QString::fromStdString(name);
}

// The trimmed text the user typed, or nothing when cancelled or left blank
// (after the warning).
bool AskText(QWidget* parent, const QString& title, const QString& label, const std::string& initial,
             const QString& emptyTitle, const QString& emptyText, std::string& text)
{
    // `text` is written only on a true result. The callers pass the same string as `initial` and
    // as `text`, so each pass opens with what was typed last. The typed value is trimmed, so "
    // Plans " is sent as "Plans", and a value of spaces alone counts as empty.
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(QString::fromStdString(initial));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString value = dialog.textValue().trimmed();
    if (value.isEmpty()) {
        QMessageBox::warning(parent, emptyTitle, emptyText, QMessageBox::Ok);
        return false;
    }
    text = value.toStdString();
    return true;
}

} // namespace

void DocumentBrowserView::renameFolder(const kvis::data::Folder& folder)
{
    QPointer<DocumentBrowserView> self(this);
    std::string name = folder.folder_name();
    // A name the server did not take is asked for again, as it was typed;
    // one whose answer was lost is looked up before anything is sent again,
    // from this dialog or a later one.
    const int parentId = folder.folder_parent_id();
    while (AskText(this, tr("RenameFolderDialogWindowTitle"), tr("NewFolderName:"), name, tr("RenameFolder"),
                   tr("FolderNameIsEmptyWarning"), name)) {
        if (!self)
            return;
        const int id = folder.folder_id();
        // A true result ends the loop. On AskAgain the dialog returns with `name` as typed, and
        // the lambdas built on the next pass capture that new value.
        if (sendTyped(RecordKind::Folder, id, NameDetail(name), [&] {
                kvis::data::UpdateFolderRequest update;
                update.mutable_folder()->set_folder_id(id);
                update.mutable_folder()->set_folder_name(name);
                return changeretry::Sent{change(op::UPDATE_FOLDER, tag::RENAME_FOLDER, update.SerializeAsString()),
                                      UnsettledChange::LookUp([parentId, id, name] {
                                          // `name` here is the look-up closure's own copy, so it
                                          // lives as long as that closure does.
                                          return documentlookups::FolderAs(parentId, id, [&name](const auto& found) {
                                              return found.folder_name() == name;
                                          });
                                      })};
            }, [this, id, name] { return Found(paneHoldsFolder(id, &name)); }, parentId))
            return;
    }
}

void DocumentBrowserView::redescribeFolder(const kvis::data::Folder& folder)
{
    QPointer<DocumentBrowserView> self(this);
    std::string description = folder.folder_description();
    // A folder's description does not go through ChangeRetry. The dialog comes back only when the
    // server refused; a made or unknown outcome, a gone owner or a gone window ends it.
    while (AskText(this, tr("RedescribeFolderDialogWindowTitle"), tr("NewFolderDescription:"), description,
                   tr("RedescribeFolder"), tr("FolderDescriptionIsEmptyWarning"), description)) {
        if (!self)
            return;
        kvis::data::UpdateFolderRequest update;
        update.mutable_folder()->set_folder_id(folder.folder_id());
        update.mutable_folder()->set_folder_description(description);
        const auto outcome = change(op::UPDATE_FOLDER, tag::FOLDER_DESCRIPTION, update.SerializeAsString());
        if (!self || !outcome || *outcome != changes::Outcome::Refused)
            return;
    }
}

void DocumentBrowserView::renameDocument(const kvis::data::Document& document)
{
    QPointer<DocumentBrowserView> self(this);
    // As for a folder: `name` carries what was typed into the next pass.
    std::string name = document.document_name();
    // Sent again blind, a rename already made would write a second revision
    // of the same record: one whose answer was lost is looked up first, from
    // this dialog or a later one.
    const int folderId = document.document_folder_id();
    while (AskText(this, tr("RenameDocumentDialogWindowTitle"), tr("NewDocumentName:"), name,
                   tr("RenameDocument"), tr("DocumentNameIsEmptyWarning"), name)) {
        if (!self)
            return;
        const int id = document.document_id();
        if (sendTyped(RecordKind::Document, id, NameDetail(name), [&] {
                kvis::data::UpdateDocumentRequest update;
                update.mutable_document()->set_document_id(id);
                update.mutable_document()->set_document_name(name);
                return changeretry::Sent{
                    change(op::UPDATE_DOCUMENT, tag::RENAME_DOCUMENT, update.SerializeAsString()),
                    UnsettledChange::LookUp([folderId, id, name] {
                        // The look-up finds the document by id in its folder and compares its name
                        // with the one sent.
                        return documentlookups::DocumentAs(folderId, id, [&name](const auto& found) {
                            return found.document_name() == name;
                        });
                    })};
            }, [this, id, name] { return Found(paneHoldsDocument(id, &name)); }, folderId))
            return;
    }
}

void DocumentBrowserView::redescribeDocument(const kvis::data::Document& document)
{
    QPointer<DocumentBrowserView> self(this);
    std::string description = document.document_description();
    while (AskText(this, tr("RedescribeDocumentDialogWindowTitle"), tr("NewDocumentDescription:"), description,
                   tr("RedescribeDocument"), tr("DocumentDescriptionIsEmptyWarning"), description)) {
        if (!self)
            return;
        // Only the description: a whole listed record would overwrite a body
        // saved since the listing. Sent again blind, one already made would
        // write a second revision: held and looked up like a rename.
        const int id = document.document_id();
        const int folderId = document.document_folder_id();
        // The "description " prefix keeps this detail apart from a rename's "name " and a move's
        // folder number.
        if (sendTyped(RecordKind::Document, id, QStringLiteral("description ") + QString::fromStdString(description),
                      [&] {
                          kvis::data::UpdateDocumentRequest update;
                          update.mutable_document()->set_document_id(id);
                          update.mutable_document()->set_document_description(description);
                          return changeretry::Sent{
                              change(op::UPDATE_DOCUMENT, tag::DOCUMENT_DESCRIPTION, update.SerializeAsString()),
                              UnsettledChange::LookUp([folderId, id, description] {
                                  return documentlookups::DocumentAs(folderId, id, [&description](const auto& found) {
                                      return found.document_description() == description;
                                  });
                              })};
                      },
                      [this, id, description] { return Found(paneHoldsDocument(id, nullptr, &description)); },
                      folderId))
            return;
    }
}

void DocumentBrowserView::moveFolder(const kvis::data::Folder& folder)
{
    int folderId = 0;
    // The target is the folder open in the side pane; with none open nothing is sent.
    if (currentFolderId(folderId))
        moveFolder(folder, folderId);
}

void DocumentBrowserView::moveFolder(const kvis::data::Folder& folder, int folderId)
{
    // The id and the new parent only: the record in hand may be older than
    // the server's (a rename whose reply was lost), and a whole record would
    // write it back.
    kvis::data::UpdateFolderRequest update;
    const int id = folder.folder_id();
    update.mutable_folder()->set_folder_id(id);
    update.mutable_folder()->set_folder_parent_id(folderId);
    const int from = folder.folder_parent_id();
    // The detail is the target folder's number. The look-up checks whether the folder is in the
    // target now. The pane check compares the shown folder with both ends of the move: moving
    // folder 7 from 3 into 9 while 3 is shown, a row for 7 means NotMade and no row means Made.
    sendHeld(RecordKind::Folder, id, QString::number(folderId),
             [&] { return change(op::UPDATE_FOLDER, tag::MOVE_FOLDER, update.SerializeAsString()); },
             [this, id, folderId] {
                 // FolderIn is given a callback that, when run, drops the row unless the target
                 // folder is the one shown.
                 return documentlookups::FolderIn(folderId, id, [this, id, folderId] {
                     if (!showsFolder(folderId))
                         emit removeFolderItem(id);
                 });
             },
             [this, id, from, folderId] { return paneTells(from, folderId, paneHoldsFolder(id)); });
}

void DocumentBrowserView::moveDocument(const kvis::data::Document& document)
{
    // As for a folder, the target is the folder open in the side pane.
    int folderId = 0;
    if (currentFolderId(folderId))
        moveDocument(document, folderId);
}

void DocumentBrowserView::moveDocument(const kvis::data::Document& document, int folderId)
{
    // The id and the new folder only, for the same reason as a folder's move.
    kvis::data::UpdateDocumentRequest update;
    const int id = document.document_id();
    update.mutable_document()->set_document_id(id);
    update.mutable_document()->set_document_folder_id(folderId);
    const int from = document.document_folder_id();
    // Works as a folder's move does, with the document looked up in the target folder and the row
    // dropped unless the target is shown.
    sendHeld(RecordKind::Document, id, QString::number(folderId),
             [&] { return change(op::UPDATE_DOCUMENT, tag::MOVE_DOCUMENT, update.SerializeAsString()); },
             [this, id, folderId] {
                 return documentlookups::DocumentIn(folderId, id, [this, id, folderId] {
                     if (!showsFolder(folderId))
                         emit removeDocumentItem(id);
                 });
             },
             [this, id, from, folderId] { return paneTells(from, folderId, paneHoldsDocument(id)); });
}

void DocumentBrowserView::copyDocument(const kvis::data::Document& document)
{
    // Any program may read the clipboard: it reads the body only when the
    // document allows copying, and then the copy is audited.
    QApplication::clipboard()->setMimeData(copyrules::MimeData(document), QClipboard::Clipboard);
    // The clipboard takes ownership of the mime data. The audit's size is the body's length in
    // UTF-16 units, as ContentSize gives it.
    if (copyrules::MayCopy(document))
        copyBytesToClipboard(document, copyrules::ContentSize(document));
}

// Also reached straight from the main pane's copyBytesToClipboard signal. The audit carries the
// whole document and the size, and goes out through deliverRequest, not through m_requests, so no
// reply to it is followed here.
void DocumentBrowserView::copyBytesToClipboard(const kvis::data::Document& document, uint bytesOut)
{
    kvis::data::LogEventCopyDocumentToClipboardRequest audit;
    *audit.mutable_document() = document;
    audit.set_size(static_cast<int>(bytesOut));
    std::string payload;
    if (audit.SerializeToString(&payload))
        emit deliverRequest(local::LOG_COPY_DOCUMENT, tag::DEFAULT, payload);
}

void DocumentBrowserView::pasteItem()
{
    // Paste stays enabled while the clipboard holds a document of any
    // program: a paste refused says why.
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // RecordMimeData::Record reads the bytes stored under the document format. With no clipboard
    // data the bytes are empty, which takes the same path as data that does not parse.
    const QByteArray bytes = data == nullptr ? QByteArray()
                                             : RecordMimeData::Record(data, QLatin1String(DOCUMENT_MIME_TYPE));
    kvis::data::Document source;
    if (bytes.isEmpty() || !source.ParseFromArray(bytes.constData(), bytes.size())) {
        m_failureNotice->show(tr("PasteNotADocument"));
        return;
    }
    // Another program's copy of a document that keeps its body or its
    // passcode to itself: a copy without them would pass for the document.
    if (qobject_cast<const RecordMimeData*>(data) == nullptr
        && (!source.has_document_body() || !source.document_security_descriptor().has_password())) {
        m_failureNotice->show(tr("PasteWithheld"));
        return;
    }
    int folderId = NULL_ID;
    // The null id is checked too, since currentFolderId can succeed on a row whose folder record
    // carries no id.
    if (!currentFolderId(folderId) || folderId == NULL_ID) {
        m_failureNotice->show(tr("PasteNoFolder"));
        return;
    }
    const QString name = QStringLiteral("%1 - Copy (%2)")
                             .arg(QString::fromStdString(source.document_name()),
                                  LocalNow().toString(QStringLiteral("hh:mm:ss.zzz")));
    if (name.size() > MAX_PASTE_NAME_LENGTH) {
        m_failureNotice->show(tr("PasteNameTooLong"));
        return;
    }

    // A paste of unknown outcome is looked up before the same record is
    // pasted into the same folder again: pasted twice, it leaves two copies.
    const std::string typed = name.toStdString();
    // The copy is built once, so each pass that ChangeRetry runs sends the same record, with the
    // same name and time.
    const kvis::data::Document copy = copyrules::PastedCopy(source, Me().user_id(), folderId, typed, Now());
    const QString detail = QStringLiteral("paste into ") + QString::number(folderId);
    // Detail and id together tell one paste from another: the same source pasted into folder 12 is
    // held as "paste into 12". There is no dialog to bring back, so the result is not used.
    sendTyped(RecordKind::PastedDocument, source.document_id(), detail, [&] {
        kvis::data::InsertDocumentRequest insert;
        *insert.mutable_document() = copy;
        const std::optional<QSet<int>> before = idsBefore(DocumentItem, folderId);
        if (!before)
            return notCreated(folderId);
        m_createdBefore[std::make_pair(int(DocumentItem), typed)] = *before;
        return changeretry::Sent{change(op::INSERT_DOCUMENT, tag::DEFAULT, insert.SerializeAsString()),
                              UnsettledChange::LookUp([folderId, copy, before = *before] {
                                  return documentlookups::DocumentCreated(folderId, copy, before);
                              })};
    }, [this, typed, description = copy.document_description()] {
        return paneHoldsNew(DocumentItem, typed, description);
    }, folderId);
}

void DocumentBrowserView::deleteFolder(const kvis::data::Folder& folder)
{
    // Nothing is sent unless the user answers OK.
    if (!AskDelete(this, tr("DeleteFolderWindowTitle"), Icon("folder3_delete.png"), tr("DeleteFolderConfirmation"),
                   folder.folder_name()))
        return;
    kvis::data::DeleteFolderRequest remove;
    const int id = folder.folder_id();
    remove.set_folder_id(id);
    const int parentId = folder.folder_parent_id();
    // The look-up checks whether the folder has left its parent, dropping its row when it has. The
    // pane check has no target: with the parent shown, a row still there means NotMade and no row
    // means Made.
    sendHeld(RecordKind::Folder, id, ChangeRetry::removal(),
             [&] { return change(op::DELETE_FOLDER, tag::DEFAULT, remove.SerializeAsString()); },
             [this, id, parentId] {
                 return documentlookups::FolderGone(parentId, id, [this, id] { emit removeFolderItem(id); });
             },
             [this, id, parentId] { return paneTells(parentId, std::nullopt, paneHoldsFolder(id)); });
}

void DocumentBrowserView::deleteDocument(const kvis::data::Document& document)
{
    if (!AskDelete(this, tr("DeleteDocumentWindowTitle"), Icon("document_empty_delete.png"),
                   tr("DeleteDocumentConfirmation"), document.document_name()))
        return;
    kvis::data::DeleteDocumentRequest remove;
    const int id = document.document_id();
    remove.set_document_id(id);
    // The name goes with the request: the reply handler reads it back for its refusal text.
    remove.set_document_name(document.document_name());
    const int folderId = document.document_folder_id();
    // Works as the folder's delete does, looked up in the document's own folder.
    sendHeld(RecordKind::Document, id, ChangeRetry::removal(),
             [&] { return change(op::DELETE_DOCUMENT, tag::DEFAULT, remove.SerializeAsString()); },
             [this, id, folderId] {
                 return documentlookups::DocumentGone(folderId, id, [this, id] { emit removeDocumentItem(id); });
             },
             [this, id, folderId] { return paneTells(folderId, std::nullopt, paneHoldsDocument(id)); });
}

bool DocumentBrowserView::showsFolder(int folderId) const
{
    // False as well when no folder is open in the side pane.
    int shown = 0;
    return currentFolderId(shown) && shown == folderId;
}

// Unlike sendTyped, the look-up is not wrapped, so the pane is not re-read when it settles. The
// pane is distrusted only when the bar is out of date; with another folder shown, paneTells
// already answers Unknown. The result is not used.
void DocumentBrowserView::sendHeld(RecordKind kind, int id, const QString& detail,
                                   const std::function<std::optional<changes::Outcome>()>& send,
                                   UnsettledChange::LookUp lookUp, const std::function<changes::Found()>& paneShows)
{
    m_retry->ask(kind, id, detail, [&] { return changeretry::Sent{send(), std::move(lookUp)}; }, paneShows,
                 [this] { return m_outOfDate->isOutOfDate(); });
}

// The target is tested first. Moving from 3 to 9 with 9 shown: a row means Made. With 3 shown: a
// row means NotMade, since the record is still where it was. A delete passes no target, so only
// the first folder is compared. Any other folder, or none, gives Unknown.
changes::Found DocumentBrowserView::paneTells(int from, std::optional<int> to, bool holds) const
{
    int shown = 0;
    if (!currentFolderId(shown))
        return changes::Found::Unknown;
    if (to && shown == *to)
        return holds ? changes::Found::Made : changes::Found::NotMade;
    if (shown == from)
        return holds ? changes::Found::NotMade : changes::Found::Made;
    // Neither where the record was nor where it went: the pane cannot tell.
    return changes::Found::Unknown;
}

// Change replies: every browser follows them against its own folder ---------

std::optional<changes::Outcome> DocumentBrowserView::change(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                                            const std::string& payload)
{
    // Gives the change outcome m_requests recorded for the request, or nothing when its owner is
    // gone, and callers then stop.
    const OwnRequests::Sent sent = request(majorOpcode, minorOpcode, payload);
    if (!sent.ownerAlive)
        return std::nullopt;
    return sent.change;
}

// `own` tells whether this window sent the change, and `affected` whether its pane shows the
// record. A refusal is shown only by the window that asked. For an unknown outcome, a browser the
// change does not touch does nothing; any other re-reads its folder. Only the asker goes on: after
// a good re-read, madeAfterReread tells Made or NotMade to ChangeRetry; a good re-read that cannot
// tell shows the unknown notice; a failed re-read reports Unknown.
void DocumentBrowserView::followOutcome(bool own, changes::Outcome outcome, bool affected, const QString& refusal,
                                        const std::function<std::optional<bool>()>& madeAfterReread)
{
    if (outcome == changes::Outcome::Refused && own)
        m_failureNotice->show(refusal);
    // Made now: what the notice said of an earlier try no longer holds,
    // unless it was of another change of the record.
    if (outcome == changes::Outcome::Made && own)
        m_retry->madeNow();
    if (outcome != changes::Outcome::Unknown)
        return;
    // The server may or may not have made the change: show what it holds.
    if (!own && !affected)
        return;
    QPointer<DocumentBrowserView> self(this);
    // True also when no folder is shown. The handlers' checks then give nothing, and the asker
    // sees the unknown notice.
    const bool listed = rereadFolder();
    if (!self || !own)
        return;
    // The pane keeps its rows and its bar when the re-read failed; the
    // requester also says what became of its change, as far as it is known.
    const std::optional<bool> made = listed && madeAfterReread ? madeAfterReread() : std::nullopt;
    if (made)
        m_retry->report(*made ? changes::Found::Made : changes::Found::NotMade);
    else if (listed)
        m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Unknown, true));
    else
        m_retry->report(changes::Found::Unknown);
}

// Opens the shown folder again by its id, through openFolder, so the place is the same and a
// failed re-read keeps the rows. True when no folder is shown, since there is nothing to read.
bool DocumentBrowserView::rereadFolder()
{
    int shown = 0;
    if (!currentFolderId(shown))
        return true;
    kvis::data::Folder folder;
    folder.set_folder_id(shown);
    return openFolder(folder);
}

namespace {

// A copy of the record the row stores under `role`.
template <class Record>
Record StoredRecord(const QListWidgetItem* item, int role)
{
    return item->data(role).value<Record>();
}

} // namespace

// Only folder rows are searched; when `name` is given it must match as well as the id.
bool DocumentBrowserView::paneHoldsFolder(int folderId, const std::string* name) const
{
    for (int row = 0; row < m_mainPane->count(); ++row) {
        const QListWidgetItem* item = m_mainPane->item(row);
        if (item->type() != FolderItem)
            continue;
        const auto folder = StoredRecord<kvis::data::Folder>(item, FolderDataRole);
        if (folder.folder_id() == folderId && (name == nullptr || folder.folder_name() == *name))
            return true;
    }
    return false;
}

// Only document rows are searched; a given name and a given description must each match as well as
// the id.
bool DocumentBrowserView::paneHoldsDocument(int documentId, const std::string* name,
                                            const std::string* description) const
{
    for (int row = 0; row < m_mainPane->count(); ++row) {
        const QListWidgetItem* item = m_mainPane->item(row);
        if (item->type() != DocumentItem)
            continue;
        const auto document = StoredRecord<kvis::data::Document>(item, DocumentDataRole);
        if (document.document_id() == documentId && (name == nullptr || document.document_name() == *name)
            && (description == nullptr || document.document_description() == *description))
            return true;
    }
    return false;
}

std::optional<QSet<int>> DocumentBrowserView::idsBefore(int type, int folderId) const
{
    // Always from the server: the pane may be behind a record another
    // session made, which would then pass for this create's.
    return type == FolderItem ? documentlookups::FolderIds(folderId) : documentlookups::DocumentIds(folderId);
}

changeretry::Sent DocumentBrowserView::notCreated(int folderId)
{
    // Nothing goes, and the dialog comes back with what was typed. The
    // folder shown could not be read: it may hold more than the pane.
    if (showsFolder(folderId))
        m_outOfDate->markOutOfDate();
    // PlaceUnread is what tells ChangeRetry that nothing was sent.
    return changeretry::Sent::PlaceUnread();
}

// Tells a create apart from what was there before it. A row counts only when its name and
// description match and its id was not in the set taken before the insert. Example: with {4, 5}
// taken before, a row 8 "Plans" gives Made, and a row 5 "Plans" is passed over. No row that counts
// gives NotMade. The pane is read as it stands; sendTyped's test decides whether ChangeRetry
// trusts it.
changes::Found DocumentBrowserView::paneHoldsNew(int type, const std::string& name,
                                                 const std::string& description) const
{
    const auto known = m_createdBefore.find(std::make_pair(type, name));
    // What the folder held before is not known: nothing shown can tell.
    if (known == m_createdBefore.end())
        return changes::Found::Unknown;
    const QSet<int>& before = known->second;
    for (int row = 0; row < m_mainPane->count(); ++row) {
        const QListWidgetItem* item = m_mainPane->item(row);
        if (item->type() != type)
            continue;
        int id = 0;
        std::string named;
        std::string described;
        if (type == FolderItem) {
            const auto folder = StoredRecord<kvis::data::Folder>(item, FolderDataRole);
            id = folder.folder_id();
            named = folder.folder_name();
            described = folder.folder_description();
        } else {
            const auto document = StoredRecord<kvis::data::Document>(item, DocumentDataRole);
            id = document.document_id();
            named = document.document_name();
            described = document.document_description();
        }
        // One that was there before the create, or one of that name made
        // meanwhile as it was not asked for, proves nothing.
        if (named == name && described == description && !before.contains(id))
            return changes::Found::Made;
    }
    return changes::Found::NotMade;
}

// Parses the request to learn the name and parent the reply is about. showsParent is read before
// settle reports the outcome. A made folder is added in every browser that shows its parent, not
// only the one that asked. A name already taken in the parent is explained only to the asker, with
// a re-read so the folder holding that name shows.
changes::Outcome DocumentBrowserView::insertFolderReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                                               const std::string& request, const std::string& reply)
{
    kvis::data::InsertFolderRequest insert;
    insert.ParseFromString(request);
    kvis::data::InsertFolderReply answer;
    // Judged first: the new id is read from the parsed answer.
    const changes::Outcome judged = changes::Judge(majorErcode, minorErcode, reply, answer);
    // changes::WithNewId takes the judged outcome together with the new id from the answer.
    const changes::Outcome outcome = changes::WithNewId(judged, answer.folder_id());
    const QString name = QString::fromStdString(insert.folder().folder_name());
    int shown = 0;
    const bool showsParent = currentFolderId(shown) && shown == insert.folder().folder_parent_id();
    const bool own = m_requests.settle(op::INSERT_FOLDER, tag::DEFAULT, request, outcome);
    QString refusal = tr("FolderNotCreated").arg(name);
    if (outcome == changes::Outcome::Made && showsParent) {
        // The request's record, given the id the server assigned, is what the pane shows.
        kvis::data::Folder folder = insert.folder();
        folder.set_folder_id(answer.folder_id());
        emit addFolderItem(folder);
    } else if (own && outcome == changes::Outcome::Refused
               && answer.sql_diag_rec().sqlc() == sqlstate::PACKED_UNIQUE_VIOLATION) {
        refusal = tr("FolderAlreadyExists").arg(name);
        // The folder it names is shown, whatever the pane held.
        if (showsParent)
            rereadFolder();
        showRefusal(refusal);
    }
    const std::string typed = insert.folder().folder_name();
    const std::string description = insert.folder().folder_description();
    followOutcome(own, outcome, showsParent, refusal,
                  [this, showsParent, typed, description]() -> std::optional<bool> {
        const changes::Found found =
            showsParent ? paneHoldsNew(FolderItem, typed, description) : changes::Found::Unknown;
        if (found == changes::Found::Unknown)
            return std::nullopt;
        return found == changes::Found::Made;
    });
    return outcome;
}

// Works as the folder's handler does, with the document's folder in place of the parent. Pasted
// documents arrive here too, since they are sent as plain inserts.
changes::Outcome DocumentBrowserView::insertDocumentReplyHandler(common::Ercode majorErcode,
                                                                 common::Ercode minorErcode,
                                                                 const std::string& request,
                                                                 const std::string& reply)
{
    kvis::data::InsertDocumentRequest insert;
    insert.ParseFromString(request);
    kvis::data::InsertDocumentReply answer;
    const changes::Outcome judged = changes::Judge(majorErcode, minorErcode, reply, answer);
    const changes::Outcome outcome = changes::WithNewId(judged, answer.document_id());
    const QString name = QString::fromStdString(insert.document().document_name());
    int shown = 0;
    // Named like the member function showsFolder, this local hides it for the rest of the handler.
    const bool showsFolder = currentFolderId(shown) && shown == insert.document().document_folder_id();
    const bool own = m_requests.settle(op::INSERT_DOCUMENT, tag::DEFAULT, request, outcome);
    QString refusal = tr("DocumentNotCreated").arg(name);
    if (outcome == changes::Outcome::Made && showsFolder) {
        kvis::data::Document document = insert.document();
        document.set_document_id(answer.document_id());
        emit addDocumentItem(document);
    } else if (own && outcome == changes::Outcome::Refused
               && answer.sql_diag_rec().sqlc() == sqlstate::PACKED_UNIQUE_VIOLATION) {
        refusal = tr("DocumentAlreadyExists").arg(name);
        // The document it names is shown, whatever the pane held.
        if (showsFolder)
            rereadFolder();
        showRefusal(refusal);
    }
    const std::string typed = insert.document().document_name();
    const std::string description = insert.document().document_description();
    followOutcome(own, outcome, showsFolder, refusal,
                  [this, showsFolder, typed, description]() -> std::optional<bool> {
        const changes::Found found =
            showsFolder ? paneHoldsNew(DocumentItem, typed, description) : changes::Found::Unknown;
        if (found == changes::Found::Unknown)
            return std::nullopt;
        return found == changes::Found::Made;
    });
    return outcome;
}

changes::Outcome DocumentBrowserView::updateFolderReplyHandler(common::Opcode minorOpcode,
                                                               common::Ercode majorErcode,
                                                               common::Ercode minorErcode,
                                                               const std::string& request,
                                                               const std::string& reply)
{
    kvis::data::UpdateFolderRequest update;
    update.ParseFromString(request);
    kvis::data::UpdateFolderReply answer;
    const changes::Outcome outcome = changes::Judge(majorErcode, minorErcode, reply, answer);
    const kvis::data::Folder& folder = update.folder();
    int shown = 0;
    // A move into the folder shown touches the pane too, even though the pane has no row for the
    // folder yet.
    const bool affected = paneHoldsFolder(folder.folder_id())
                          || (minorOpcode == tag::MOVE_FOLDER && currentFolderId(shown)
                              && shown == folder.folder_parent_id());
    const bool own = m_requests.settle(op::UPDATE_FOLDER, minorOpcode, request, outcome);
    QString refusal = tr("FolderNotChanged");
    if (outcome == changes::Outcome::Made) {
        // A made change is applied by its tag. A description or a rename updates the row only when
        // the request carried that field; a move goes to moveFolderHandler.
        if (minorOpcode == tag::FOLDER_DESCRIPTION && folder.has_folder_description())
            emit redescribeFolderItem(folder);
        else if (minorOpcode == tag::MOVE_FOLDER)
            moveFolderHandler(folder);
        else if (minorOpcode == tag::RENAME_FOLDER && folder.has_folder_name())
            emit renameFolderItem(folder);
    } else if (own && outcome == changes::Outcome::Refused
               && answer.sql_diag_rec().sqlc() == sqlstate::PACKED_UNIQUE_VIOLATION) {
        refusal = tr("FolderAlreadyExists").arg(QString::fromStdString(folder.folder_name()));
        if (affected)
            rereadFolder();
        showRefusal(refusal);
    }
    // A rename is made if the row carries the new name. A move is made if a row shows exactly when
    // the target is shown: moving into 9 with 9 shown needs a row, and with the old parent shown
    // needs none. For a description it cannot tell.
    followOutcome(own, outcome, affected, refusal, [this, affected, minorOpcode, folder]() -> std::optional<bool> {
        int shown = 0;
        if (!affected || !currentFolderId(shown))
            return std::nullopt;
        if (minorOpcode == tag::RENAME_FOLDER && folder.has_folder_name())
            return paneHoldsFolder(folder.folder_id(), &folder.folder_name());
        if (minorOpcode == tag::MOVE_FOLDER)
            return paneHoldsFolder(folder.folder_id()) == (shown == folder.folder_parent_id());
        return std::nullopt;
    });
    return outcome;
}

changes::Outcome DocumentBrowserView::updateDocumentReplyHandler(common::Opcode minorOpcode,
                                                                 common::Ercode majorErcode,
                                                                 common::Ercode minorErcode,
                                                                 const std::string& request,
                                                                 const std::string& reply)
{
    kvis::data::UpdateDocumentRequest update;
    update.ParseFromString(request);
    kvis::data::UpdateDocumentReply answer;
    const changes::Outcome outcome = changes::Judge(majorErcode, minorErcode, reply, answer);
    const kvis::data::Document& document = update.document();
    int shown = 0;
    // A move into the folder shown touches the pane, as for a folder.
    const bool affected =
        paneHoldsDocument(document.document_id())
        || (minorOpcode == tag::MOVE_DOCUMENT && currentFolderId(shown)
            && shown == document.document_folder_id());
    const bool own = m_requests.settle(op::UPDATE_DOCUMENT, minorOpcode, request, outcome);
    QString refusal = tr("DocumentNotChanged");
    if (outcome == changes::Outcome::Made) {
        // The request's record carries only the id and the field that changed.
        emit updateDocumentItem(document);
        if (minorOpcode == tag::MOVE_DOCUMENT)
            moveDocumentHandler(document);
    } else if (own && outcome == changes::Outcome::Refused
               && answer.sql_diag_rec().sqlc() == sqlstate::PACKED_UNIQUE_VIOLATION) {
        refusal = tr("DocumentAlreadyExists").arg(QString::fromStdString(document.document_name()));
        if (affected)
            rereadFolder();
        showRefusal(refusal);
    }
    // A move is checked as a folder's is, and a rename by the name its row shows. A description
    // change cannot be told from the pane, so the asker then sees the unknown notice.
    followOutcome(own, outcome, affected, refusal, [this, affected, minorOpcode, document]() -> std::optional<bool> {
        int shown = 0;
        if (!affected || !currentFolderId(shown))
            return std::nullopt;
        if (minorOpcode == tag::MOVE_DOCUMENT)
            return paneHoldsDocument(document.document_id()) == (shown == document.document_folder_id());
        if (document.has_document_name())
            return paneHoldsDocument(document.document_id(), &document.document_name());
        return std::nullopt;
    });
    return outcome;
}

void DocumentBrowserView::moveFolderHandler(const kvis::data::Folder& folder)
{
    int shown = 0;
    // Nothing to do when the pane shows the moved folder's own contents, or no folder at all.
    if (!currentFolderId(shown) || shown == folder.folder_id())
        return;
    // The move carries only the id and the new parent: the folder that
    // receives it is read from the server.
    if (shown == folder.folder_parent_id()) {
        if (!rereadFolder())
            m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Made, false));
    } else
        emit removeFolderItem(folder.folder_id());
}

void DocumentBrowserView::moveDocumentHandler(const kvis::data::Document& document)
{
    // Works as moveFolderHandler does, with no case for the pane showing the moved record itself.
    int shown = 0;
    if (!currentFolderId(shown))
        return;
    if (shown == document.document_folder_id()) {
        if (!rereadFolder())
            m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Made, false));
    } else
        emit removeDocumentItem(document.document_id());
}

changes::Outcome DocumentBrowserView::deleteFolderReplyHandler(common::Ercode majorErcode, common::Ercode minorErcode,
                                                               const std::string& request, const std::string& reply)
{
    kvis::data::DeleteFolderRequest remove;
    remove.ParseFromString(request);
    kvis::data::DeleteFolderReply answer;
    const changes::Outcome outcome = changes::Judge(majorErcode, minorErcode, reply, answer);
    const bool affected = paneHoldsFolder(remove.folder_id());
    const bool own = m_requests.settle(op::DELETE_FOLDER, tag::DEFAULT, request, outcome);
    QString refusal = tr("FolderNotDeleted");
    if (outcome == changes::Outcome::Made) {
        emit removeFolderItem(remove.folder_id());
    } else if (own && outcome == changes::Outcome::Refused
               && answer.sql_diag_rec().sqlc() == sqlstate::PACKED_FOREIGN_KEY_VIOLATION) {
        refusal = tr("CannotDeleteNonEmptyFolder");
        showRefusal(refusal);
    }
    const int folderId = remove.folder_id();
    followOutcome(own, outcome, affected, refusal, [this, affected, folderId]() -> std::optional<bool> {
        if (!affected)
            return std::nullopt;
        return !paneHoldsFolder(folderId);
    });
    return outcome;
}

changes::Outcome DocumentBrowserView::deleteDocumentReplyHandler(common::Ercode majorErcode,
                                                                 common::Ercode minorErcode,
                                                                 const std::string& request,
                                                                 const std::string& reply)
{
    kvis::data::DeleteDocumentRequest remove;
    remove.ParseFromString(request);
    kvis::data::DeleteDocumentReply answer;
    const changes::Outcome outcome = changes::Judge(majorErcode, minorErcode, reply, answer);
    const bool affected = paneHoldsDocument(remove.document_id());
    const bool own = m_requests.settle(op::DELETE_DOCUMENT, tag::DEFAULT, request, outcome);
    if (outcome == changes::Outcome::Made)
        emit removeDocumentItem(remove.document_id());
    const int documentId = remove.document_id();
    followOutcome(own, outcome, affected,
                  tr("DeleteDocumentRefused").arg(QString::fromStdString(remove.document_name())),
                  [this, affected, documentId]() -> std::optional<bool> {
                      if (!affected)
                          return std::nullopt;
                      return !paneHoldsDocument(documentId);
                  });
    return outcome;
}
