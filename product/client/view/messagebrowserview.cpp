/*
 * Runs the message browser window: a folder tree at the side, the message list in the main pane
 * and a read-only chain preview, with menu and toolbar actions enabled or disabled for each
 * registered mode. Requests leave through deliverRequest by way of OwnRequests, which records
 * which requests this window sent. Replies and errors come back through processReply and
 * processError; these settle each request and dispatch by opcode to handlers that update the panes
 * through signals. Each change to a folder or message goes through ChangeRetry::ask, together with
 * a look-up that reads the server again to settle an outcome left unknown. The flags
 * m_listingFailed, m_listingUnanswered and m_foldersOutOfDate, set during listing, decide whether
 * the out-of-date bar is shown.
 */
#include "messagebrowserview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QStatusBar>
#include <QSize>
#include <QToolBar>
#include <QTreeWidgetItem>

#include "newfolderdescriptor.h"
#include "arenareply.h"
#include "clock.h"
#include "createmessagedialog.h"
#include "dbtimestamp.h"
#include "deletequestion.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "itemtype.h"
#include "datarole.h"
#include "changeretry.h"
#include "failurenotice.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "messagebrowseroptionsdialog.h"
#include "messageaudit.h"
#include "messagedispatcher.h"
#include "messagelookups.h"
#include "messagereader.h"
#include "messagesearchdialog.h"
#include "messagewriter.h"
#include "metatypes.h"
#include "openmessagerequest3.pb.h"
#include "outofdatebar.h"
#include "plainmessagebox.h"
#include "ownrequests.h"
#include "readjudge.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "settings.h"
#include "sharedicon.h"
#include "textdocument.h"
#include "textreader.h"
#include "unsettledchange.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "waitcursor.h"

using namespace common;

namespace {

// Milliseconds, as messageItemClicked reads it: a second click on the same message within 5000 ms
// of the first opens that message.
constexpr int ClickInterval = 5000;

using loggedonuser::IsReceivedCopy;
using loggedonuser::MessageIdOf;
using loggedonuser::RootMessageFolderId;
using loggedonuser::User;
using loggedonuser::UserId;

// What became of a change, from its reply: see changes::Judge. Null when the
// operation is no change of this window.
std::optional<changes::Outcome> JudgeChange(common::Opcode majorOpcode, common::Ercode majorErcode,
                                            common::Ercode minorErcode, const std::string& reply)
{
    using changes::Judge;
    // Each of the eight change opcodes judges its own reply type. The select opcodes and local
    // ones fall to the default and give nullopt, so they are settled as reads, not as changes.
    switch (majorOpcode) {
    case op::DELETE_MESSAGE_FOLDER:
        return Judge<kvis::data::DeleteMessageFolderReply>(majorErcode, minorErcode, reply);
    case op::DELETE_MESSAGE:
        return Judge<kvis::data::DeleteMessageReply>(majorErcode, minorErcode, reply);
    case op::DELETE_MESSAGE_USER:
        return Judge<kvis::data::DeleteMessageUserReply>(majorErcode, minorErcode, reply);
    case op::INSERT_MESSAGE_FOLDER: {
        kvis::data::InsertMessageFolderReply inserted;
        const changes::Outcome outcome = Judge(majorErcode, minorErcode, reply, inserted);
        // WithNewId joins the id read from the parsed reply to the outcome.
        return changes::WithNewId(outcome, inserted.message_folder_id());
    }
    case op::INSERT_MESSAGE: {
        kvis::data::InsertMessageReply inserted;
        const changes::Outcome outcome = Judge(majorErcode, minorErcode, reply, inserted);
        return changes::WithNewId(outcome, inserted.message_id());
    }
    case op::UPDATE_MESSAGE_FOLDER:
        return Judge<kvis::data::UpdateMessageFolderReply>(majorErcode, minorErcode, reply);
    case op::UPDATE_MESSAGE:
        return Judge<kvis::data::UpdateMessageReply>(majorErcode, minorErcode, reply);
    case op::UPDATE_MESSAGE_USER:
        return Judge<kvis::data::UpdateMessageUserReply>(majorErcode, minorErcode, reply);
    default:
        return std::nullopt;
    }
}

// The request as this window sent it: on its way out the server component
// stamps an update of a message with its modification time.
std::string AsSent(common::Opcode majorOpcode, const std::string& request)
{
    // Only an update of a message is rewritten. If the request does not parse, or the cleared copy
    // does not serialize, the bytes are returned as received.
    if (majorOpcode != op::UPDATE_MESSAGE)
        return request;
    kvis::data::UpdateMessageRequest update;
    std::string sent;
    if (!update.ParseFromString(request))
        return request;
    // Clearing the stamped date gives back the bytes OwnRequests kept for the request, so isMine
    // and settle can match it.
    update.mutable_message()->clear_message_modification_date();
    return update.SerializeToString(&sent) ? sent : request;
}

bool Made(common::Opcode majorOpcode, const std::string& reply)
{
    // Judges the reply as one without error codes. The result is true only for a made change, and
    // false for any opcode that JudgeChange does not know.
    return JudgeChange(majorOpcode, 0, 0, reply) == changes::Outcome::Made;
}

int PermissionsOf(const kvis::data::Message& message)
{
    return message.message_security_descriptor().permissions();
}

bool IsListing(common::Opcode majorOpcode)
{
    // Only these three opcodes are settled as reads when an error comes back.
    return majorOpcode == op::SELECT_MESSAGE_FOLDER || majorOpcode == op::SELECT_MESSAGE
           || majorOpcode == op::SELECT_MESSAGE_USER;
}

// The folder of that id among the children of the folder tree's root.
QTreeWidgetItem* FolderItemOf(const QTreeWidgetItem* root, int folderId)
{
    // Looks among direct children only, and an entry whose record has no id never matches. Returns
    // nullptr when no child has the id.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        const auto folder = item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
        if (folder.has_message_folder_id() && folder.message_folder_id() == folderId)
            return item;
    }
    return nullptr;
}

int FolderIdOf(const QTreeWidgetItem* item)
{
    const auto folder = item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
    return folder.has_message_folder_id() ? folder.message_folder_id() : 0;
}

// The folders of that name among the children of the folder tree's root.
QSet<int> FolderIdsNamed(const QTreeWidgetItem* root, const QString& name)
{
    // Compares the shown text exactly; entries without an id add 0 to the set.
    QSet<int> ids;
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == name)
            ids.insert(FolderIdOf(root->child(i)));
    }
    return ids;
}

// A folder as `asked` (its name and description) that was not among
// `before`: one a creation made. One of that name made meanwhile by another
// session with another description is no proof.
bool HasNewFolder(const QTreeWidgetItem* root, const kvis::data::MessageFolder& asked, const QSet<int>& before)
{
    // Example: before holds {4, 9}. After a reread, the root shows "Work" as id 9 and as id 15,
    // both with the empty description that was asked for, so id 15 proves the creation and the
    // result is true.
    for (int i = 0; i < root->childCount(); ++i) {
        const auto folder = root->child(i)->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
        if (folder.message_folder_name() == asked.message_folder_name()
            && folder.message_folder_description() == asked.message_folder_description()
            && !before.contains(FolderIdOf(root->child(i))))
            return true;
    }
    return false;
}

template <class Reply>
bool RefusedAsReferenced(const std::string& bytes)
{
    Reply reply;
    // True only for a reply that parses, has return code 0 and carries a diagnostic whose sqlc is
    // the packed foreign-key violation code. Any other reply counts as an ordinary refusal.
    return reply.ParseFromString(bytes) && reply.return_code() == 0
           && reply.has_sql_diag_rec() && reply.sql_diag_rec().sqlc() == sqlstate::PACKED_FOREIGN_KEY_VIOLATION;
}

QAction* NewAction(QObject* parent, QMenu* menu, const char* icon, const QString& text, const char* objectName)
{
    // A null icon gives a plain action. Every action is owned by parent and appended to menu, so
    // its place in the menu follows the order in which the actions are created.
    QAction* action = icon != nullptr ? new QAction(SharedIcon(QLatin1String(icon)), text, parent)
                                      : new QAction(text, parent);
    action->setObjectName(QLatin1String(objectName));
    menu->addAction(action);
    return action;
}

// While a listing fills the list, its rows are collected and join the list
// in one step, sorted once, the new current row does not scroll to itself and
// the columns are fitted once at the end instead of at every row.
class ListingFill
{
public:
    // Must wrap the whole fill. Autoscroll is saved and switched off, the columns stop resizing to
    // their contents, and then beginListing starts the pane's batch.
    explicit ListingFill(MessageBrowserMainPaneTreeWidget* list)
        : m_list(list),
          m_autoScroll(list->hasAutoScroll())
    {
        m_list->setAutoScroll(false);
        m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
        m_list->beginListing();
    }
    // Undoes the constructor in reverse order, so any return from a handler still ends the listing
    // and gives the columns back their fit to contents.
    ~ListingFill()
    {
        m_list->endListing();
        m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_list->setAutoScroll(m_autoScroll);
    }
    // Not copyable, so each beginListing is matched by exactly one endListing.
    ListingFill(const ListingFill&) = delete;
    ListingFill& operator=(const ListingFill&) = delete;

private:
    MessageBrowserMainPaneTreeWidget* m_list;
    bool m_autoScroll;
};

} // namespace

// Members are initialized in their declaration order. m_newMenu and the base class's menus must
// already exist, because NewAction appends each action to one of them.
MessageBrowserView::MessageBrowserView(QWidget* parent)
    : AbstractBrowserView<MessageBrowserMainPaneTreeWidget, MessageBrowserSidePaneTreeWidget>(parent),
      MessageViewer(),
      m_newMenu(m_fileMenu->addMenu(Linguist::tr("New"))),
      m_newMessageFolderAction(NewAction(this, m_newMenu, ":icons/32x32/folder3_add.png", tr("NewMessageFolder"),
                                         "newMessageFolderAction")),
      m_newMessageAction(
          NewAction(this, m_newMenu, ":icons/32x32/mail_add.png", tr("NewMessage"), "newMessageAction")),
      m_saveAction(NewAction(this, m_fileMenu, ":icons/32x32/floppy_disk.png", Linguist::tr("Save"), "saveAction")),
      m_saveAllAction(
          NewAction(this, m_fileMenu, ":icons/32x32/floppy_disks.png", Linguist::tr("SaveAll"), "saveAllAction")),
      m_editMessageFolderAction(NewAction(this, m_editMenu, ":icons/32x32/folder3_edit.png",
                                          tr("EditMessageFolder"), "editMessageFolderAction")),
      m_editMessageAction(
          NewAction(this, m_editMenu, ":icons/32x32/mail_edit.png", tr("EditMessage"), "editMessageAction")),
      m_deleteMessageFolderAction(NewAction(this, m_editMenu, ":icons/32x32/folder3_delete.png",
                                            tr("DeleteMessageFolder"), "deleteMessageFolderAction")),
      m_deleteMessageAction(
          NewAction(this, m_editMenu, ":icons/32x32/mail_delete.png", tr("DeleteMessage"), "deleteMessageAction")),
      m_searchMessagesAction(NewAction(this, m_editMenu, ":icons/32x32/magnifying_glass.png", tr("SearchMessages"),
                                       "searchMessagesAction")),
      m_refreshAction(
          NewAction(this, m_viewMenu, ":icons/32x32/refresh.png", Linguist::tr("Refresh"), "refreshAction")),
      m_viewPermissionsAction(NewAction(this, m_viewMenu, ":icons/32x32/checkbox.png",
                                        Linguist::tr("ViewPermissions"), "viewPermissionsAction")),
      m_optionsAction(NewAction(this, m_toolsMenu, ":icons/32x32/window_gear.png", tr("Options"), "optionsAction")),
      m_closeAction(NewAction(this, m_fileMenu, nullptr, Linguist::tr("Close"), "closeAction")),
      m_aboutAction(NewAction(this, m_helpMenu, nullptr, Linguist::tr("AboutKVIS"), "aboutAction"))
{
    // Actions for folders and for new messages go to the side pane's slots. Those slots read the
    // selection there and send back the signals that connectSignals ties to this window.
    connect(m_newMessageFolderAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::newMessageFolder));
    connect(m_newMessageAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::newMessage));
    connect(m_saveAction, &QAction::triggered, this, &MessageBrowserView::saveMessage);
    connect(m_saveAllAction, &QAction::triggered, this, &MessageBrowserView::saveAllMessages);
    connect(m_editMessageFolderAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::editMessageFolder));
    // Editing and deleting a message likewise go through the main pane, which supplies the chosen
    // message.
    connect(m_editMessageAction, &QAction::triggered, m_mainPane,
            qOverload<>(&MessageBrowserMainPaneTreeWidget::editMessage));
    connect(m_deleteMessageFolderAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::deleteMessageFolder));
    connect(m_deleteMessageAction, &QAction::triggered, m_mainPane,
            qOverload<>(&MessageBrowserMainPaneTreeWidget::deleteMessage));
    connect(m_searchMessagesAction, &QAction::triggered, this, &MessageBrowserView::searchMessages);
    connect(m_refreshAction, &QAction::triggered, this, &MessageBrowserView::viewRefresh);
    connect(m_viewPermissionsAction, &QAction::toggled, this, &MessageBrowserView::viewPermissionsToggled);
    connect(m_optionsAction, &QAction::triggered, this, &MessageBrowserView::toolsOptions);
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &MessageBrowserView::helpAbout);
    // Unchecked at start, so the child rows stay collapsed until the action is toggled.
    m_viewPermissionsAction->setCheckable(true);
    m_viewPermissionsAction->setChecked(false);

    m_failureNotice = new FailureNotice(statusBar());
    // Held changes whose outcome stays unknown mark the window out of date through this callback.
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice,
                                            [this](const QString& text) { markOutOfDate(text); });
    // A delete held by another window, found made: this one shows the record
    // no longer.
    m_retry->onGone([this](RecordKind kind, int id) {
        // A message row is removed at once. A folder is settled by reading the folders again,
        // which also moves the list off a shown folder that no longer exists.
        if (kind == RecordKind::Message)
            emit removeMessageItem(id);
        else if (kind == RecordKind::MessageFolder)
            rereadFolders();
    });
    // The out-of-date bar sits in the window, in a row of its own above the
    // panes, shown while it has something to say.
    m_outOfDateRow = new QToolBar(this);
    m_outOfDateRow->setObjectName(QStringLiteral("outOfDateRow"));
    m_outOfDateRow->setMovable(false);
    m_outOfDateRow->setFloatable(false);
    // Its toggle is kept out of the toolbar menu, so the row cannot be hidden by hand.
    m_outOfDateRow->toggleViewAction()->setVisible(false);
    m_outOfDate = new OutOfDateBar(m_outOfDateRow);
    m_outOfDate->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_outOfDateRow->addWidget(m_outOfDate)->setVisible(true);
    // The break puts the row on a line of its own in the top area; it stays hidden until
    // markOutOfDate shows it.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_outOfDateRow);
    m_outOfDateRow->hide();
    connect(m_outOfDate, &OutOfDateBar::refreshRequested, this, &MessageBrowserView::viewRefresh);
    // Blank To cells are not rows without recipients.
    connect(m_mainPane, &MessageBrowserMainPaneTreeWidget::recipientsUnreachable, m_outOfDate,
            [this] { markOutOfDate(tr("RecipientsNotRead")); });
    // Modes are registered, with connectSignals run inside registerModes, before modeStart is
    // entered. The chain reader then joins the splitter and the saved geometry is restored.
    registerModes();
    setMode(modeStart);
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeStandardToolBar();
}

MessageBrowserView::~MessageBrowserView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

void MessageBrowserView::registerModes()
{
    // Each call passes an id returned by an earlier call, so the order of registration must stay
    // as it is.
    modeStart = registerMode(-1, "modeStart");
    modeMessagesSelected = registerMode(modeStart, "modeMessagesSelected");
    modeMessageFolderSelected = registerMode(modeMessagesSelected, "modeMessageFolderSelected");
    modeMessageFolderDeleted = registerMode(modeMessageFolderSelected, "modeMessageFolderDeleted");
    modeMessageSelected = registerMode(modeMessageFolderSelected, "modeMessageSelected");
    modeMessageModified = registerMode(modeMessageSelected, "modeMessageModified");
    modeMessageReverted = registerMode(modeMessageModified, "modeMessageReverted");
    modeMessageDeleted = registerMode(modeMessageSelected, "modeMessageDeleted");
    modeMessageSaved = registerMode(modeMessageModified, "modeMessageSaved");
    modeMessagesSaved = registerMode(modeMessageModified, "modeMessagesSaved");
    // The panes' wiring is made here, before any mode is entered.
    connectSignals();
    // Registers, for entering each mode, the enabled state of every action listed. For example,
    // Refresh goes off when a message is chosen and comes back with modeMessagesSaved or a new
    // listing's modeMessagesSelected.
    const auto set = [this](int mode, std::initializer_list<QAction*> on, std::initializer_list<QAction*> off) {
        for (QAction* action : on)
            registerProp(mode, Mode::Entering, action, "enabled", true);
        for (QAction* action : off)
            registerProp(mode, Mode::Entering, action, "enabled", false);
    };
    set(modeStart, {m_viewPermissionsAction, m_refreshAction},
        {m_deleteMessageAction, m_deleteMessageFolderAction, m_editMessageAction, m_editMessageFolderAction,
         m_newMessageAction, m_newMessageFolderAction, m_saveAction, m_saveAllAction, m_searchMessagesAction});
    set(modeMessagesSelected, {m_newMessageAction, m_newMessageFolderAction, m_searchMessagesAction, m_refreshAction},
        {m_editMessageFolderAction});
    set(modeMessageFolderSelected, {m_deleteMessageFolderAction, m_editMessageFolderAction}, {});
    set(modeMessageFolderDeleted, {}, {m_deleteMessageFolderAction, m_editMessageFolderAction, m_searchMessagesAction});
    set(modeMessageSelected, {m_deleteMessageAction, m_editMessageAction},
        {m_deleteMessageFolderAction, m_refreshAction, m_editMessageFolderAction});
    set(modeMessageModified, {m_saveAction, m_saveAllAction}, {});
    set(modeMessageDeleted, {}, {m_deleteMessageAction, m_editMessageAction, m_saveAction});
    set(modeMessageSaved, {}, {m_saveAction});
    set(modeMessagesSaved, {m_refreshAction}, {m_saveAction, m_saveAllAction});
}

void MessageBrowserView::connectSignals()
{
    // The view's own signals drive the panes' slots; the handlers emit these signals instead of
    // calling the panes.
    connect(this, &MessageBrowserView::addMessageFolderItem, m_sidePane,
            &MessageBrowserSidePaneTreeWidget::addMessageFolderItem);
    connect(this, &MessageBrowserView::addMessageItem, m_mainPane, &MessageBrowserMainPaneTreeWidget::addMessageItem);
    connect(this, &MessageBrowserView::moveMessageItem, m_mainPane,
            &MessageBrowserMainPaneTreeWidget::moveMessageItem);
    connect(this, &MessageBrowserView::removeMessageFolderItem, m_sidePane,
            &MessageBrowserSidePaneTreeWidget::removeMessageFolderItem);
    connect(this, &MessageBrowserView::removeMessageFolderMessageItems, m_mainPane,
            &MessageBrowserMainPaneTreeWidget::removeMessageFolderMessageItems);
    connect(this, &MessageBrowserView::removeMessageItem, m_mainPane,
            &MessageBrowserMainPaneTreeWidget::removeMessageItem);
    connect(this, &MessageBrowserView::resetSidePane, m_sidePane, &MessageBrowserSidePaneTreeWidget::resetPane);
    connect(this, &MessageBrowserView::resetMainPane, m_mainPane,
            qOverload<int>(&MessageBrowserMainPaneTreeWidget::resetPane));
    // The chain reader may be absent, so its connections are made only when it exists.
    if (m_messageChainTextReader != nullptr)
        connect(this, &MessageBrowserView::resetMessageViewerPane, m_messageChainTextReader.data(), &QTextEdit::clear);
    connect(this, &MessageBrowserView::showPanes, m_mainPane, &MessageBrowserMainPaneTreeWidget::showPane);
    connect(this, &MessageBrowserView::showPanes, m_sidePane, &MessageBrowserSidePaneTreeWidget::showPane);
    connect(this, &MessageBrowserView::hidePanes, m_sidePane, &MessageBrowserSidePaneTreeWidget::hidePane);
    connect(this, &MessageBrowserView::updateMessageFolderItem, m_sidePane,
            &MessageBrowserSidePaneTreeWidget::updateMessageFolderItem);
    connect(this, qOverload<const kvis::data::Message&>(&MessageBrowserView::updateMessageItem), m_mainPane,
            qOverload<const kvis::data::Message&>(&MessageBrowserMainPaneTreeWidget::updateMessageItem));
    connect(this, qOverload<QTreeWidgetItem*, int>(&MessageBrowserView::updateMessageItem), m_mainPane,
            qOverload<QTreeWidgetItem*, int>(&MessageBrowserMainPaneTreeWidget::updateMessageItem));
    connect(m_sidePane,
            qOverload<const kvis::data::MessageFolder&>(&MessageBrowserSidePaneTreeWidget::deleteMessageFolder), this,
            &MessageBrowserView::deleteMessageFolder);
    connect(m_sidePane, qOverload<const kvis::data::MessageFolder&>(&MessageBrowserSidePaneTreeWidget::editMessageFolder),
            this, &MessageBrowserView::editMessageFolder);
    connect(m_sidePane, &MessageBrowserSidePaneTreeWidget::messageFolderItemSelected, this,
            &MessageBrowserView::messageFolderItemSelected);
    connect(m_sidePane, &MessageBrowserSidePaneTreeWidget::messagesSelected, this,
            &MessageBrowserView::messagesSelected);
    connect(m_sidePane, &MessageBrowserSidePaneTreeWidget::moveMessage, this, &MessageBrowserView::moveMessage);
    connect(m_sidePane, qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessage), this,
            &MessageBrowserView::newMessage);
    connect(m_sidePane, qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessageFolder), this,
            &MessageBrowserView::newMessageFolder);
    connect(m_mainPane, qOverload<const kvis::data::Message&>(&MessageBrowserMainPaneTreeWidget::deleteMessage), this,
            &MessageBrowserView::deleteMessage);
    connect(m_mainPane, qOverload<const kvis::data::Message&>(&MessageBrowserMainPaneTreeWidget::editMessage), this,
            &MessageBrowserView::editMessage);
    connect(m_mainPane, &MessageBrowserMainPaneTreeWidget::moveMessage, this, &MessageBrowserView::moveMessage);
    connect(m_mainPane, &MessageBrowserMainPaneTreeWidget::copyBytesToClipboard, this,
            &MessageBrowserView::copyBytesToClipboard);
    // Both slots run on each click in the order they were connected: the row is updated and shown
    // first, then the actions follow its modified state.
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &MessageBrowserView::messageItemClicked);
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &MessageBrowserView::messageItemClickedUpdateActions);
    // A second click soon after the first reaches the view as a double
    // click, which the toolkit reports instead of the click.
    connect(m_mainPane, &QTreeWidget::itemDoubleClicked, this, &MessageBrowserView::messageItemClicked);
    // A box changed with the keyboard enables Save as a click does.
    connect(m_mainPane, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Only column 0 of rows whose kind role lies in 2 through 10 counts. Check changes that
        // the pane makes itself while setting checks are ignored.
        const int kind = item->data(0, MessageBrowserMainPaneTreeWidget::MessageItemKindRole).toInt();
        if (column == 0 && kind >= 2 && kind <= 10 && !m_mainPane->isSettingChecks())
            messageItemClickedUpdateActions(item, column);
    });
    connect(m_mainPane, &MessageBrowserMainPaneTreeWidget::resetMessageViewerPane, this,
            &MessageBrowserView::resetMessageViewerPane);
    if (m_messageChainTextReader != nullptr)
        connect(m_mainPane, &QTreeWidget::itemSelectionChanged, m_messageChainTextReader.data(), &QTextEdit::clear);
}

void MessageBrowserView::initializeWindow()
{
    m_splitter->insertWidget(2, m_messageChainTextReader);
    setWindowCaption(tr("MessageBrowserWindowTitle"), QString::fromStdString(MessageDispatcher::getServerName()),
                     QString());
    setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/folder3_mail.png")));
    // The document is parented to the reader, which owns it; the reader is read-only and accepts
    // no clicks or selection.
    m_messageChainTextReader->setDocument(new TextDocument(m_messageChainTextReader));
    m_messageChainTextReader->setReadOnly(true);
    m_messageChainTextReader->setTextInteractionFlags(Qt::NoTextInteraction);
    // Saved geometry is restored; with none saved, the window is 640 by 480 at 64, 48.
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
}

void MessageBrowserView::initializeSidePane()
{
    m_sidePane->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Right-clicking the tree shows these three actions, each enabled or disabled by the current
    // mode.
    m_sidePane->addActions({m_newMessageFolderAction, m_editMessageFolderAction, m_deleteMessageFolderAction});
    m_sidePane->setFocus(Qt::OtherFocusReason);
}

void MessageBrowserView::initializeMainPane()
{
    m_mainPane->setExpandsOnDoubleClick(false);
    m_mainPane->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same actions for the list, so Save and the message actions are reachable from a row's
    // menu.
    m_mainPane->addActions({m_saveAction, m_editMessageAction, m_deleteMessageAction});
}

void MessageBrowserView::initializeFileMenu()
{
    m_fileMenu->insertSeparator(m_saveAction);
    m_fileMenu->insertSeparator(m_closeAction);
    m_saveAction->setIconVisibleInMenu(true);
    m_saveAllAction->setIconVisibleInMenu(true);
    m_saveAction->setStatusTip(Linguist::tr("SaveStatusTip"));
    m_saveAllAction->setStatusTip(Linguist::tr("SaveAllStatusTip"));
}

void MessageBrowserView::initializeEditMenu()
{
    m_editMenu->insertSeparator(m_deleteMessageFolderAction);
    m_editMenu->insertSeparator(m_searchMessagesAction);
}

void MessageBrowserView::initializeViewMenu()
{
    m_viewMenu->insertSeparator(m_viewPermissionsAction);
    m_refreshAction->setIconVisibleInMenu(true);
    m_refreshAction->setStatusTip(tr("ViewRefreshStatusTip"));
    m_viewPermissionsAction->setIconVisibleInMenu(true);
    m_viewPermissionsAction->setStatusTip(tr("ViewPermissionsStatusTip"));
}

void MessageBrowserView::initializeStandardToolBar()
{
    AbstractViewWindow::initializeStandardToolBar();
    m_newMessageFolderAction->setToolTip(tr("NewMessageFolderToolTip"));
    m_newMessageAction->setToolTip(tr("NewMessageToolTip"));
    m_saveAction->setToolTip(Linguist::tr("SaveToolTip"));
    m_saveAllAction->setToolTip(Linguist::tr("SaveAllToolTip"));
    m_editMessageFolderAction->setToolTip(tr("EditMessageFolderToolTip"));
    m_editMessageAction->setToolTip(tr("EditMessageToolTip"));
    m_deleteMessageFolderAction->setToolTip(tr("DeleteMessageFolderToolTip"));
    m_deleteMessageAction->setToolTip(tr("DeleteMessageToolTip"));
    // Null entries stand for separators. The casts let the initializer list take QAction* as the
    // type of every element.
    for (QAction* action : {m_newMessageFolderAction, m_newMessageAction, static_cast<QAction*>(nullptr),
                            m_saveAction, m_saveAllAction, static_cast<QAction*>(nullptr), m_editMessageFolderAction,
                            m_editMessageAction, static_cast<QAction*>(nullptr), m_deleteMessageFolderAction,
                            m_deleteMessageAction, static_cast<QAction*>(nullptr), m_refreshAction,
                            static_cast<QAction*>(nullptr), m_viewPermissionsAction, static_cast<QAction*>(nullptr),
                            m_searchMessagesAction, static_cast<QAction*>(nullptr), m_optionsAction,
                            static_cast<QAction*>(nullptr)}) {
        if (action == nullptr)
            m_standardToolBar->addSeparator();
        else
            m_standardToolBar->addAction(action);
    }
}

void MessageBrowserView::enterMode(int) {}

void MessageBrowserView::leaveMode(int) {}

kvis::data::Message MessageBrowserView::getMessage(const QTreeWidgetItem* item) const
{
    // Returns the pane's edited copy of the row's message, ticks included; a row without one gives
    // an empty message.
    const kvis::data::Message* message = m_mainPane->editedMessage(item);
    return message != nullptr ? *message : kvis::data::Message();
}

void MessageBrowserView::send(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload)
{
    // The wait cursor is held while deliverRequest is emitted.
    const utils::WaitCursor waitCursor(true);
    emit deliverRequest(majorOpcode, minorOpcode, payload);
}

bool MessageBrowserView::requestListing(common::Opcode majorOpcode, const google::protobuf::MessageLite& request)
{
    std::string payload;
    // Once a request of this listing has got no reply, the rest are not sent and count as failed.
    // A request that does not serialize is not sent either.
    if (m_listingUnanswered || !request.SerializeToString(&payload))
        return false;
    const OwnRequests::Sent sent = m_requests.send(majorOpcode, tag::DEFAULT, payload, [&] {
        emit deliverRequest(majorOpcode, tag::DEFAULT, payload);
    });
    // Nothing settled: no reply reached a handler, and nothing is known.
    if (!sent.ownerAlive || !sent.read || *sent.read == reads::Outcome::Read)
        return true;
    m_listingFailed = true;
    // A server that did not answer is not asked the rest of the listing: one
    // wait, not one per request.
    m_listingUnanswered = *sent.read == reads::Outcome::NoReply;
    return false;
}

void MessageBrowserView::requestMessages(std::optional<int> folderId)
{
    // Two listings fill the list: the user's own messages and the copies the user received.
    // Without a folder id, neither is limited to a folder. Their results show through
    // m_listingFailed, not through the returned values.
    kvis::data::SelectMessageRequest messages;
    messages.set_message_user_id(UserId());
    if (folderId)
        messages.set_message_folder_id(*folderId);
    requestListing(op::SELECT_MESSAGE, messages);
    kvis::data::SelectMessageUserRequest copies;
    copies.set_message_user_user_id(UserId());
    if (folderId)
        copies.set_message_user_message_folder_id(*folderId);
    requestListing(op::SELECT_MESSAGE_USER, copies);
}

QList<kvis::data::Message> MessageBrowserView::rowsOfListing(int folderId) const
{
    // Only a listing of the folder the list shows now has rows to keep.
    return m_mainPane->messageFolderId() == folderId ? m_mainPane->shownMessages() : QList<kvis::data::Message>();
}

void MessageBrowserView::keepRowsLastKnown(const QList<kvis::data::Message>& known)
{
    // Nothing is added after a listing that succeeded, or when no rows were known.
    if (!m_listingFailed || known.isEmpty())
        return;
    // A listing that failed is not shown as the folder's contents: the rows
    // last known stay, beside what was read, until a listing succeeds.
    const ListingFill fill(m_mainPane);
    for (const kvis::data::Message& message : known) {
        // Only rows that the failed listing did not bring are added back. Example: 3 rows were
        // known and the listing read one of them before failing, so the other 2 return.
        if (m_mainPane->findMessageItem(MessageIdOf(message)) == nullptr)
            emit addMessageItem(message);
    }
}

void MessageBrowserView::showListingTop()
{
    // An empty list is left as it is.
    if (m_mainPane->topLevelItemCount() == 0)
        return;
    m_mainPane->scrollToTop();
    m_mainPane->clearSelection();
    m_mainPane->setFocus(Qt::OtherFocusReason);
}

void MessageBrowserView::messagesSelected()
{
    // The option is read before the save box can open, and it decides below whether only unfiled
    // messages are listed.
    const int activationMode = MessageBrowserOptionsDialog::GetActivationMode();
    const utils::WaitCursor waitCursor(true);
    // May show the save box. Declining it discards the ticks and lets the listing go on, while a
    // save that left ticks unsaved stops it.
    saveAllMessages();
    // A new listing would drop the ticks the server did not take.
    if (m_saveFailed)
        return;
    // Rows and folders are collected before the resets, because the resets delete the items they
    // come from.
    const QList<kvis::data::Message> known = rowsOfListing(RootMessageFolderId());
    // The folders shown, kept should their listing fail.
    QList<kvis::data::MessageFolder> knownFolders;
    for (int i = 0; i < m_sidePane->rootItem()->childCount(); ++i) {
        const QVariant folder = m_sidePane->rootItem()->child(i)->data(0, MessageFolderDataRole);
        if (folder.canConvert<kvis::data::MessageFolder>())
            knownFolders << folder.value<kvis::data::MessageFolder>();
    }
    emit resetSidePane();
    emit resetMainPane(RootMessageFolderId());
    emit resetMessageViewerPane();
    // Both flags start clear for the new listing, so one listing's failure does not carry into the
    // next.
    m_listingFailed = false;
    m_listingUnanswered = false;
    kvis::data::SelectMessageFolderRequest folders;
    folders.set_message_folder_user_id(UserId());
    folders.set_message_folder_parent_id(RootMessageFolderId());
    // The side pane's slot keeps only folders whose parent is the root, which is what this request
    // asks for.
    const bool foldersRead = requestListing(op::SELECT_MESSAGE_FOLDER, folders);
    if (!foldersRead) {
        // A failed listing is not shown as a user without folders.
        for (const kvis::data::MessageFolder& folder : knownFolders)
            emit addMessageFolderItem(folder);
    }
    // With ShowMessagesNotAssignedToFolders, the listings are limited to the root folder;
    // otherwise they carry no folder and list the messages of every folder.
    requestMessages(activationMode == MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders
                        ? std::optional<int>(RootMessageFolderId())
                        : std::nullopt);
    keepRowsLastKnown(known);
    showListingTop();
    setMode(modeMessagesSelected);
    // Set after the mode change and before reportListing, which reads it together with
    // m_listingFailed to decide on the bar.
    m_foldersOutOfDate = !foldersRead;
    reportListing();
}

void MessageBrowserView::messageFolderItemSelected(const kvis::data::MessageFolder& messageFolder)
{
    // An unset id reads as 0. Unlike the root's listing, this one does not read the folder tree
    // again.
    const int folderId = messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0;
    const utils::WaitCursor waitCursor(true);
    saveAllMessages();
    if (m_saveFailed)
        return;
    const QList<kvis::data::Message> known = rowsOfListing(folderId);
    emit resetMainPane(folderId);
    emit resetMessageViewerPane();
    m_listingFailed = false;
    m_listingUnanswered = false;
    requestMessages(folderId);
    keepRowsLastKnown(known);
    showListingTop();
    setMode(modeMessageFolderSelected);
    reportListing();
}

void MessageBrowserView::viewRefresh()
{
    // rereadFolders can reset the tree and delete this item. The item is therefore used only for
    // the test, and the selection is read again afterwards.
    const QTreeWidgetItem* selected = m_sidePane->getSelectedTreeWidgetItem();
    // A folder's listing does not list the folders: read them first when
    // they are out of date (the root's listing reads them anyway).
    if (m_foldersOutOfDate && selected != nullptr && selected->type() == MessageFolderItem)
        rereadFolders();
    const QTreeWidgetItem* item = m_sidePane->getSelectedTreeWidgetItem();
    // With nothing selected, showPanes selects the root and shows both panes, but nothing is
    // listed.
    if (item == nullptr)
        emit showPanes();
    else if (item->type() == MessagesItem)
        messagesSelected();
    else if (item->type() == MessageFolderItem)
        messageFolderItemSelected(item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>());
    m_mainPane->setFocus(Qt::OtherFocusReason);
}

void MessageBrowserView::newMessageFolder(int messageFolderParentId)
{
    // RecordKind::NewMessageFolder together with the parent id identifies the creation to
    // ChangeRetry. The lambda sends the insert and returns its outcome with a look-up.
    askFolderName(tr("NewMessageFolderInputDialog"), QString(), RecordKind::NewMessageFolder, messageFolderParentId,
                  [this, messageFolderParentId](const QString& name) {
        kvis::data::InsertMessageFolderRequest insert;
        kvis::data::MessageFolder* folder = insert.mutable_message_folder();
        folder->set_message_folder_user_id(UserId());
        folder->set_message_folder_parent_id(messageFolderParentId);
        folder->set_message_folder_name(name.toStdString());
        // The description is sent empty and HasNewFolder checks for it empty, so a folder of the
        // same name with another description does not prove this creation.
        folder->set_message_folder_description(std::string());
        folder->set_message_folder_properties(0);
        folder->set_message_folder_creation_date(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
        *folder->mutable_message_folder_security_descriptor() = NewFolderDescriptor();
        // What the server holds, not what the tree shows: a folder of that
        // name another session made would pass for this one. Unread, nothing
        // goes.
        if (!rereadFolders())
            return changeretry::Sent::PlaceUnread();
        // Taken after a successful reread, so the ids come from the server's folders rather than
        // from stale tree entries.
        const QSet<int> before = FolderIdsNamed(m_sidePane->rootItem(), name);
        const changes::Outcome outcome =
            sendChange(op::INSERT_MESSAGE_FOLDER, tag::DEFAULT, insert.SerializeAsString());
        if (outcome == changes::Outcome::Refused)
            reportRefusal(tr("MessageFolderNotCreated"));
        // Made when a folder as asked came that was not there before.
        return changeretry::Sent{outcome, UnsettledChange::LookUp([this, asked = *folder, before] {
                                     if (!rereadFolders())
                                         return changes::Found::Unknown;
                                     return HasNewFolder(m_sidePane->rootItem(), asked, before)
                                                ? changes::Found::Made
                                                : changes::Found::NotMade;
                                 })};
    });
}

void MessageBrowserView::editMessageFolder(const kvis::data::MessageFolder& messageFolder)
{
    // An unset id reads as 0; the current name fills the dialog.
    const int folderId = messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0;
    askFolderName(tr("EditMessageFolderInputDialog"), QString::fromStdString(messageFolder.message_folder_name()),
                  RecordKind::MessageFolder, folderId, [this, folderId](const QString& name) {
                      kvis::data::UpdateMessageFolderRequest update;
                      // Only the id and the name are sent. handleUpdateMessageFolder passes the
                      // request's record to the side pane, which merges it into the stored record.
                      update.mutable_message_folder()->set_message_folder_id(folderId);
                      update.mutable_message_folder()->set_message_folder_name(name.toStdString());
                      const changes::Outcome outcome =
                          sendChange(op::UPDATE_MESSAGE_FOLDER, tag::DEFAULT, update.SerializeAsString());
                      if (outcome == changes::Outcome::Refused)
                          reportRefusal(tr("MessageFolderNotRenamed"));
                      // Made when the folder has the name on the server, or
                      // is gone there (nothing left to rename).
                      return changeretry::Sent{outcome, UnsettledChange::LookUp([this, folderId, name] {
                                                   if (!rereadFolders())
                                                       return changes::Found::Unknown;
                                                   const QTreeWidgetItem* item =
                                                       FolderItemOf(m_sidePane->rootItem(), folderId);
                                                   return item == nullptr || item->text(0) == name
                                                              ? changes::Found::Made
                                                              : changes::Found::NotMade;
                                               })};
                  });
}

void MessageBrowserView::askFolderName(const QString& title, QString typed, RecordKind kind, int id,
                                       const FolderChange& change)
{
    // A refused or lost change asks again with the name typed, so that
    // nothing typed is lost. One of unknown outcome stays held by the window
    // when the dialog is cancelled, and is looked up when it is asked again.
    for (;;) {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, title, tr("MessageFolderName"), QLineEdit::Normal, typed, &ok);
        // Cancel or an empty name ends the loop, and nothing is sent.
        if (!ok || name.isEmpty())
            return;
        // Kept so that the next round of the dialog starts with what was typed.
        typed = name;
        // Never sent again blind: the server may hold the change already. A
        // name retyped meanwhile is a change of its own, and goes.
        if (m_retry->ask(kind, id, name, [&] { return change(name); }) != changeretry::Next::AskAgain)
            return;
    }
}

void MessageBrowserView::deleteMessageFolder(const kvis::data::MessageFolder& messageFolder)
{
    // Nothing happens unless the user confirms.
    if (!AskDelete(this, tr("DeleteMessageFolderDialogTitle"),
                   SharedIcon(QStringLiteral(":icons/32x32/folder3_delete.png")),
                   plainmessagebox::FromCatalogue(tr("DeleteMessageFolderDialogText")),
                   messageFolder.message_folder_name()))
        return;
    kvis::data::DeleteMessageFolderRequest remove;
    // An unset id reads as 0.
    remove.set_message_folder_id(messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0);
    std::string payload;
    if (!remove.SerializeToString(&payload))
        return;
    const int folderId = remove.message_folder_id();
    // ChangeRetry::removal() is the change's text for every deletion, so one deletion is held per
    // folder.
    m_retry->ask(RecordKind::MessageFolder, folderId, ChangeRetry::removal(), [&] {
        // sendChange clears m_refusalExplained, and showInformation sets it when
        // handleDeleteMessageFolder explains a refusal for a referenced folder with its own box.
        // That refusal then gets no status notice as well.
        const changes::Outcome outcome = sendChange(op::DELETE_MESSAGE_FOLDER, tag::DEFAULT, payload);
        // A folder that still holds messages has its own box.
        if (outcome == changes::Outcome::Refused && !m_refusalExplained)
            reportRefusal(tr("MessageFolderNotDeleted"));
        // The look-up counts the deletion as made when the reread folders lack the id; a failed
        // reread leaves it unknown.
        return changeretry::Sent{outcome, [this, folderId] {
                                     if (!rereadFolders())
                                         return changes::Found::Unknown;
                                     return FolderItemOf(m_sidePane->rootItem(), folderId) == nullptr
                                                ? changes::Found::Made
                                                : changes::Found::NotMade;
                                 }};
    });
}

void MessageBrowserView::newMessage(int messageFolderId)
{
    kvis::data::InsertMessageRequest insert;
    {
        // The writer fills the user's fields and the folder into the request's own message; it
        // lives only in this block.
        MessageWriter writer(*insert.mutable_message(), User());
        writer.setFolderId(messageFolderId);
    }
    // A refused or lost insert opens the dialog again on the same message,
    // with the subject and the permissions as they were typed and chosen.
    bool readOnly = false;
    // An insert of unknown outcome stays held by the window, with the
    // subject it was sent with, when the dialog is cancelled; the message its
    // look-up finds is kept by folder.
    for (;;) {
        CreateMessageDialog dialog(insert.mutable_message(), this);
        // readOnly carries the dialog's choice into the next round, because the loop reopens the
        // dialog on the same message.
        dialog.setReadOnly(readOnly);
        if (dialog.exec() != QDialog::Accepted)
            return;
        readOnly = dialog.isReadOnly();
        // The subject as sent identifies this insert to ChangeRetry.
        const std::string subject = insert.message().message_subject();
        // Never sent again blind: the server may hold the message already.
        // A subject retyped meanwhile is a message of its own, and goes.
        bool madeNow = false;
        const changeretry::Next next = m_retry->ask(
            RecordKind::NewMessage, messageFolderId, QString::fromStdString(subject), [&] {
                std::string payload;
                if (!insert.SerializeToString(&payload))
                    return changeretry::Sent{};
                // Unread, a message made meanwhile could not be told from
                // this one.
                const std::optional<QSet<int>> before = messageIdsOf(messageFolderId);
                if (!before)
                    return changeretry::Sent::PlaceUnread();
                const changes::Outcome outcome = sendChange(op::INSERT_MESSAGE, tag::DEFAULT, payload);
                if (outcome == changes::Outcome::Refused)
                    reportRefusal(tr("MessageNotCreated"));
                // handleInsertMessage opens a made insert for the browser that sent it, so below
                // only a message found by a look-up is opened.
                madeNow = outcome == changes::Outcome::Made;
                const kvis::data::Message asked = insert.message();
                // The look-up matches subject and permissions against the message that was asked
                // for, is given the ids in before, and leaves what it finds in m_createdMessages
                // for this folder.
                return changeretry::Sent{outcome, [this, messageFolderId, asked, before = *before] {
                                             return messagelookups::FindCreated(
                                                 messageFolderId,
                                                 [&asked](const kvis::data::Message& message) {
                                                     return message.message_subject() == asked.message_subject()
                                                            && message.message_security_descriptor().permissions()
                                                                   == asked.message_security_descriptor()
                                                                          .permissions();
                                                 },
                                                 before, m_createdMessages[messageFolderId]);
                                         }};
            });
        if (next == changeretry::Next::AskAgain)
            continue;
        // Found made by a look-up, now or before: the message it found opens.
        if (next == changeretry::Next::Done && !madeNow) {
            // A message held there from this look-up or an earlier one is opened; an empty entry
            // opens nothing.
            const auto created = m_createdMessages.find(messageFolderId);
            if (created != m_createdMessages.end() && created->second)
                openCreatedMessage(messageFolderId, *created->second);
        }
        return;
    }
}

void MessageBrowserView::openCreatedMessage(int folderId, const kvis::data::Message& created)
{
    // The list shows it when it shows its folder.
    if (folderId == m_mainPane->messageFolderId()
        && m_mainPane->findMessageItem(MessageIdOf(created)) == nullptr)
        emit addMessageItem(created);
    // Opened like any other message, with editMessage choosing the sender or recipient side.
    editMessage(created);
}

void MessageBrowserView::editMessage(const kvis::data::Message& message)
{
    // The open request carries the whole message as the list holds it.
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = message;
    std::string payload;
    if (!open.SerializeToString(&payload))
        return;
    // The window that opens lays the body out: the preview, still trying
    // the same body, does not lay it out as well for the same action, which
    // would hold the window for both layouts in a row. It shows nothing until
    // a message is chosen again.
    if (m_messageChainTextReader != nullptr && m_messageChainTextReader->receivedBodyBeingTried())
        m_messageChainTextReader->setReceivedHtml(QString());
    // The opening requests get no reply.
    send(IsReceivedCopy(message) ? local::OPEN_MESSAGE_AS_RECIPIENT : local::OPEN_MESSAGE_AS_SENDER, tag::DEFAULT,
         payload);
}

void MessageBrowserView::moveMessage(const kvis::data::Message& message, int messageFolderId)
{
    std::string payload;
    common::Opcode major = op::UPDATE_MESSAGE;
    // A received copy is moved by updating this user's copy record, with the message id in both id
    // fields; an own message is moved by updating the message's folder. Each request carries only
    // ids and the target folder.
    if (IsReceivedCopy(message)) {
        kvis::data::UpdateMessageUserRequest update;
        kvis::data::Message* moved = update.mutable_message();
        moved->set_message_id(MessageIdOf(message));
        moved->set_message_user_message_id(MessageIdOf(message));
        moved->set_message_user_user_id(UserId());
        moved->set_message_user_message_folder_id(messageFolderId);
        if (!update.SerializeToString(&payload))
            return;
        major = op::UPDATE_MESSAGE_USER;
    } else {
        kvis::data::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(MessageIdOf(message));
        update.mutable_message()->set_message_folder_id(messageFolderId);
        if (!update.SerializeToString(&payload))
            return;
    }
    // The target folder id is this change's text, so a move to another folder is a change of its
    // own.
    m_retry->ask(RecordKind::Message, MessageIdOf(message), QString::number(messageFolderId), [&] {
        // Held only while the request is answered, so handleMoveMessage can match the reply to the
        // dragged record; it is cleared right after.
        m_movedMessage = message;
        // The MOVE_MESSAGE tag sends the reply to the move handlers instead of
        // handleUpdateMessage.
        const changes::Outcome outcome = sendChange(major, tag::MOVE_MESSAGE, payload);
        m_movedMessage.Clear();
        if (outcome == changes::Outcome::Refused)
            reportRefusal(tr("MessageNotMoved"));
        return changeretry::Sent{outcome, [this, message, messageFolderId] {
                                     std::optional<kvis::data::Message> fresh;
                                     if (!rereadMessage(message, &fresh))
                                         return changes::Found::Unknown;
                                     // Moved when the server files it in the target folder, or no
                                     // longer lists it in the shown folder it was moved out of.
                                     const bool moved = fresh ? MessageReader(*fresh).folderId() == messageFolderId
                                                              : messageFolderId != m_mainPane->messageFolderId();
                                     // Example: the list shows folder 5 and the message went to
                                     // folder 8. A reread of folder 5 no longer finds it, and 8
                                     // differs from 5, so the move counts as made.
                                     return moved ? changes::Found::Made : changes::Found::NotMade;
                                 }};
    });
}

void MessageBrowserView::copyBytesToClipboard(const kvis::data::Message& message, uint bytesOut)
{
    // An empty payload means nothing is logged. The request goes out directly, not through
    // OwnRequests, so no reply is awaited.
    const std::string payload = MessageAuditPayload(local::LOG_COPY_MESSAGE, message, bytesOut);
    if (!payload.empty())
        emit deliverRequest(local::LOG_COPY_MESSAGE, tag::DEFAULT, payload);
}

void MessageBrowserView::deleteMessage(const kvis::data::Message& message)
{
    if (!AskDelete(this, tr("DeleteMessageDialogTitle"), SharedIcon(QStringLiteral(":icons/32x32/mail_delete.png")),
                   plainmessagebox::FromCatalogue(tr("DeleteMessageDialogText")), message.message_subject(), 400))
        return;
    std::string payload;
    common::Opcode major = op::DELETE_MESSAGE;
    // A received copy is removed for this user only; an own message is deleted whole, with its
    // subject sent alongside the id.
    if (IsReceivedCopy(message)) {
        kvis::data::DeleteMessageUserRequest remove;
        remove.set_message_user_message_id(MessageIdOf(message));
        remove.set_message_user_user_id(UserId());
        if (!remove.SerializeToString(&payload))
            return;
        major = op::DELETE_MESSAGE_USER;
    } else {
        kvis::data::DeleteMessageRequest remove;
        remove.set_message_id(MessageIdOf(message));
        remove.set_message_subject(message.message_subject());
        if (!remove.SerializeToString(&payload))
            return;
    }
    // Every deletion takes ChangeRetry::removal() as its text, so one deletion is held per
    // message.
    m_retry->ask(RecordKind::Message, MessageIdOf(message), ChangeRetry::removal(), [&] {
        const changes::Outcome outcome = sendChange(major, tag::DEFAULT, payload);
        if (outcome == changes::Outcome::Refused && !m_refusalExplained)
            reportRefusal(tr("MessageNotDeleted"));
        // Deleted when a whole listing no longer holds it; a listing that
        // failed (or was refused) proves nothing, and the row stays.
        return changeretry::Sent{outcome, [this, message] {
                                     std::optional<kvis::data::Message> fresh;
                                     if (!rereadMessage(message, &fresh))
                                         return changes::Found::Unknown;
                                     // Any record still found means the deletion did not happen.
                                     return fresh ? changes::Found::NotMade : changes::Found::Made;
                                 }};
    });
}

namespace {

// What a permission save sends: the id and the permissions' descriptor only,
// so that nobody's subject or body is overwritten with a stale copy.
bool PermissionUpdate(const kvis::data::Message& edited, std::string& payload)
{
    kvis::data::UpdateMessageRequest update;
    update.mutable_message()->set_message_id(MessageIdOf(edited));
    *update.mutable_message()->mutable_message_security_descriptor() = edited.message_security_descriptor();
    return update.SerializeToString(&payload);
}

} // namespace

void MessageBrowserView::saveMessage()
{
    // The current item's top-level row holds the message, so a child row stands for its parent.
    const QTreeWidgetItem* item = m_mainPane->currentItem();
    if (item == nullptr)
        return;
    const QTreeWidgetItem* row = m_mainPane->getTopLevelItem(item);
    if (row == nullptr)
        return;
    kvis::data::Message edited;
    kvis::data::Message base;
    // Nothing is saved for an unmodified row or for a received copy.
    if (!m_mainPane->isMessageModified(row, edited, base) || IsReceivedCopy(edited))
        return;
    savePermissions({edited});
}

void MessageBrowserView::saveAllMessages()
{
    // Cleared first, so that with nothing modified or the box declined, callers go on as they
    // would after a successful save.
    m_saveFailed = false;
    QList<QString> subjects;
    // Fills subjects with the modified rows' subjects for the box.
    if (!m_mainPane->isMessageModified(subjects))
        return;
    QMessageBox box(this);
    box.setWindowTitle(tr("SaveModifiedPermissionsConfirmationWindowTitle"));
    plainmessagebox::SetTexts(box, plainmessagebox::FromCatalogue(tr("SaveModifiedPermissionsConfirmation")),
                              QStringList(subjects).join(QLatin1Char('\n')));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter answers No, which reverts.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) {
        // Declining gives up the ticks, and m_saveFailed stays false.
        setMode(modeMessageReverted);
        return;
    }
    // Collected first: the replies refresh the rows while the loop runs.
    QList<kvis::data::Message> modified;
    for (int i = 0; i < m_mainPane->topLevelItemCount(); ++i) {
        kvis::data::Message edited;
        kvis::data::Message base;
        if (m_mainPane->isMessageModified(m_mainPane->topLevelItem(i), edited, base) && !IsReceivedCopy(edited))
            modified.append(edited);
    }
    // True when any modified message still holds unsaved ticks.
    m_saveFailed = !savePermissions(modified);
}

bool MessageBrowserView::savePermissions(const QList<kvis::data::Message>& edits)
{
    // For each save: a refusal sets refused and unsaved; an unknown outcome sets unknown and is
    // checked by reading the message; stillUnknown records that this check did not settle it.
    bool refused = false;
    bool unknown = false;
    bool reread = true;
    bool unsaved = false;
    // Set when a save whose answer was lost is still not known to be made.
    bool stillUnknown = false;
    for (const kvis::data::Message& edited : edits) {
        std::string payload;
        // A message that does not serialize is skipped and does not count as unsaved.
        if (!PermissionUpdate(edited, payload))
            continue;
        switch (sendChange(op::UPDATE_MESSAGE, tag::DEFAULT, payload)) {
        case changes::Outcome::Made:
            break;
        case changes::Outcome::Refused:
            // The ticks stay in the row, still to be saved.
            refused = true;
            unsaved = true;
            break;
        case changes::Outcome::Unknown: {
            unknown = true;
            std::optional<kvis::data::Message> fresh;
            // The message is read from every folder; a failed read leaves the outcome open and
            // sets reread to false.
            if (!messagelookups::ReadMessage(edited, std::nullopt, fresh)) {
                reread = false;
                stillUnknown = true;
                break;
            }
            // Made after all when the server holds the ticks: the row is
            // saved; otherwise they stay in the row, still to be saved.
            if (fresh && PermissionsOf(*fresh) == PermissionsOf(edited)) {
                emit updateMessageItem(*fresh);
                enterSaveMode();
            } else {
                unsaved = true;
                stillUnknown = true;
            }
            break;
        }
        }
    }
    // Example: with two saves, one made and one unknown that the reread shows as held, only
    // unknown is set, so ChangeRetry hears the change was made. If one save was also refused, the
    // notice of an unknown outcome is shown instead of the refusal.
    if (unknown && !stillUnknown && !refused)
        m_retry->report(changes::Found::Made);
    else if (unknown)
        reportUnknown(reread);
    else if (refused)
        reportRefusal(tr("MessagePermissionsNotSaved"));
    return !unsaved;
}

void MessageBrowserView::searchMessages()
{
    const QTreeWidgetItem* item = m_sidePane->getSelectedTreeWidgetItem();
    if (item == nullptr)
        return;
    const QVariant data = item->data(0, MessageFolderDataRole);
    // Only an item whose data is exactly a MessageFolder goes on. The root holds one, so a search
    // from the root uses the root folder's id.
    if (data.userType() != qMetaTypeId<kvis::data::MessageFolder>())
        return;
    const auto folder = data.value<kvis::data::MessageFolder>();
    MessageSearchDialog dialog(folder.has_message_folder_id() ? folder.message_folder_id() : 0, UserId(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const kvis::data::Messages selected = dialog.selectedMessages();
    // Each message chosen is opened, with one request each.
    for (const kvis::data::Message& message : selected.message())
        editMessage(message);
}

void MessageBrowserView::messageItemClicked(QTreeWidgetItem* treeWidgetItem, int)
{
    // Clicks on child rows count for their top-level row.
    QTreeWidgetItem* row = m_mainPane->getTopLevelItem(treeWidgetItem);
    if (row == nullptr)
        return;
    utils::WaitCursor waitCursor(true);
    // The pane refreshes the row before its message is read.
    emit updateMessageItem(row, 0);
    const kvis::data::Message message = getMessage(row);
    // The second click is judged by the clock at the click, against the
    // first: a timer may end the wait early, and it cannot be told when
    // the click came.
    const auto now = utils::Clock::Now();
    // Example: a first click at 0 s and a second click on the same message at 3 s opens it. At 6
    // s, or with the clock moved back so that since is negative, the second click starts over as a
    // first click.
    const auto since = now - m_clickedAt;
    if (m_clicked && MessageIdOf(m_clickedMessage) == MessageIdOf(message)
        && since >= std::chrono::milliseconds(0) && since <= std::chrono::milliseconds(ClickInterval)) {
        // Only a click on the top-level row itself opens the message; a second click on one of its
        // child rows does nothing more.
        if (treeWidgetItem == row) {
            waitCursor.restore();
            editMessage(m_clickedMessage);
        }
    } else {
        m_clicked = true;
        m_clickedMessage = message;
        // The chain text is shown and cached into the clicked copy: as the chain for a received
        // copy, and as the parent chain otherwise. A second click then opens the message with the
        // chain already read.
        const QPair<QString, QString> chains = getMessageChain(m_clickedMessage, false, false, false, false);
        setMessageChainText(chains.first);
        if (IsReceivedCopy(m_clickedMessage))
            m_clickedMessage.set_message_chain_cache(chains.first.toStdString());
        else
            m_clickedMessage.set_message_parent_chain_cache(chains.second.toStdString());
        m_clickedAt = now;
    }
    // The mode is entered on every click, first or second.
    setMode(modeMessageSelected);
}

void MessageBrowserView::messageItemClickedUpdateActions(QTreeWidgetItem* treeWidgetItem, int)
{
    if (m_mainPane->isMessageModified()) {
        const QTreeWidgetItem* row = m_mainPane->getTopLevelItem(treeWidgetItem);
        // With any row modified, the clicked row decides between Modified and Saved. With none
        // modified, every save action goes off and Refresh comes back.
        setMode(row != nullptr && m_mainPane->isMessageModified(row) ? modeMessageModified : modeMessageSaved);
    } else {
        setMode(modeMessagesSaved);
    }
}

void MessageBrowserView::viewPermissionsToggled(bool checked)
{
    // Expanding shows every row's child rows; collapsing hides them.
    if (checked)
        m_mainPane->expandAll();
    else
        m_mainPane->collapseAll();
}

void MessageBrowserView::toolsOptions()
{
    MessageBrowserOptionsDialog dialog(this);
    dialog.exec();
}

void MessageBrowserView::closeEvent(QCloseEvent* event)
{
    saveAllMessages();
    // Ticks the server did not take stay in the open window, which says why.
    if (m_saveFailed) {
        event->ignore();
        return;
    }
    AbstractBrowserView::closeEvent(event);
}

void MessageBrowserView::handleOpenMessage(const kvis::data::Message& message)
{
    // Only a received copy whose properties have the lowest bit set gets an update. The update
    // clears that bit and keeps the others, so 5 becomes 4.
    if (!IsReceivedCopy(message) || !message.has_message_user_properties()
        || (message.message_user_properties() & 1) == 0)
        return;
    kvis::data::UpdateMessageUserRequest update;
    kvis::data::Message* mark = update.mutable_message();
    // The message id goes in both id fields, as in moveMessage's copy update.
    mark->set_message_id(MessageIdOf(message));
    mark->set_message_user_message_id(MessageIdOf(message));
    mark->set_message_user_user_id(UserId());
    mark->set_message_user_properties(message.message_user_properties() & ~1);
    std::string payload;
    if (!update.SerializeToString(&payload))
        return;
    // A mark of unknown outcome is looked up before it goes again; another
    // change of the copy still unknown leaves it unmarked for now.
    m_retry->ask(RecordKind::Message, MessageIdOf(message), QStringLiteral("read"), [&] {
        // Only a made change updates the row. A refusal shows a notice, and an unknown outcome is
        // left to the look-up below.
        const changes::Outcome outcome = sendChange(op::UPDATE_MESSAGE_USER, tag::DEFAULT, payload);
        if (outcome == changes::Outcome::Made)
            m_mainPane->handleOpenMessage(message);
        else if (outcome == changes::Outcome::Refused)
            reportRefusal(tr("MessageNotMarkedRead"));
        return changeretry::Sent{outcome, [this, message] {
                                     std::optional<kvis::data::Message> fresh;
                                     if (!rereadMessage(message, &fresh))
                                         return changes::Found::Unknown;
                                     // Made when the reread copy exists with the bit clear; a copy
                                     // no longer found counts as not made.
                                     return fresh && (fresh->message_user_properties() & 1) == 0
                                                ? changes::Found::Made
                                                : changes::Found::NotMade;
                                 }};
    });
}

std::optional<QSet<int>> MessageBrowserView::messageIdsOf(int folderId) const
{
    // Always from the server: the list may be behind a message another
    // session made, which would then pass for this insert's.
    return messagelookups::OwnMessageIds(folderId);
}

void MessageBrowserView::showChain(const kvis::data::Message& message)
{
    // Without a chain reader, nothing is shown.
    if (m_messageChainTextReader == nullptr)
        return;
    setMessageChainText(getMessageChain(message, false, false, false, false).first);
}

void MessageBrowserView::enterSaveMode()
{
    // Example: with rows modified but not the current one, Modified is entered and then Saved;
    // with the current row modified, Modified stays.
    if (m_mainPane->isMessageModified()) {
        setMode(modeMessageModified);
        const QTreeWidgetItem* current = m_mainPane->currentItem();
        if (current != nullptr && !m_mainPane->isMessageModified(current))
            setMode(modeMessageSaved);
    } else {
        setMode(modeMessagesSaved);
    }
}

void MessageBrowserView::showInformation(const QString& text)
{
    // Set before the box shows, so a sendChange caller that learns of the refusal afterwards shows
    // no notice of its own.
    m_refusalExplained = true;
    plainmessagebox::Show(this, QMessageBox::Information, QApplication::applicationName(),
                          FailureNotice::withSessionCause(text));
}

void MessageBrowserView::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string& request, const std::string& reply)
{
    // Every browser follows every change to stay in step; only the one that
    // sent it fills its listing, opens what it made and explains a refusal.
    const std::string sent = AsSent(majorOpcode, request);
    // Matched on the bytes as sent, so a stamped update still counts as this window's.
    const bool mine = m_requests.isMine(majorOpcode, minorOpcode, sent);
    // Only change opcodes are settled here; listings are settled by their handlers.
    if (const auto outcome = JudgeChange(majorOpcode, 0, 0, reply)) {
        m_requests.settle(majorOpcode, minorOpcode, sent, *outcome);
        followOthers(*outcome, mine);
    }
    switch (majorOpcode) {
    case op::DELETE_MESSAGE_FOLDER:
        handleDeleteMessageFolder(request, reply, mine);
        break;
    case op::DELETE_MESSAGE:
        handleDeleteMessage(request, reply);
        break;
    case op::DELETE_MESSAGE_USER:
        handleDeleteMessageUser(request, reply, mine);
        break;
    case op::INSERT_MESSAGE_FOLDER:
        handleInsertMessageFolder(request, reply);
        break;
    case op::INSERT_MESSAGE:
        handleInsertMessage(request, reply, mine);
        break;
    case op::SELECT_MESSAGE_FOLDER:
        // Listings fill only the window that asked for them, while changes update every window.
        if (mine)
            handleSelectMessageFolder(minorOpcode, request, reply);
        break;
    case op::SELECT_MESSAGE:
        if (mine)
            handleSelectMessage(minorOpcode, request, reply);
        break;
    case op::SELECT_MESSAGE_USER:
        if (mine)
            handleSelectMessageUser(minorOpcode, request, reply);
        break;
    case op::UPDATE_MESSAGE_FOLDER:
        handleUpdateMessageFolder(request, reply);
        break;
    case op::UPDATE_MESSAGE:
        if (minorOpcode == tag::MOVE_MESSAGE)
            handleMoveMessage(request, reply, mine);
        else
            handleUpdateMessage(request, reply);
        break;
    case op::UPDATE_MESSAGE_USER:
        // A copy update without the move tag, such as the read mark, has no handler here;
        // handleOpenMessage updates the row when that update is made.
        if (minorOpcode == tag::MOVE_MESSAGE)
            handleMoveMessageUser(request, reply, mine);
        break;
    default:
        break;
    }
}

void MessageBrowserView::processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string& request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string& reply)
{
    const std::string sent = AsSent(majorOpcode, request);
    if (const auto outcome = JudgeChange(majorOpcode, majorErcode, minorErcode, reply)) {
        const bool mine = m_requests.isMine(majorOpcode, minorOpcode, sent);
        m_requests.settle(majorOpcode, minorOpcode, sent, *outcome);
        followOthers(*outcome, mine);
    } else if (IsListing(majorOpcode)) {
        // A failed listing is settled as unusable when no reply came and as refused otherwise;
        // requestListing reads that result to set its flags.
        m_requests.settleRead(majorOpcode, minorOpcode, request,
                              changes::NoReply(majorErcode, minorErcode) ? reads::Unusable()
                                                                         : reads::Outcome::Refused);
    }
    // Only the browser that sent the deletion explains its refusal.
    if (majorOpcode == op::DELETE_MESSAGE && m_requests.isMine(majorOpcode, minorOpcode, sent)) {
        kvis::data::DeleteMessageRequest remove;
        // The request must parse as a message deletion, and only a foreign-key refusal gets the
        // box.
        if (remove.ParseFromString(request) && RefusedAsReferenced<kvis::data::DeleteMessageReply>(reply))
            showInformation(tr("CannotDeleteReferencedMessage"));
    }
}

void MessageBrowserView::handleSelectMessageFolder(common::Opcode minorOpcode, const std::string& request,
                                                   const std::string& reply)
{
    data::ArenaReply<kvis::data::SelectMessageFolderReply> folders;
    // The listing is settled whatever the outcome, so requestListing learns it; folders are added
    // only from a read reply.
    const reads::Outcome read = reads::Judge(er::SUCCESS, er::SUCCESS, reply, folders);
    m_requests.settleRead(op::SELECT_MESSAGE_FOLDER, minorOpcode, request, read);
    if (read != reads::Outcome::Read)
        return;
    const utils::WaitCursor waitCursor(true);
    for (const kvis::data::MessageFolder& folder : folders->message_folder())
        emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleSelectMessage(common::Opcode minorOpcode, const std::string& request,
                                             const std::string& reply)
{
    const utils::WaitCursor waitCursor(true);
    // The batch is begun before judging, so even a failed reply ends it, and the toggle below is
    // applied to what is listed.
    const ListingFill fill(m_mainPane);
    data::ArenaReply<kvis::data::SelectMessageReply> messages;
    const reads::Outcome read = reads::Judge(er::SUCCESS, er::SUCCESS, reply, messages);
    m_requests.settleRead(op::SELECT_MESSAGE, minorOpcode, request, read);
    if (read == reads::Outcome::Read) {
        for (const kvis::data::Message& message : messages->message())
            emit addMessageItem(message);
    }
    // New rows follow the View Permissions toggle.
    viewPermissionsToggled(m_viewPermissionsAction->isChecked());
}

void MessageBrowserView::handleSelectMessageUser(common::Opcode minorOpcode, const std::string& request,
                                                 const std::string& reply)
{
    // Unlike handleSelectMessage, the fill starts only for a read reply.
    data::ArenaReply<kvis::data::SelectMessageUserReply> copies;
    const reads::Outcome read = reads::Judge(er::SUCCESS, er::SUCCESS, reply, copies);
    m_requests.settleRead(op::SELECT_MESSAGE_USER, minorOpcode, request, read);
    if (read != reads::Outcome::Read)
        return;
    const utils::WaitCursor waitCursor(true);
    const ListingFill fill(m_mainPane);
    for (const kvis::data::Message& message : copies->message())
        emit addMessageItem(message);
}

void MessageBrowserView::handleInsertMessageFolder(const std::string& request, const std::string& reply)
{
    kvis::data::InsertMessageFolderRequest insert;
    kvis::data::InsertMessageFolderReply inserted;
    // The request, a made reply and the reply's new id are all needed. The folder shown is the one
    // that was asked for, with the server's id.
    if (!insert.ParseFromString(request) || !Made(op::INSERT_MESSAGE_FOLDER, reply) || !inserted.ParseFromString(reply))
        return;
    kvis::data::MessageFolder folder = insert.message_folder();
    folder.set_message_folder_id(inserted.message_folder_id());
    emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleUpdateMessageFolder(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageFolderRequest update;
    // The request holds only the id and the name; the side pane merges them into its stored
    // record.
    if (!update.ParseFromString(request) || !Made(op::UPDATE_MESSAGE_FOLDER, reply))
        return;
    emit updateMessageFolderItem(update.message_folder());
}

void MessageBrowserView::handleDeleteMessageFolder(const std::string& request, const std::string& reply, bool mine)
{
    kvis::data::DeleteMessageFolderRequest remove;
    if (!remove.ParseFromString(request))
        return;
    if (Made(op::DELETE_MESSAGE_FOLDER, reply)) {
        const int folderId = remove.has_message_folder_id() ? remove.message_folder_id() : 0;
        emit removeMessageFolderItem(folderId);
        // When the list shows the deleted folder, it falls back to Messages.
        if (m_mainPane->messageFolderId() == folderId)
            fallBackToMessages(folderId);
    } else if (mine && RefusedAsReferenced<kvis::data::DeleteMessageFolderReply>(reply)) {
        showInformation(tr("CannotDeleteNonEmptyMessageFolder"));
    }
}

void MessageBrowserView::handleInsertMessage(const std::string& request, const std::string& reply, bool mine)
{
    kvis::data::InsertMessageRequest insert;
    kvis::data::InsertMessageReply inserted;
    if (!insert.ParseFromString(request) || !Made(op::INSERT_MESSAGE, reply) || !inserted.ParseFromString(reply))
        return;
    kvis::data::Message message = insert.message();
    message.set_message_id(inserted.message_id());
    // Every browser gets the row; only the browser that sent the insert opens the message, as
    // sender.
    emit addMessageItem(message);
    if (!mine)
        return;
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = message;
    std::string payload;
    if (open.SerializeToString(&payload))
        send(local::OPEN_MESSAGE_AS_SENDER, tag::DEFAULT, payload);
}

void MessageBrowserView::handleUpdateMessage(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageRequest update;
    if (!update.ParseFromString(request) || !Made(op::UPDATE_MESSAGE, reply))
        return;
    emit updateMessageItem(update.message());
    // The chain is shown from the row's edited copy when the row exists, and otherwise from the
    // request's record.
    const QTreeWidgetItem* row = m_mainPane->findMessageItem(MessageIdOf(update.message()));
    showChain(row != nullptr ? getMessage(row) : update.message());
    enterSaveMode();
}

void MessageBrowserView::handleMoveMessage(const std::string& request, const std::string& reply, bool mine)
{
    kvis::data::UpdateMessageRequest update;
    if (!update.ParseFromString(request) || !Made(op::UPDATE_MESSAGE, reply))
        return;
    const kvis::data::Message& moved = update.message();
    // Only the sender's own move of the record it dragged, into the shown folder and with no row
    // yet, reads the message again. The request holds only ids and the folder, not the record.
    if (mine && m_mainPane->findMessageItem(MessageIdOf(moved)) == nullptr
        && MessageIdOf(m_movedMessage) == MessageIdOf(moved) && moved.message_folder_id() == m_mainPane->messageFolderId()) {
        // The dragged record may carry another browser's unsaved permission
        // ticks: the row shows what the server keeps.
        rereadMessage(m_movedMessage);
        return;
    }
    // In every other case, the pane moves the row it has.
    emit moveMessageItem(moved);
}

void MessageBrowserView::handleMoveMessageUser(const std::string& request, const std::string& reply, bool mine)
{
    kvis::data::UpdateMessageUserRequest update;
    if (!update.ParseFromString(request) || !Made(op::UPDATE_MESSAGE_USER, reply))
        return;
    const kvis::data::Message& moved = update.message();
    if (mine && m_mainPane->findMessageItem(MessageIdOf(moved)) == nullptr
        && MessageIdOf(m_movedMessage) == MessageIdOf(moved)
        && moved.message_user_message_folder_id() == m_mainPane->messageFolderId()) {
        rereadMessage(m_movedMessage);
        return;
    }
    emit moveMessageItem(moved);
}

void MessageBrowserView::handleDeleteMessage(const std::string& request, const std::string& reply)
{
    kvis::data::DeleteMessageRequest remove;
    if (!remove.ParseFromString(request) || !Made(op::DELETE_MESSAGE, reply))
        return;
    // An unset id reads as 0.
    emit removeMessageItem(remove.has_message_id() ? remove.message_id() : 0);
    setMode(modeMessageDeleted);
}

void MessageBrowserView::handleDeleteMessageUser(const std::string& request, const std::string& reply, bool mine)
{
    kvis::data::DeleteMessageUserRequest remove;
    if (!remove.ParseFromString(request))
        return;
    // The message editor removes other users' copies with the same request;
    // only the removal of this user's own copy takes the row away.
    const int userId = remove.has_message_user_user_id() ? remove.message_user_user_id() : 0;
    if (userId != UserId())
        return;
    if (Made(op::DELETE_MESSAGE_USER, reply)) {
        emit removeMessageItem(remove.has_message_user_message_id() ? remove.message_user_message_id() : 0);
        setMode(modeMessageDeleted);
    } else if (mine && RefusedAsReferenced<kvis::data::DeleteMessageUserReply>(reply)) {
        showInformation(tr("CannotDeleteReferencedMessage"));
    }
}

changes::Outcome MessageBrowserView::sendChange(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                                const std::string& payload)
{
    // Cleared before each change, so only an explanation for this change's reply suppresses the
    // notice.
    m_refusalExplained = false;
    // The request goes out through send, under the wait cursor, and OwnRequests records it as this
    // window's.
    const OwnRequests::Sent sent =
        m_requests.send(majorOpcode, minorOpcode, payload, [&] { send(majorOpcode, minorOpcode, payload); });
    // No reply at all, or none a handler could judge, leaves the outcome open.
    return sent.ownerAlive ? sent.change.value_or(changes::Outcome::Unknown) : changes::Outcome::Unknown;
}

bool MessageBrowserView::rereadFolders()
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectMessageFolderRequest select;
    select.set_message_folder_user_id(UserId());
    select.set_message_folder_parent_id(RootMessageFolderId());
    std::string payload;
    data::ArenaReply<kvis::data::SelectMessageFolderReply> folders;
    // Read off the bus directly, not through processReply; a request that does not serialize
    // counts as a failed read.
    const bool read = select.SerializeToString(&payload)
                      && reads::ReadOffBus(op::SELECT_MESSAGE_FOLDER, tag::DEFAULT, payload, folders)
                             == reads::Outcome::Read;
    // The folders shown stay as they were when the reading failed.
    reportFolders(read);
    if (!read)
        return false;
    // The selection, the shown folder id and the root's expansion are taken before the reset
    // deletes the entries.
    const QTreeWidgetItem* selected = m_sidePane->getSelectedTreeWidgetItem();
    const bool folderShown = selected != nullptr && selected->type() == MessageFolderItem;
    const int shownId = m_mainPane->messageFolderId();
    const bool expanded = m_sidePane->rootItem()->isExpanded();
    emit resetSidePane();
    for (const kvis::data::MessageFolder& folder : folders->message_folder())
        emit addMessageFolderItem(folder);
    // The reset keeps the root item, and its expansion is put back.
    m_sidePane->rootItem()->setExpanded(expanded);
    if (!folderShown)
        return true;
    // The shown folder is selected again, found by its id.
    if (QTreeWidgetItem* again = FolderItemOf(m_sidePane->rootItem(), shownId)) {
        m_sidePane->setCurrentItem(again);
        again->setSelected(true);
    } else {
        // The shown folder is gone on the server.
        fallBackToMessages(shownId);
    }
    // Also true after a fall-back, because the folders were read.
    return true;
}

void MessageBrowserView::fallBackToMessages(int goneId)
{
    emit removeMessageFolderMessageItems(goneId);
    m_sidePane->setCurrentItem(m_sidePane->rootItem());
    m_sidePane->rootItem()->setSelected(true);
    // The list now stands for "Messages": it lists what the server holds
    // there, as a click on it would, or says that it could not.
    QPointer<MessageBrowserView> self(this);
    messagesSelected();
    // messagesSelected returns early when a save left ticks unsaved, which leaves the list on the
    // gone folder. That list is then marked failed and out of date, and its folder actions go off.
    if (!self || m_mainPane->messageFolderId() == RootMessageFolderId())
        return;
    m_listingFailed = true;
    setMode(modeMessageFolderDeleted);
    markOutOfDate(QString());
}

bool MessageBrowserView::rereadMessage(const kvis::data::Message& message, std::optional<kvis::data::Message>* found)
{
    const int messageId = MessageIdOf(message);
    const int shownId = m_mainPane->messageFolderId();
    // The root listing of every message shows the messages of all folders.
    const bool everyFolder = shownId == RootMessageFolderId()
                             && MessageBrowserOptionsDialog::GetActivationMode()
                                    != MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders;
    std::optional<kvis::data::Message> fresh;
    // A failed read changes nothing and returns false.
    if (!messagelookups::ReadMessage(message, everyFolder ? std::nullopt : std::optional<int>(shownId), fresh))
        return false;
    if (found != nullptr)
        *found = fresh;
    if (!fresh) {
        emit removeMessageItem(messageId);
        return true;
    }
    if (m_mainPane->findMessageItem(messageId) != nullptr) {
        // The server's record replaces the row's, permissions included.
        emit updateMessageItem(*fresh);
        return true;
    }
    // A message that was read but has no row gets one.
    emit addMessageItem(*fresh);
    return true;
}

void MessageBrowserView::reportUnknown(bool reread)
{
    // Read again, the list shows what the server holds.
    if (reread)
        m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Unknown, true));
    else
        m_retry->report(changes::Found::Unknown);
}

void MessageBrowserView::reportRefusal(const QString& text)
{
    m_failureNotice->show(text);
}

void MessageBrowserView::reportListing()
{
    // Either flag shows the bar; it is hidden only with both clear, and then only when the
    // recipients were read.
    if (m_listingFailed || m_foldersOutOfDate)
        markOutOfDate(QString());
    else
        markReadUnlessRecipientsFailed();
}

void MessageBrowserView::reportFolders(bool read)
{
    const bool wasOutOfDate = m_foldersOutOfDate;
    // Example: the folders are out of date and the listing is fine. A successful read clears the
    // flag and hides the bar unless recipients are unread, while a failed read shows the bar.
    m_foldersOutOfDate = !read;
    if (!read)
        markOutOfDate(QString());
    else if (wasOutOfDate && !m_listingFailed)
        markReadUnlessRecipientsFailed();
}

void MessageBrowserView::markReadUnlessRecipientsFailed()
{
    // Blank To cells of the rows listed stay marked until a listing reads
    // them.
    if (m_mainPane->recipientsUnread()) {
        markOutOfDate(tr("RecipientsNotRead"));
        return;
    }
    // Both the bar's state and its row are cleared.
    m_outOfDate->markRead();
    m_outOfDateRow->hide();
}

void MessageBrowserView::followOthers(changes::Outcome outcome, bool mine)
{
    // Another window's change of unknown outcome may have changed what this
    // one lists; that window settles it, this one says it may be behind.
    if (outcome == changes::Outcome::Unknown && !mine)
        markOutOfDate(changeretry::OutcomeText(changes::Outcome::Made, false));
}

void MessageBrowserView::markOutOfDate(const QString& text)
{
    m_outOfDate->markOutOfDate(text);
    m_outOfDateRow->show();
}
