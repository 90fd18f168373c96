/*
 * Runs the user-group window: the side pane lists groups, the main pane lists the selected group's
 * members, and a table of modes switches the actions on and off. Each change (creating, renaming
 * or deleting a group, adding or removing a member) is serialised and sent through sendChange,
 * whose outcome comes from m_requests once processReply or processError settles the request. When
 * that outcome stays unknown, the lists are read again and the change counts as made if it now
 * shows. Group changes also go through ChangeRetry, so that one whose answer was lost is looked up
 * rather than sent again. processReply applies every change made on the server to the panes,
 * whichever window sent it.
 */
#include "usergroupbrowserview.h"

#include <memory>
#include <utility>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QPoint>
#include <QSize>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "clock.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "failurenotice.h"
#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "creategroupdialog.h"
#include "editgroupdialog.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "messagedispatcher.h"
#include "changeretry.h"
#include "outofdatebar.h"
#include "readjudge.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectusersdialog.h"
#include "settings.h"
#include "sharedicon.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"

using namespace common;

namespace {

// What the user typed into a group dialog; false when it was cancelled or
// left without a name.
template <class Dialog>
bool TakeTyped(Dialog& dialog, QString& typedName, QString& typedDescription)
{
    // The typed strings are written only when a name was taken, so a cancelled dialog leaves the
    // caller's strings as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString name = dialog.getGroupName();
    if (name.isEmpty())
        return false;
    typedName = name;
    typedDescription = dialog.getGroupDescription();
    return true;
}

// What became of a change of the groups; a reply whose SQL diagnostic is not
// clean is a refusal too.
template <class Reply>
changes::Outcome Judge(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload,
                       Reply& reply)
{
    // A reply judged made but carrying a SQL code from the server is turned into a refusal by
    // WithCleanDiagnostic.
    const changes::Outcome judged = changes::Judge(majorErcode, minorErcode, payload, reply);
    return changes::WithCleanDiagnostic(judged, reply.sql_diag_rec().sqlc());
}

changes::Outcome JudgeAny(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode,
                          const std::string& payload)
{
    // Each opcode parses the reply into its own reply type; an opcode not handled here is a
    // refusal.
    switch (majorOpcode) {
    case op::DELETE_USER_GROUP: {
        kvis::data::DeleteUserGroupReply reply;
        return Judge(majorErcode, minorErcode, payload, reply);
    }
    case op::DELETE_USER_GROUP_USER: {
        kvis::data::DeleteUserGroupUserReply reply;
        return Judge(majorErcode, minorErcode, payload, reply);
    }
    case op::INSERT_USER_GROUP: {
        kvis::data::InsertUserGroupReply reply;
        // Judged first: the new id is read from the parsed reply.
        const changes::Outcome outcome = Judge(majorErcode, minorErcode, payload, reply);
        return changes::WithNewId(outcome, reply.user_group_group_id());
    }
    case op::INSERT_USER_GROUP_USER: {
        kvis::data::InsertUserGroupUserReply reply;
        return Judge(majorErcode, minorErcode, payload, reply);
    }
    case op::UPDATE_USER_GROUP: {
        kvis::data::UpdateUserGroupReply reply;
        return Judge(majorErcode, minorErcode, payload, reply);
    }
    default:
        return changes::Outcome::Refused;
    }
}

bool IsChange(common::Opcode majorOpcode)
{
    // The same five opcodes JudgeAny handles; listing replies are never settled as changes.
    return majorOpcode == op::DELETE_USER_GROUP || majorOpcode == op::DELETE_USER_GROUP_USER
           || majorOpcode == op::INSERT_USER_GROUP || majorOpcode == op::INSERT_USER_GROUP_USER
           || majorOpcode == op::UPDATE_USER_GROUP;
}

QString NowText()
{
    // The current UTC time in the database's timestamp text.
    return QString::fromStdString(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
}

} // namespace

namespace usergroupbrowserview {

kvis::data::Users GetGroupUsers(const kvis::data::UserGroup& group)
{
    // Whether the read succeeded is dropped; a failed read returns an empty list.
    kvis::data::Users users;
    GetGroupUsers(group, users);
    return users;
}

bool GetGroupUsers(const kvis::data::UserGroup& group, kvis::data::Users& users)
{
    // Cleared first, so every failure below returns false with an empty list.
    users.Clear();
    kvis::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(group.user_group_group_id());
    // The request asks the server to leave the session's own user out of the members.
    request.set_exclude_session_user_id(true);
    std::string payload;
    // The reply is read where the records are to live (on their arena, if
    // they have one): each record then changes hands as it was read, with no
    // record made, copied or freed on the way. On an arena the rest of the
    // reply goes with the records.
    google::protobuf::Arena* arena = users.GetArena();
    std::unique_ptr<kvis::data::SelectUserGroupUserReply> owned;
    kvis::data::SelectUserGroupUserReply* reply = nullptr;
    // Without an arena the reply lives on the heap and is freed when owned goes out of scope at
    // return.
    if (arena != nullptr) {
        reply = google::protobuf::Arena::CreateMessage<kvis::data::SelectUserGroupUserReply>(arena);
    } else {
        owned = std::make_unique<kvis::data::SelectUserGroupUserReply>();
        reply = owned.get();
    }
    // A request that cannot be serialised, or a read that does not come back as Read, returns
    // false.
    if (!request.SerializeToString(&payload)
        || reads::ReadOffBus(op::SELECT_USER_GROUP_USER, tag::DEFAULT, payload, *reply) != reads::Outcome::Read)
        return false;
    // A member without a record is listed as an empty one.
    users.mutable_user()->Reserve(reply->user_group_user_size());
    // Records are moved out of the reply in reply order; members without a record get a default
    // one, so the list has one record per member.
    for (auto& member : *reply->mutable_user_group_user()) {
        if (member.has_user())
            users.mutable_user()->UnsafeArenaAddAllocated(member.unsafe_arena_release_user());
        else
            users.add_user();
    }
    return true;
}

} // namespace usergroupbrowserview

UserGroupBrowserView::UserGroupBrowserView(QWidget* parent)
    : AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>(parent),
      m_newMenu(new QMenu(Linguist::tr("New"), this)),
      m_newUserGroupAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/users_add.png")),
                                       tr("NewUserGroup"), this)),
      m_newUserAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/user_add.png")),
                                  tr("NewUser"), this)),
      m_editUserGroupAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/users_edit.png")),
                                        tr("EditUserGroup"), this)),
      m_deleteUserGroupAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/users_delete.png")),
                                          tr("DeleteUserGroup"), this)),
      m_deleteUserAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/user_delete.png")),
                                     tr("DeleteUser"), this)),
      m_aboutAction(new QAction(Linguist::tr("AboutKVIS"), this)),
      m_modeStart(registerMode(-1, "modeStart")),
      m_modeUserGroupNotInserted(registerMode(-1, "modeUserGroupNotInserted")),
      m_modeUserGroupNotSelected(registerMode(-1, "modeUserGroupNotSelected")),
      m_modeUserGroupSelected(registerMode(-1, "modeUserGroupSelected")),
      m_modeUserGroupDeleted(registerMode(-1, "modeUserGroupDeleted")),
      m_modeUserNotInserted(registerMode(-1, "modeUserNotInserted")),
      m_modeUserNotSelected(registerMode(-1, "modeUserNotSelected")),
      m_modeUserSelected(registerMode(-1, "modeUserSelected")),
      m_modeUserDeleted(registerMode(-1, "modeUserDeleted"))
{
    setObjectName(QStringLiteral("UserGroupBrowserView"));
    m_failureNotice = new FailureNotice(m_statusBar);
    // The retry helper reports through the same notice as the rest of the window.
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice);
    // A delete held by another window, found made: the groups as the server
    // has them.
    m_retry->onGone([this](RecordKind kind, int) {
        if (kind == RecordKind::Group)
            relistGroups();
    });
    // The out-of-date bar sits in the pane, above the members; hidden until a
    // listing fails.
    m_outOfDate = OutOfDateBar::placeAbove(m_splitter, m_mainPane);
    // The bar's refresh reads the group list again.
    connect(m_outOfDate, &OutOfDateBar::refreshRequested, this, &UserGroupBrowserView::relistGroups);
    m_newUserGroupAction->setObjectName(QStringLiteral("newUserGroupAction"));
    m_newUserAction->setObjectName(QStringLiteral("newUserAction"));
    m_editUserGroupAction->setObjectName(QStringLiteral("editUserGroupAction"));
    m_deleteUserGroupAction->setObjectName(QStringLiteral("deleteUserGroupAction"));
    m_deleteUserAction->setObjectName(QStringLiteral("deleteUserAction"));
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));

    connect(m_newUserGroupAction, &QAction::triggered, this, &UserGroupBrowserView::newUserGroup);
    // The argumentless actions go to the panes, which answer through the overloaded signals
    // connected further down with the group or id they act on.
    connect(m_newUserAction, &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::newUser));
    connect(m_editUserGroupAction, &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::editUserGroup));
    connect(m_deleteUserGroupAction, &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::deleteUserGroup));
    connect(m_deleteUserAction, &QAction::triggered, m_mainPane,
            qOverload<>(&UserGroupMainPaneListWidget::deleteUser));
    connect(m_aboutAction, &QAction::triggered, this, &UserGroupBrowserView::helpAbout);

    // Each row sets "enabled" of the actions it names when its mode is entered.
    struct Row
    {
        int mode;
        int states[5]; // NewUserGroup, NewUser, EditUserGroup, DeleteUserGroup, DeleteUser; -1 keeps
    };
    // E.g. entering modeUserSelected sets only Delete User enabled and leaves the group actions as
    // the last group mode set them.
    const Row rows[] = {
        {m_modeStart, {1, 0, 0, 0, 0}},
        {m_modeUserGroupNotInserted, {1, 0, 0, 0, 0}},
        {m_modeUserGroupNotSelected, {1, 0, 0, 0, 0}},
        {m_modeUserGroupSelected, {1, 1, 1, 1, 0}},
        {m_modeUserGroupDeleted, {1, 0, 0, 0, 0}},
        {m_modeUserNotInserted, {-1, -1, -1, -1, 0}},
        {m_modeUserNotSelected, {-1, -1, -1, -1, 0}},
        {m_modeUserSelected, {-1, -1, -1, -1, 1}},
        {m_modeUserDeleted, {-1, -1, -1, -1, 0}},
    };
    QAction* const switched[] = {m_newUserGroupAction, m_newUserAction, m_editUserGroupAction,
                                 m_deleteUserGroupAction, m_deleteUserAction};
    for (const Row& row : rows) {
        for (int column = 0; column < 5; ++column) {
            // A -1 registers nothing, so entering that mode leaves the action as it was.
            if (row.states[column] >= 0)
                registerProp(row.mode, Mode::Entering, switched[column], "enabled",
                             row.states[column] == 1);
        }
    }
    // Set only after the table is registered, so entering the start mode already sets the actions.
    setMode(m_modeStart);

    setWindowCaption(tr("UserGroupBrowserWindowTitle"),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/users_star.png")));

    connect(this, &UserGroupBrowserView::addUserGroupItem, m_sidePane,
            &UserGroupSidePaneTreeWidget::addUserGroupItem);
    connect(this, &UserGroupBrowserView::removeUserGroupItem, m_sidePane,
            &UserGroupSidePaneTreeWidget::removeUserGroupItem);
    connect(this, &UserGroupBrowserView::updateUserGroup, m_sidePane,
            &UserGroupSidePaneTreeWidget::updateUserGroup);
    connect(this, &UserGroupBrowserView::addUserItem, m_mainPane,
            &UserGroupMainPaneListWidget::addUserItem);
    connect(this, &UserGroupBrowserView::removeUserItem, m_mainPane,
            &UserGroupMainPaneListWidget::removeUserItem);
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));

    connect(m_sidePane, qOverload<int>(&UserGroupSidePaneTreeWidget::deleteUserGroup), this,
            &UserGroupBrowserView::deleteUserGroup);
    connect(m_sidePane, qOverload<kvis::data::UserGroup>(&UserGroupSidePaneTreeWidget::editUserGroup),
            this, &UserGroupBrowserView::editUserGroup);
    connect(m_sidePane, qOverload<kvis::data::UserGroup>(&UserGroupSidePaneTreeWidget::newUser),
            this, &UserGroupBrowserView::newUser);
    connect(m_sidePane, &UserGroupSidePaneTreeWidget::userGroupNotInserted, this,
            &UserGroupBrowserView::userGroupNotInserted);
    connect(m_sidePane, &UserGroupSidePaneTreeWidget::userGroupNotSelected, this,
            &UserGroupBrowserView::userGroupNotSelected);
    connect(m_sidePane, &UserGroupSidePaneTreeWidget::userGroupSelected, this,
            &UserGroupBrowserView::userGroupSelected);

    connect(m_mainPane, qOverload<int>(&UserGroupMainPaneListWidget::deleteUser), this,
            &UserGroupBrowserView::deleteUser);
    connect(m_mainPane, &UserGroupMainPaneListWidget::userNotInserted, this,
            &UserGroupBrowserView::userNotInserted);
    connect(m_mainPane, &UserGroupMainPaneListWidget::userNotSelected, this,
            &UserGroupBrowserView::userNotSelected);
    connect(m_mainPane, &UserGroupMainPaneListWidget::userSelected, this,
            &UserGroupBrowserView::userSelected);

    m_newMenu->setObjectName(QStringLiteral("newMenu"));
    // Put before the file menu's first action; with no actions value(0) gives null and insertMenu
    // appends.
    m_fileMenu->insertMenu(m_fileMenu->actions().value(0), m_newMenu);
    m_newMenu->addAction(m_newUserGroupAction);
    m_newMenu->addAction(m_newUserAction);
    m_newUserGroupAction->setIconVisibleInMenu(true);
    m_newUserAction->setIconVisibleInMenu(true);
    m_newUserGroupAction->setStatusTip(tr("NewUserGroupStatusTip"));
    m_newUserAction->setStatusTip(tr("NewUserStatusTip"));

    m_editMenu->addAction(m_editUserGroupAction);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_deleteUserGroupAction);
    m_editMenu->addAction(m_deleteUserAction);
    for (QAction* action : {m_editUserGroupAction, m_deleteUserGroupAction, m_deleteUserAction})
        action->setIconVisibleInMenu(true);
    m_editUserGroupAction->setStatusTip(tr("EditUserGroupStatusTip"));
    m_deleteUserGroupAction->setStatusTip(tr("DeleteUserGroupStatusTip"));
    m_deleteUserAction->setStatusTip(tr("DeleteUserStatusTip"));
    m_helpMenu->addAction(m_aboutAction);

    // This window has no view or tools menu.
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);

    initializeStandardToolBar();
    m_newUserGroupAction->setToolTip(tr("NewUserGroupToolTip"));
    m_newUserAction->setToolTip(tr("NewUserToolTip"));
    m_editUserGroupAction->setToolTip(tr("EditUserGroupToolTip"));
    m_deleteUserGroupAction->setToolTip(tr("DeleteUserGroupToolTip"));
    m_deleteUserAction->setToolTip(tr("DeleteUserToolTip"));
    m_standardToolBar->addAction(m_newUserGroupAction);
    m_standardToolBar->addAction(m_newUserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_editUserGroupAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteUserGroupAction);
    m_standardToolBar->addAction(m_deleteUserAction);

    if (m_sidePane->topLevelItemCount() > 0)
        m_sidePane->topLevelItem(0)->setSelected(true);
    // A listing that failed before this window existed is shown at once.
    m_groupsOutOfDate = !m_sidePane->isListed();
    if (m_groupsOutOfDate)
        m_failureNotice->show(FailureNotice::listingFailedText());
    reportListings();
}

UserGroupBrowserView::~UserGroupBrowserView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

void UserGroupBrowserView::enterMode(int mode)
{
    // The start mode drops the selection and members; selecting or deleting a group empties the
    // members and forgets whose they were, which is why userGroupSelected takes the rows before it
    // sets the mode.
    if (mode == m_modeStart) {
        m_sidePane->clearSelection();
        m_mainPane->clear();
        m_membersGroupId = 0;
    } else if (mode == m_modeUserGroupSelected || mode == m_modeUserGroupDeleted) {
        m_mainPane->clear();
        m_membersGroupId = 0;
    }
}

void UserGroupBrowserView::leaveMode(int) {}

changes::Outcome UserGroupBrowserView::sendChange(common::Opcode majorOpcode, const std::string& request,
                                                  const std::function<bool()>& madeShown, bool* reread)
{
    // The lambda is how m_requests puts the request on its way; the outcome comes from settle in
    // processReply or processError, given the same opcode, tag and request.
    const OwnRequests::Sent sent = m_requests.send(majorOpcode, tag::DEFAULT, request, [&] {
        emit deliverRequest(majorOpcode, tag::DEFAULT, request);
    });
    // The window went while the request was out: nothing else is touched and the outcome stays
    // unknown.
    if (!sent.ownerAlive)
        return changes::Outcome::Unknown;
    // No reply a handler could judge leaves it open.
    const changes::Outcome outcome = sent.change.value_or(changes::Outcome::Unknown);
    if (reread != nullptr)
        *reread = false;
    // A refusal is only reported; the lists are not read again here.
    if (outcome == changes::Outcome::Refused) {
        m_failureNotice->show(tr("ChangeRefused"));
    } else if (outcome == changes::Outcome::Unknown) {
        // The groups and the selected group's members as the server has them.
        const bool relisted = relistGroups() && !m_membersOutOfDate;
        if (reread != nullptr)
            *reread = relisted;
        if (relisted && madeShown && madeShown()) {
            changeretry::Report(changes::Found::Made, m_failureNotice);
            return changes::Outcome::Made;
        }
        // Made needs no notice; other outcomes get the text matching the outcome and whether the
        // lists were read back.
        m_failureNotice->show(changeretry::OutcomeText(outcome, relisted));
    }
    return outcome;
}

bool UserGroupBrowserView::groupListed(int userGroupId) const
{
    // Linear walk over the top-level items, reading the group record stored in column 0.
    for (int i = 0; i < m_sidePane->topLevelItemCount(); ++i) {
        const auto group = m_sidePane->topLevelItem(i)->data(0, UserGroupDataRole).value<kvis::data::UserGroup>();
        if (group.user_group_group_id() == userGroupId)
            return true;
    }
    return false;
}

bool UserGroupBrowserView::memberListed(int userId) const
{
    // Linear walk over the members shown for the selected group.
    for (int i = 0; i < m_mainPane->count(); ++i) {
        if (m_mainPane->item(i)->data(UserDataRole).value<kvis::data::User>().user_id() == userId)
            return true;
    }
    return false;
}

bool UserGroupBrowserView::groupChangeShown(const QString& name, int groupId, const QSet<int>& before,
                                            const std::optional<QString>& description) const
{
    // Exact name matches only; e.g. creating "Team" with ids {3, 5} before, a "Team" of id 7 with
    // the typed description proves it, one of id 5 does not.
    for (const QTreeWidgetItem* item : m_sidePane->findItems(name, Qt::MatchExactly)) {
        const auto group = item->data(0, UserGroupDataRole).value<kvis::data::UserGroup>();
        const int id = group.user_group_group_id();
        // A creation shows as a group of that name and description that was
        // not there before (one of that name made meanwhile by someone else
        // is no proof); a rename as the group itself under that name.
        if (groupId != 0 ? id == groupId
                         : !before.contains(id)
                               && (!description
                                   || QString::fromStdString(group.user_group_description()) == *description))
            return true;
    }
    return false;
}

bool UserGroupBrowserView::sendGroupChange(common::Opcode majorOpcode, const std::string& request,
                                           const QString& name, int groupId,
                                           const std::optional<QString>& description)
{
    // Never sent again blind, from this dialog or a later one: the server
    // may have made it already.
    QPointer<UserGroupBrowserView> self(this);
    // A creation has no id yet and is held as NewGroup; any other group change is held under its
    // id.
    const RecordKind kind = groupId != 0 ? RecordKind::Group : RecordKind::NewGroup;
    // A creation is proved only by a group that was not on the server before
    // it went; the pane may be behind, so the ids are read then.
    QSet<int> before;
    bool reread = false;
    // A rename is checked by id and name only; the description counts only for a creation.
    const auto shows = [this, name, groupId, description](const QSet<int>& ids) {
        return groupChangeShown(name, groupId, ids, description) ? changes::Found::Made : changes::Found::NotMade;
    };
    return m_retry->ask(kind, groupId, name, [&] {
        // Ids are read only for a creation; when they cannot be read nothing is sent and
        // ChangeRetry hears that the place is unread.
        const bool beforeRead = groupId != 0 || UserGroupSidePaneTreeWidget::readGroupIds(before);
        // Checked after each step that runs outside this window's own code; a window gone yields
        // an empty Sent.
        if (!self)
            return changeretry::Sent{};
        if (!beforeRead)
            return changeretry::Sent::PlaceUnread();
        const changes::Outcome outcome = sendChange(
            majorOpcode, request, [&] { return shows(before) == changes::Found::Made; }, &reread);
        // A refusal may name a group the list does not show yet (one of that
        // name made meanwhile): the list shows what the server holds.
        if (self && outcome == changes::Outcome::Refused)
            relistGroups();
        // The recheck holds a copy of the ids as read before sending and reads the list again
        // first; a failed listing leaves the outcome unknown.
        return changeretry::Sent{outcome, [this, shows, before] {
                                     return relistGroups() ? shows(before) : changes::Found::Unknown;
                                 }};
    }, [&] { return shows(before); }, [&reread] { return !reread; }) != changeretry::Next::AskAgain;
}

bool UserGroupBrowserView::selectedGroupId(int& userGroupId) const
{
    kvis::data::UserGroup group;
    // When no group is selected the id is left untouched.
    if (!m_sidePane->selectedUserGroup(group))
        return false;
    userGroupId = group.user_group_group_id();
    return true;
}

bool UserGroupBrowserView::relistGroups()
{
    // The flag tracks only the latest attempt, so a good relisting clears an earlier failure.
    const bool listed = m_sidePane->relist();
    m_groupsOutOfDate = !listed;
    reportListings();
    return listed;
}

void UserGroupBrowserView::reportListings()
{
    // The bar stays out of date while either list failed.
    if (m_groupsOutOfDate || m_membersOutOfDate)
        m_outOfDate->markOutOfDate();
    else
        m_outOfDate->markRead();
}

void UserGroupBrowserView::newUserGroup()
{
    // A creation the server did not make asks again with what was typed.
    QString typedName;
    QString typedDescription;
    for (;;) {
        // A new dialog each round, filled with the text of the previous round.
        CreateGroupDialog dialog(this);
        dialog.showTyped(typedName, typedDescription);
        if (!TakeTyped(dialog, typedName, typedDescription))
            return;
        kvis::data::InsertUserGroupRequest request;
        kvis::data::UserGroup* group = request.mutable_user_group();
        // The logged-on user owns the new group, and its creation date is now.
        group->set_user_group_user_id(loggedonuser::UserId());
        group->set_user_group_name(typedName.toStdString());
        group->set_user_group_description(typedDescription.toStdString());
        group->set_user_group_creation_date(NowText().toStdString());
        std::string payload;
        // A request that cannot be serialised ends the loop without sending.
        if (!request.SerializeToString(&payload)
            || sendGroupChange(op::INSERT_USER_GROUP, payload, typedName, 0, typedDescription))
            return;
    }
}

void UserGroupBrowserView::newUser(kvis::data::UserGroup userGroup)
{
    kvis::data::Users members;
    // A read that fails shows the listing notice and opens no picker.
    if (!usergroupbrowserview::GetGroupUsers(userGroup, members)) {
        // Without the members the picker would offer them again.
        m_failureNotice->show(FailureNotice::listingFailedText());
        return;
    }
    SelectUsersDialog dialog(this);
    for (const auto& member : members.user())
        dialog.addExcludedUser(member.user_id());
    // The group itself is excluded from the picker too.
    dialog.addExcludedUserGroup(userGroup.user_group_group_id());
    dialog.init();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const kvis::data::Users chosen = dialog.selectedUsers();
    if (chosen.user_size() == 0)
        return;
    // One time stamp for the whole choice. A member the server refuses does
    // not cost the others their turn; once an answer is lost the server is
    // out of reach, and the notice says so.
    const std::string now = NowText().toStdString();
    for (const auto& user : chosen.user()) {
        kvis::data::InsertUserGroupUserRequest request;
        kvis::data::UserGroupUser* member = request.mutable_user_group_user();
        *member->mutable_user_group() = userGroup;
        *member->mutable_user() = user;
        member->set_user_group_user_description(std::string());
        member->set_user_group_user_creation_date(now);
        std::string payload;
        const int userId = user.user_id();
        // A member whose request cannot be serialised is skipped and the next one is sent.
        if (request.SerializeToString(&payload)
            && sendChange(op::INSERT_USER_GROUP_USER, payload, [this, userId] { return memberListed(userId); })
                   == changes::Outcome::Unknown)
            return;
    }
}

void UserGroupBrowserView::editUserGroup(kvis::data::UserGroup userGroup)
{
    // A group without an id or a name is not edited.
    if (userGroup.user_group_group_id() == 0 || userGroup.user_group_name().empty())
        return;
    // A change the server did not make asks again with what was typed.
    QString typedName = QString::fromStdString(userGroup.user_group_name());
    QString typedDescription = QString::fromStdString(userGroup.user_group_description());
    for (;;) {
        EditGroupDialog dialog(this);
        dialog.setGroupName(typedName);
        dialog.setGroupDescription(typedDescription);
        if (!TakeTyped(dialog, typedName, typedDescription))
            return;
        kvis::data::UpdateUserGroupRequest request;
        kvis::data::UserGroup* group = request.mutable_user_group();
        group->set_user_group_group_id(userGroup.user_group_group_id());
        group->set_user_group_name(typedName.toStdString());
        group->set_user_group_description(typedDescription.toStdString());
        std::string payload;
        // No description is passed, so the change is looked up by id and name only.
        if (!request.SerializeToString(&payload)
            || sendGroupChange(op::UPDATE_USER_GROUP, payload, typedName, userGroup.user_group_group_id()))
            return;
    }
}

void UserGroupBrowserView::deleteUserGroup(int userGroupId)
{
    kvis::data::DeleteUserGroupRequest request;
    request.set_user_group_group_id(userGroupId);
    std::string payload;
    if (!request.SerializeToString(&payload))
        return;
    // Held like every change of the group: a rename after a delete whose
    // answer was lost is looked up first, and so is a delete after a rename.
    bool reread = false;
    // The group counts as deleted once it is no longer listed.
    const auto gone = [this, userGroupId] {
        return groupListed(userGroupId) ? changes::Found::NotMade : changes::Found::Made;
    };
    // The whole wait goes through ChangeRetry; what it returns is not used here.
    m_retry->ask(RecordKind::Group, userGroupId, ChangeRetry::removal(), [&] {
        const changes::Outcome outcome = sendChange(
            op::DELETE_USER_GROUP, payload, [this, userGroupId] { return !groupListed(userGroupId); }, &reread);
        return changeretry::Sent{
            outcome, [this, gone] { return relistGroups() ? gone() : changes::Found::Unknown; }};
    }, gone, [&reread] { return !reread; });
}

void UserGroupBrowserView::deleteUser(int userId)
{
    int groupId = 0;
    // The member is removed from the selected group; without a selection nothing is sent.
    if (!selectedGroupId(groupId))
        return;
    kvis::data::DeleteUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(groupId);
    request.set_user_group_user_user_id(userId);
    std::string payload;
    // Sent once, without ChangeRetry; a lost answer is judged by whether the member is still
    // listed.
    if (request.SerializeToString(&payload))
        sendChange(op::DELETE_USER_GROUP_USER, payload, [this, userId] { return !memberListed(userId); });
}

void UserGroupBrowserView::userGroupNotInserted()
{
    setMode(m_modeUserGroupNotInserted);
    // No group, so no members to be out of date.
    m_membersOutOfDate = false;
    reportListings();
}

void UserGroupBrowserView::userGroupNotSelected()
{
    setMode(m_modeUserGroupNotSelected);
}

void UserGroupBrowserView::userGroupSelected(kvis::data::UserGroup userGroup)
{
    // The members shown are kept should the group's listing fail now.
    const int groupId = userGroup.user_group_group_id();
    UserGroupMemberRecords known;
    // Only rows of the same group are kept; selecting another group whose read fails leaves the
    // pane empty. E.g. group 4 shown, group 4 selected again and its read fails: the old rows come
    // back.
    if (m_membersGroupId == groupId)
        known = m_mainPane->takeUserItems();
    setMode(m_modeUserGroupSelected);
    UserGroupMemberRecords members;
    // The mode change above emptied the pane and set m_membersGroupId to 0, so both are filled
    // again here.
    m_membersOutOfDate = !usergroupbrowserview::GetGroupUsers(userGroup, members.users());
    if (m_membersOutOfDate) {
        m_failureNotice->show(FailureNotice::listingFailedText());
        std::swap(members, known);
    }
    m_mainPane->addUserItems(std::move(members));
    m_membersGroupId = groupId;
    reportListings();
}

void UserGroupBrowserView::userNotInserted()
{
    setMode(m_modeUserNotInserted);
}

void UserGroupBrowserView::userNotSelected()
{
    setMode(m_modeUserNotSelected);
}

void UserGroupBrowserView::userSelected(QListWidgetItem*)
{
    setMode(m_modeUserSelected);
}

void UserGroupBrowserView::processReply(const common::Opcode majorOpcode,
                                        const common::Opcode minorOpcode,
                                        const std::string& request, const std::string& reply)
{
    // Only the default tag is this window's traffic.
    if (minorOpcode != tag::DEFAULT)
        return;
    int selected = 0;
    // Read before any case below clears the selection.
    const bool hasSelection = selectedGroupId(selected);
    // Recorded on the request when it is this window's; every window follows
    // a change made, whoever sent it.
    if (IsChange(majorOpcode))
        m_requests.settle(majorOpcode, minorOpcode, request, JudgeAny(majorOpcode, er::SUCCESS, er::SUCCESS, reply));
    bool made = false;
    switch (majorOpcode) {
    case op::DELETE_USER_GROUP: {
        kvis::data::DeleteUserGroupRequest deletion;
        kvis::data::DeleteUserGroupReply answer;
        // A request that does not parse ends the handling without touching the panes.
        if (!deletion.ParseFromString(request))
            return;
        made = Judge(er::SUCCESS, er::SUCCESS, reply, answer) == changes::Outcome::Made;
        if (!made)
            break;
        // Only the window that showed the deleted group resets.
        const bool shown = hasSelection && selected == deletion.user_group_group_id();
        // The deleted mode is entered first, disabling the group actions and emptying the members;
        // the side pane then drops the group and the mode falls back to no group selected.
        if (shown)
            setMode(m_modeUserGroupDeleted);
        emit removeUserGroupItem(deletion.user_group_group_id());
        if (shown) {
            m_sidePane->clearSelection();
            m_mainPane->clear();
            setMode(m_modeUserGroupNotSelected);
        }
        break;
    }
    case op::DELETE_USER_GROUP_USER: {
        kvis::data::DeleteUserGroupUserRequest deletion;
        kvis::data::DeleteUserGroupUserReply answer;
        if (!deletion.ParseFromString(request))
            return;
        made = Judge(er::SUCCESS, er::SUCCESS, reply, answer) == changes::Outcome::Made;
        // Only the window showing that group drops the row, and Delete User is disabled again.
        if (made && hasSelection && selected == deletion.user_group_user_user_group_group_id()) {
            emit removeUserItem(deletion.user_group_user_user_id());
            setMode(m_modeUserNotSelected);
        }
        break;
    }
    case op::INSERT_USER_GROUP: {
        kvis::data::InsertUserGroupRequest insert;
        kvis::data::InsertUserGroupReply answer;
        if (!insert.ParseFromString(request))
            return;
        // JudgeAny parses the reply to judge it; it is parsed once more here for the new id, which
        // the listed group takes with the fields of the request.
        made = JudgeAny(op::INSERT_USER_GROUP, er::SUCCESS, er::SUCCESS, reply) == changes::Outcome::Made
               && answer.ParseFromString(reply);
        if (made) {
            kvis::data::UserGroup group = insert.user_group();
            group.set_user_group_group_id(answer.user_group_group_id());
            emit addUserGroupItem(group);
        }
        break;
    }
    case op::INSERT_USER_GROUP_USER: {
        kvis::data::InsertUserGroupUserRequest insert;
        kvis::data::InsertUserGroupUserReply answer;
        if (!insert.ParseFromString(request))
            return;
        made = Judge(er::SUCCESS, er::SUCCESS, reply, answer) == changes::Outcome::Made;
        // Added to the members only where the group of the insert is the selected one.
        if (made && hasSelection
            && selected == insert.user_group_user().user_group().user_group_group_id())
            emit addUserItem(insert.user_group_user().user());
        break;
    }
    case op::UPDATE_USER_GROUP: {
        kvis::data::UpdateUserGroupRequest update;
        kvis::data::UpdateUserGroupReply answer;
        if (!update.ParseFromString(request))
            return;
        made = Judge(er::SUCCESS, er::SUCCESS, reply, answer) == changes::Outcome::Made;
        // Every window updates the group, selected or not.
        if (made)
            emit updateUserGroup(update.user_group());
        break;
    }
    default:
        return;
    }
}

void UserGroupBrowserView::processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                        const std::string& request, const common::Ercode majorErcode,
                                        const common::Ercode minorErcode, const std::string& reply)
{
    // Only settles this window's change requests with the error codes; the panes stay as they are,
    // and sendChange reports the outcome.
    if (IsChange(majorOpcode))
        m_requests.settle(majorOpcode, minorOpcode, request, JudgeAny(majorOpcode, majorErcode, minorErcode, reply));
}
