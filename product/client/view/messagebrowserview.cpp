#include "messagebrowserview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSize>
#include <QTimerEvent>
#include <QToolBar>
#include <QTreeWidgetItem>

#include "arenareply.h"
#include "clock.h"
#include "createmessagedialog.h"
#include "dbtimestamp.h"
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
#include "linguist.h"
#include "loggedonuser.h"
#include "messagebrowseroptionsdialog.h"
#include "messagedispatcher.h"
#include "messagereader.h"
#include "messagesearchdialog.h"
#include "messagewriter.h"
#include "metatypes.h"
#include "openmessagerequest3.pb.h"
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
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "waitcursor.h"

namespace {

constexpr common::Opcode DELETE_MESSAGE_FOLDER = 14;
constexpr common::Opcode DELETE_MESSAGE = 15;
constexpr common::Opcode DELETE_MESSAGE_USER = 16;
constexpr common::Opcode INSERT_MESSAGE_FOLDER = 29;
constexpr common::Opcode INSERT_MESSAGE = 30;
constexpr common::Opcode SELECT_MESSAGE_FOLDER = 45;
constexpr common::Opcode SELECT_MESSAGE = 46;
constexpr common::Opcode SELECT_MESSAGE_USER = 47;
constexpr common::Opcode UPDATE_MESSAGE_FOLDER = 60;
constexpr common::Opcode UPDATE_MESSAGE = 61;
constexpr common::Opcode UPDATE_MESSAGE_USER = 62;
constexpr common::Opcode OPEN_MESSAGE_AS_SENDER = -41;
constexpr common::Opcode OPEN_MESSAGE_AS_RECIPIENT = -43;
constexpr common::Opcode MOVE_MINOR = -25;
constexpr common::Opcode CHANGE_MINOR = 1;
// The packed SQLSTATE 23503: a foreign key refers to the record.
constexpr int ForeignKeyViolation = 50352322;
constexpr int ClickInterval = 5000;

using loggedonuser::IsReceivedCopy;
using loggedonuser::MessageIdOf;
using loggedonuser::RootMessageFolderId;
using loggedonuser::User;
using loggedonuser::UserId;

// A change counts only when the server made it: the error pair (0, 0), which
// brought the reply here, and a non-zero return code.
template <class Reply>
bool Changed(const std::string& bytes, Reply& reply)
{
    return reply.ParseFromString(bytes) && reply.return_code() != 0;
}

template <class Reply>
bool RefusedAsReferenced(const std::string& bytes)
{
    Reply reply;
    return reply.ParseFromString(bytes) && reply.return_code() == 0
           && reply.has_sql_diag_rec() && reply.sql_diag_rec().sqlc() == ForeignKeyViolation;
}

QAction* NewAction(QObject* parent, QMenu* menu, const char* icon, const QString& text, const char* objectName)
{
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
    explicit ListingFill(MessageBrowserMainPaneTreeWidget* list)
        : m_list(list),
          m_autoScroll(list->hasAutoScroll())
    {
        m_list->setAutoScroll(false);
        m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
        m_list->beginListing();
    }
    ~ListingFill()
    {
        m_list->endListing();
        m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_list->setAutoScroll(m_autoScroll);
    }
    ListingFill(const ListingFill&) = delete;
    ListingFill& operator=(const ListingFill&) = delete;

private:
    MessageBrowserMainPaneTreeWidget* m_list;
    bool m_autoScroll;
};

} // namespace

MessageBrowserView* MessageBrowserView::m_activeView = nullptr;

class MessageBrowserView::RequestMark
{
public:
    explicit RequestMark(MessageBrowserView* view)
        : m_view(view)
    {
        m_activeView = view;
    }
    ~RequestMark()
    {
        if (m_activeView == m_view)
            m_activeView = nullptr;
    }
    RequestMark(const RequestMark&) = delete;
    RequestMark& operator=(const RequestMark&) = delete;

private:
    MessageBrowserView* m_view;
};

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
    connect(m_newMessageFolderAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::newMessageFolder));
    connect(m_newMessageAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::newMessage));
    connect(m_saveAction, &QAction::triggered, this, &MessageBrowserView::saveMessage);
    connect(m_saveAllAction, &QAction::triggered, this, &MessageBrowserView::saveAllMessages);
    connect(m_editMessageFolderAction, &QAction::triggered, m_sidePane,
            qOverload<>(&MessageBrowserSidePaneTreeWidget::editMessageFolder));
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
    m_viewPermissionsAction->setCheckable(true);
    m_viewPermissionsAction->setChecked(false);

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
    if (m_activeView == this)
        m_activeView = nullptr;
    m_clickTimer.stop();
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

void MessageBrowserView::registerModes()
{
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
    connectSignals();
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
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &MessageBrowserView::messageItemClicked);
    connect(m_mainPane, &QTreeWidget::itemClicked, this, &MessageBrowserView::messageItemClickedUpdateActions);
    // A box changed with the keyboard enables Save as a click does.
    connect(m_mainPane, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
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
    m_messageChainTextReader->setDocument(new TextDocument(m_messageChainTextReader));
    m_messageChainTextReader->setReadOnly(true);
    m_messageChainTextReader->setTextInteractionFlags(Qt::NoTextInteraction);
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
}

void MessageBrowserView::initializeSidePane()
{
    m_sidePane->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sidePane->addActions({m_newMessageFolderAction, m_editMessageFolderAction, m_deleteMessageFolderAction});
    m_sidePane->setFocus(Qt::OtherFocusReason);
}

void MessageBrowserView::initializeMainPane()
{
    m_mainPane->setExpandsOnDoubleClick(false);
    m_mainPane->setContextMenuPolicy(Qt::ActionsContextMenu);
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
    const kvis::data::Message* message = m_mainPane->editedMessage(item);
    return message != nullptr ? *message : kvis::data::Message();
}

void MessageBrowserView::send(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload)
{
    const utils::WaitCursor waitCursor(true);
    emit deliverRequest(majorOpcode, minorOpcode, payload);
}

void MessageBrowserView::messagesSelected()
{
    const int activationMode = MessageBrowserOptionsDialog::GetActivationMode();
    const utils::WaitCursor waitCursor(true);
    saveAllMessages();
    emit resetSidePane();
    emit resetMainPane(RootMessageFolderId());
    emit resetMessageViewerPane();
    std::string payload;
    {
        kvis::data::SelectMessageFolderRequest select;
        select.set_message_folder_user_id(UserId());
        select.set_message_folder_parent_id(RootMessageFolderId());
        if (select.SerializeToString(&payload)) {
            const RequestMark mark(this);
            emit deliverRequest(SELECT_MESSAGE_FOLDER, CHANGE_MINOR, payload);
        }
    }
    {
        kvis::data::SelectMessageRequest select;
        select.set_message_user_id(UserId());
        if (activationMode == MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders)
            select.set_message_folder_id(RootMessageFolderId());
        if (select.SerializeToString(&payload)) {
            const RequestMark mark(this);
            emit deliverRequest(SELECT_MESSAGE, CHANGE_MINOR, payload);
        }
    }
    {
        kvis::data::SelectMessageUserRequest select;
        select.set_message_user_user_id(UserId());
        if (activationMode == MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders)
            select.set_message_user_message_folder_id(RootMessageFolderId());
        if (select.SerializeToString(&payload)) {
            const RequestMark mark(this);
            emit deliverRequest(SELECT_MESSAGE_USER, CHANGE_MINOR, payload);
        }
    }
    if (m_mainPane->topLevelItemCount() > 0) {
        m_mainPane->scrollToTop();
        m_mainPane->clearSelection();
        m_mainPane->setFocus(Qt::OtherFocusReason);
    }
    setMode(modeMessagesSelected);
}

void MessageBrowserView::messageFolderItemSelected(const kvis::data::MessageFolder& messageFolder)
{
    const int folderId = messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0;
    const utils::WaitCursor waitCursor(true);
    saveAllMessages();
    emit resetMainPane(folderId);
    emit resetMessageViewerPane();
    std::string payload;
    {
        kvis::data::SelectMessageRequest select;
        select.set_message_user_id(UserId());
        select.set_message_folder_id(folderId);
        if (select.SerializeToString(&payload)) {
            const RequestMark mark(this);
            emit deliverRequest(SELECT_MESSAGE, CHANGE_MINOR, payload);
        }
    }
    {
        kvis::data::SelectMessageUserRequest select;
        select.set_message_user_user_id(UserId());
        select.set_message_user_message_folder_id(folderId);
        if (select.SerializeToString(&payload)) {
            const RequestMark mark(this);
            emit deliverRequest(SELECT_MESSAGE_USER, CHANGE_MINOR, payload);
        }
    }
    if (m_mainPane->topLevelItemCount() > 0) {
        m_mainPane->scrollToTop();
        m_mainPane->clearSelection();
        m_mainPane->setFocus(Qt::OtherFocusReason);
    }
    setMode(modeMessageFolderSelected);
}

void MessageBrowserView::viewRefresh()
{
    const QTreeWidgetItem* item = m_sidePane->getSelectedTreeWidgetItem();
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
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("NewMessageFolderInputDialog"), tr("MessageFolderName"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return;
    kvis::data::InsertMessageFolderRequest insert;
    kvis::data::MessageFolder* folder = insert.mutable_message_folder();
    folder->set_message_folder_user_id(UserId());
    folder->set_message_folder_parent_id(messageFolderParentId);
    folder->set_message_folder_name(name.toStdString());
    folder->set_message_folder_description(std::string());
    folder->set_message_folder_properties(0);
    folder->set_message_folder_creation_date(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
    kvis::data::SecurityDescriptor* descriptor = folder->mutable_message_folder_security_descriptor();
    descriptor->set_active(1);
    descriptor->set_active_region(std::string());
    descriptor->set_active_from("00:00:00");
    descriptor->set_active_to("00:00:00");
    descriptor->set_audits(0);
    descriptor->set_password(std::string());
    descriptor->set_permissions(0);
    descriptor->set_session_duration(0);
    descriptor->set_expiration_date("9999-12-31 00:00:00");
    descriptor->set_expiration_action(0);
    std::string payload;
    if (!insert.SerializeToString(&payload))
        return;
    const RequestMark mark(this);
    send(INSERT_MESSAGE_FOLDER, CHANGE_MINOR, payload);
}

void MessageBrowserView::editMessageFolder(const kvis::data::MessageFolder& messageFolder)
{
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("EditMessageFolderInputDialog"), tr("MessageFolderName"), QLineEdit::Normal,
                              QString::fromStdString(messageFolder.message_folder_name()), &ok);
    if (!ok || name.isEmpty())
        return;
    kvis::data::UpdateMessageFolderRequest update;
    update.mutable_message_folder()->set_message_folder_id(
        messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0);
    update.mutable_message_folder()->set_message_folder_name(name.toStdString());
    std::string payload;
    if (!update.SerializeToString(&payload))
        return;
    const RequestMark mark(this);
    send(UPDATE_MESSAGE_FOLDER, CHANGE_MINOR, payload);
}

void MessageBrowserView::deleteMessageFolder(const kvis::data::MessageFolder& messageFolder)
{
    QMessageBox box(this);
    box.setWindowTitle(tr("DeleteMessageFolderDialogTitle"));
    box.setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/folder3_delete.png")));
    box.setText(tr("DeleteMessageFolderDialogText"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QString::fromStdString(messageFolder.message_folder_name()));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        return;
    kvis::data::DeleteMessageFolderRequest remove;
    remove.set_message_folder_id(messageFolder.has_message_folder_id() ? messageFolder.message_folder_id() : 0);
    std::string payload;
    if (!remove.SerializeToString(&payload))
        return;
    const RequestMark mark(this);
    send(DELETE_MESSAGE_FOLDER, CHANGE_MINOR, payload);
}

void MessageBrowserView::newMessage(int messageFolderId)
{
    kvis::data::InsertMessageRequest insert;
    {
        MessageWriter writer(*insert.mutable_message(), User());
        writer.setFolderId(messageFolderId);
    }
    CreateMessageDialog dialog(insert.mutable_message(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string payload;
    if (!insert.SerializeToString(&payload))
        return;
    const RequestMark mark(this);
    send(INSERT_MESSAGE, CHANGE_MINOR, payload);
}

void MessageBrowserView::editMessage(const kvis::data::Message& message)
{
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = message;
    std::string payload;
    if (!open.SerializeToString(&payload))
        return;
    // The opening requests get no reply: the mark ends with the emit.
    const RequestMark mark(this);
    send(IsReceivedCopy(message) ? OPEN_MESSAGE_AS_RECIPIENT : OPEN_MESSAGE_AS_SENDER, CHANGE_MINOR, payload);
}

void MessageBrowserView::moveMessage(const kvis::data::Message& message, int messageFolderId)
{
    std::string payload;
    common::Opcode major = UPDATE_MESSAGE;
    if (IsReceivedCopy(message)) {
        kvis::data::UpdateMessageUserRequest update;
        kvis::data::Message* moved = update.mutable_message();
        moved->set_message_id(MessageIdOf(message));
        moved->set_message_user_message_id(MessageIdOf(message));
        moved->set_message_user_user_id(UserId());
        moved->set_message_user_message_folder_id(messageFolderId);
        if (!update.SerializeToString(&payload))
            return;
        major = UPDATE_MESSAGE_USER;
    } else {
        kvis::data::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(MessageIdOf(message));
        update.mutable_message()->set_message_folder_id(messageFolderId);
        if (!update.SerializeToString(&payload))
            return;
    }
    m_movedMessage = message;
    const RequestMark mark(this);
    send(major, MOVE_MINOR, payload);
    m_movedMessage.Clear();
}

void MessageBrowserView::deleteMessage(const kvis::data::Message& message)
{
    QMessageBox box(this);
    box.setWindowTitle(tr("DeleteMessageDialogTitle"));
    box.setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/mail_delete.png")));
    box.setMinimumWidth(400);
    box.setText(tr("DeleteMessageDialogText"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QString::fromStdString(message.message_subject()));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Ok)
        return;
    std::string payload;
    common::Opcode major = DELETE_MESSAGE;
    if (IsReceivedCopy(message)) {
        kvis::data::DeleteMessageUserRequest remove;
        remove.set_message_user_message_id(MessageIdOf(message));
        remove.set_message_user_user_id(UserId());
        if (!remove.SerializeToString(&payload))
            return;
        major = DELETE_MESSAGE_USER;
    } else {
        kvis::data::DeleteMessageRequest remove;
        remove.set_message_id(MessageIdOf(message));
        remove.set_message_subject(message.message_subject());
        if (!remove.SerializeToString(&payload))
            return;
    }
    const RequestMark mark(this);
    send(major, CHANGE_MINOR, payload);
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
    const QTreeWidgetItem* item = m_mainPane->currentItem();
    if (item == nullptr)
        return;
    const QTreeWidgetItem* row = m_mainPane->getTopLevelItem(item);
    if (row == nullptr)
        return;
    kvis::data::Message edited;
    kvis::data::Message base;
    if (!m_mainPane->isMessageModified(row, edited, base) || IsReceivedCopy(edited))
        return;
    std::string payload;
    if (!PermissionUpdate(edited, payload))
        return;
    const RequestMark mark(this);
    send(UPDATE_MESSAGE, CHANGE_MINOR, payload);
}

void MessageBrowserView::saveAllMessages()
{
    QList<QString> subjects;
    if (!m_mainPane->isMessageModified(subjects))
        return;
    QMessageBox box(this);
    box.setText(tr("SaveModifiedPermissionsConfirmation"));
    box.setWindowTitle(tr("SaveModifiedPermissionsConfirmationWindowTitle"));
    QStringList escaped;
    for (const QString& subject : subjects)
        escaped.append(subject.toHtmlEscaped());
    box.setInformativeText(escaped.join(QStringLiteral("<br>")));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes) {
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
    const RequestMark mark(this);
    for (const kvis::data::Message& edited : modified) {
        std::string payload;
        if (PermissionUpdate(edited, payload))
            send(UPDATE_MESSAGE, CHANGE_MINOR, payload);
    }
}

void MessageBrowserView::searchMessages()
{
    const QTreeWidgetItem* item = m_sidePane->getSelectedTreeWidgetItem();
    if (item == nullptr)
        return;
    const QVariant data = item->data(0, MessageFolderDataRole);
    if (data.userType() != qMetaTypeId<kvis::data::MessageFolder>())
        return;
    const auto folder = data.value<kvis::data::MessageFolder>();
    MessageSearchDialog dialog(folder.has_message_folder_id() ? folder.message_folder_id() : 0, UserId(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const kvis::data::Messages selected = dialog.selectedMessages();
    for (const kvis::data::Message& message : selected.message())
        editMessage(message);
}

void MessageBrowserView::messageItemClicked(QTreeWidgetItem* treeWidgetItem, int)
{
    QTreeWidgetItem* row = m_mainPane->getTopLevelItem(treeWidgetItem);
    if (row == nullptr)
        return;
    utils::WaitCursor waitCursor(true);
    emit updateMessageItem(row, 0);
    const kvis::data::Message message = getMessage(row);
    if (MessageIdOf(m_clickedMessage) == MessageIdOf(message) && m_clickTimer.isActive()) {
        if (treeWidgetItem == row) {
            waitCursor.restore();
            editMessage(m_clickedMessage);
        }
    } else {
        m_clickTimer.stop();
        m_clickedMessage = message;
        const QPair<QString, QString> chains = getMessageChain(m_clickedMessage, false, false, false, false);
        setMessageChainText(chains.first);
        if (IsReceivedCopy(m_clickedMessage))
            m_clickedMessage.set_message_chain_cache(chains.first.toStdString());
        else
            m_clickedMessage.set_message_parent_chain_cache(chains.second.toStdString());
        m_clickTimer.start(ClickInterval, Qt::CoarseTimer, this);
    }
    setMode(modeMessageSelected);
}

void MessageBrowserView::messageItemClickedUpdateActions(QTreeWidgetItem* treeWidgetItem, int)
{
    if (m_mainPane->isMessageModified()) {
        const QTreeWidgetItem* row = m_mainPane->getTopLevelItem(treeWidgetItem);
        setMode(row != nullptr && m_mainPane->isMessageModified(row) ? modeMessageModified : modeMessageSaved);
    } else {
        setMode(modeMessagesSaved);
    }
}

void MessageBrowserView::viewPermissionsToggled(bool checked)
{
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

void MessageBrowserView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_clickTimer.timerId())
        return;
    m_clickTimer.stop();
    m_clickedMessage = kvis::data::Message();
}

void MessageBrowserView::closeEvent(QCloseEvent* event)
{
    saveAllMessages();
    AbstractBrowserView::closeEvent(event);
}

void MessageBrowserView::handleOpenMessage(const kvis::data::Message& message)
{
    if (!IsReceivedCopy(message) || !message.has_message_user_properties()
        || (message.message_user_properties() & 1) == 0)
        return;
    kvis::data::UpdateMessageUserRequest update;
    kvis::data::Message* mark = update.mutable_message();
    mark->set_message_id(MessageIdOf(message));
    mark->set_message_user_message_id(MessageIdOf(message));
    mark->set_message_user_user_id(UserId());
    mark->set_message_user_properties(message.message_user_properties() & ~1);
    std::string payload;
    if (!update.SerializeToString(&payload))
        return;
    send(UPDATE_MESSAGE_USER, CHANGE_MINOR, payload);
    m_mainPane->handleOpenMessage(message);
}

void MessageBrowserView::showChain(const kvis::data::Message& message)
{
    if (m_messageChainTextReader == nullptr)
        return;
    setMessageChainText(getMessageChain(message, false, false, false, false).first);
}

void MessageBrowserView::enterSaveMode()
{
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
    QMessageBox::information(this, QApplication::applicationName(), text, QMessageBox::Ok);
}

void MessageBrowserView::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                      const std::string& request, const std::string& reply)
{
    switch (majorOpcode) {
    case DELETE_MESSAGE_FOLDER:
        handleDeleteMessageFolder(request, reply);
        break;
    case DELETE_MESSAGE:
        handleDeleteMessage(request, reply);
        break;
    case DELETE_MESSAGE_USER:
        handleDeleteMessageUser(request, reply);
        break;
    case INSERT_MESSAGE_FOLDER:
        handleInsertMessageFolder(request, reply);
        break;
    case INSERT_MESSAGE:
        handleInsertMessage(request, reply);
        break;
    case SELECT_MESSAGE_FOLDER:
        handleSelectMessageFolder(request, reply);
        break;
    case SELECT_MESSAGE:
        handleSelectMessage(request, reply);
        break;
    case SELECT_MESSAGE_USER:
        handleSelectMessageUser(request, reply);
        break;
    case UPDATE_MESSAGE_FOLDER:
        handleUpdateMessageFolder(request, reply);
        break;
    case UPDATE_MESSAGE:
        if (minorOpcode == MOVE_MINOR)
            handleMoveMessage(request, reply);
        else
            handleUpdateMessage(request, reply);
        break;
    case UPDATE_MESSAGE_USER:
        if (minorOpcode == MOVE_MINOR)
            handleMoveMessageUser(request, reply);
        break;
    default:
        break;
    }
    if (m_activeView == this)
        m_activeView = nullptr;
}

void MessageBrowserView::processError(const common::Opcode majorOpcode, const common::Opcode,
                                      const std::string& request, const common::Ercode, const common::Ercode,
                                      const std::string& reply)
{
    if (majorOpcode == DELETE_MESSAGE) {
        kvis::data::DeleteMessageRequest remove;
        if (remove.ParseFromString(request) && RefusedAsReferenced<kvis::data::DeleteMessageReply>(reply))
            showInformation(tr("CannotDeleteReferencedMessage"));
    }
    if (m_activeView == this)
        m_activeView = nullptr;
}

void MessageBrowserView::handleSelectMessageFolder(const std::string&, const std::string& reply)
{
    if (m_activeView != this)
        return;
    data::ArenaReply<kvis::data::SelectMessageFolderReply> folders;
    if (!folders.parse(reply))
        return;
    const utils::WaitCursor waitCursor(true);
    for (const kvis::data::MessageFolder& folder : folders->message_folder())
        emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleSelectMessage(const std::string&, const std::string& reply)
{
    if (m_activeView != this)
        return;
    const utils::WaitCursor waitCursor(true);
    const ListingFill fill(m_mainPane);
    data::ArenaReply<kvis::data::SelectMessageReply> messages;
    if (messages.parse(reply)) {
        for (const kvis::data::Message& message : messages->message())
            emit addMessageItem(message);
    }
    viewPermissionsToggled(m_viewPermissionsAction->isChecked());
}

void MessageBrowserView::handleSelectMessageUser(const std::string&, const std::string& reply)
{
    if (m_activeView != this)
        return;
    data::ArenaReply<kvis::data::SelectMessageUserReply> copies;
    if (!copies.parse(reply))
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
    if (!insert.ParseFromString(request) || !Changed(reply, inserted) || !inserted.has_message_folder_id()
        || inserted.message_folder_id() == 0)
        return;
    kvis::data::MessageFolder folder = insert.message_folder();
    folder.set_message_folder_id(inserted.message_folder_id());
    emit addMessageFolderItem(folder);
}

void MessageBrowserView::handleUpdateMessageFolder(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageFolderRequest update;
    kvis::data::UpdateMessageFolderReply updated;
    if (!update.ParseFromString(request) || !Changed(reply, updated))
        return;
    emit updateMessageFolderItem(update.message_folder());
}

void MessageBrowserView::handleDeleteMessageFolder(const std::string& request, const std::string& reply)
{
    kvis::data::DeleteMessageFolderRequest remove;
    if (!remove.ParseFromString(request))
        return;
    kvis::data::DeleteMessageFolderReply removed;
    if (Changed(reply, removed)) {
        const int folderId = remove.has_message_folder_id() ? remove.message_folder_id() : 0;
        emit removeMessageFolderItem(folderId);
        emit removeMessageFolderMessageItems(folderId);
        setMode(modeMessageFolderDeleted);
    } else if (RefusedAsReferenced<kvis::data::DeleteMessageFolderReply>(reply)) {
        showInformation(tr("CannotDeleteNonEmptyMessageFolder"));
    }
}

void MessageBrowserView::handleInsertMessage(const std::string& request, const std::string& reply)
{
    kvis::data::InsertMessageRequest insert;
    kvis::data::InsertMessageReply inserted;
    if (!insert.ParseFromString(request) || !Changed(reply, inserted) || !inserted.has_message_id()
        || inserted.message_id() == 0)
        return;
    kvis::data::Message message = insert.message();
    message.set_message_id(inserted.message_id());
    emit addMessageItem(message);
    if (m_activeView != this)
        return;
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = message;
    std::string payload;
    if (open.SerializeToString(&payload))
        send(OPEN_MESSAGE_AS_SENDER, CHANGE_MINOR, payload);
}

void MessageBrowserView::handleUpdateMessage(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageRequest update;
    kvis::data::UpdateMessageReply updated;
    if (!update.ParseFromString(request) || !Changed(reply, updated))
        return;
    emit updateMessageItem(update.message());
    const QTreeWidgetItem* row = m_mainPane->findMessageItem(MessageIdOf(update.message()));
    showChain(row != nullptr ? getMessage(row) : update.message());
    enterSaveMode();
}

void MessageBrowserView::handleMoveMessage(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageRequest update;
    kvis::data::UpdateMessageReply updated;
    if (!update.ParseFromString(request) || !Changed(reply, updated))
        return;
    kvis::data::Message moved = update.message();
    if (m_activeView == this && m_mainPane->findMessageItem(MessageIdOf(moved)) == nullptr
        && MessageIdOf(m_movedMessage) == MessageIdOf(moved) && moved.message_folder_id() == m_mainPane->messageFolderId()) {
        kvis::data::Message row = m_movedMessage;
        row.set_message_folder_id(moved.message_folder_id());
        emit addMessageItem(row);
        return;
    }
    emit moveMessageItem(moved);
}

void MessageBrowserView::handleMoveMessageUser(const std::string& request, const std::string& reply)
{
    kvis::data::UpdateMessageUserRequest update;
    kvis::data::UpdateMessageUserReply updated;
    if (!update.ParseFromString(request) || !Changed(reply, updated))
        return;
    const kvis::data::Message& moved = update.message();
    if (m_activeView == this && m_mainPane->findMessageItem(MessageIdOf(moved)) == nullptr
        && MessageIdOf(m_movedMessage) == MessageIdOf(moved)
        && moved.message_user_message_folder_id() == m_mainPane->messageFolderId()) {
        kvis::data::Message row = m_movedMessage;
        row.set_message_user_message_folder_id(moved.message_user_message_folder_id());
        emit addMessageItem(row);
        return;
    }
    emit moveMessageItem(moved);
}

void MessageBrowserView::handleDeleteMessage(const std::string& request, const std::string& reply)
{
    kvis::data::DeleteMessageRequest remove;
    kvis::data::DeleteMessageReply removed;
    if (!remove.ParseFromString(request) || !Changed(reply, removed))
        return;
    emit removeMessageItem(remove.has_message_id() ? remove.message_id() : 0);
    setMode(modeMessageDeleted);
}

void MessageBrowserView::handleDeleteMessageUser(const std::string& request, const std::string& reply)
{
    kvis::data::DeleteMessageUserRequest remove;
    if (!remove.ParseFromString(request))
        return;
    // The message editor removes other users' copies with the same request;
    // only the removal of this user's own copy takes the row away.
    const int userId = remove.has_message_user_user_id() ? remove.message_user_user_id() : 0;
    if (userId != UserId())
        return;
    kvis::data::DeleteMessageUserReply removed;
    if (Changed(reply, removed)) {
        emit removeMessageItem(remove.has_message_user_message_id() ? remove.message_user_message_id() : 0);
        setMode(modeMessageDeleted);
    } else if (RefusedAsReferenced<kvis::data::DeleteMessageUserReply>(reply)) {
        showInformation(tr("CannotDeleteReferencedMessage"));
    }
}
