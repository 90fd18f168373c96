/*
 * Lets the logged-on user pick users by drawing them out of groups. A left column lists either
 * home groups or the user's own user groups read from the server; Include moves the members of
 * highlighted groups into the candidate list, and Add and Remove move users between the candidates
 * and the chosen list. Each control's checked or enabled state follows a Mode object: slots emit
 * setMode with a registered mode id, and the table in initializeMode sets properties on entering
 * each mode. When a listing read fails, the listing bar is marked out of date and the rows last
 * shown for that listing come back from m_shownBefore; groups whose members could not be read wait
 * in m_membersNotRead for the members bar's refresh.
 */
#include "selectuserswidget.h"

#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayoutItem>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
#include <QMetaType>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QVariant>
#include <QtGlobal>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "itemtype.h"
#include "linguist.h"
#include "metatypes.h"
#include "mode.h"
#include "outofdatebar.h"
#include "pickerlists.h"
#include "readjudge.h"
#include "registry.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "utils.h"

namespace {

// Height in pixels that FixHeight gives the radio buttons and the two list labels, as both minimum
// and maximum.
const int FIXED_HEIGHT = 20;

// The logged-on user's id, 0 when the record has none.
int OwnUserId()
{
    // Read from the Registry singleton on every call, so each request carries the logged-on user
    // as the registry holds it at that moment.
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id();
}

kvis::data::User UserOf(const QListWidgetItem* item)
{
    // Copies the whole record out of the entry; an entry with no User under UserDataRole yields a
    // default User, whose id reads 0.
    return item->data(UserDataRole).value<kvis::data::User>();
}

// The id of the user an entry holds, read in place: the lists are walked
// once per listed user, and copying every record would make a long listing
// slow.
int UserIdOf(const QListWidgetItem* item)
{
    const QVariant data = item->data(UserDataRole);
    // An entry without a User record counts as id 0, the same as a record without an id.
    if (data.metaType() != QMetaType::fromType<kvis::data::User>())
        return 0;
    // constData points at the User stored in the variant, so only the id is read and the record is
    // not copied.
    return static_cast<const kvis::data::User*>(data.constData())->user_id();
}

// Two records are the same user when their ids are equal (absent: 0).
bool ContainsUserListWidgetItem(const QListWidget* list, const kvis::data::User& user)
{
    // Linear in the list's length; used by isUserIncluded and isUserAdded for a single user.
    for (int row = 0; row < list->count(); ++row) {
        if (UserIdOf(list->item(row)) == user.user_id())
            return true;
    }
    return false;
}

// The ids of the users a list holds. A long listing is tested against this
// set, not against the list entry by entry, which would take quadratic time.
QSet<int> UserIdsOf(const QListWidget* list)
{
    QSet<int> ids;
    // Duplicate ids collapse into one; entries without a record all contribute 0.
    ids.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        ids.insert(UserIdOf(list->item(row)));
    return ids;
}

// Deletes entries of a list. Each deleted highlighted entry would change the
// highlight, and each change would walk the whole list again; the caller
// enters the mode the list ends in.
void AppendUserItem(QListWidget* list, const kvis::data::User& user)
{
    // From a pixmap, which the pixmap cache keeps after the first entry: an
    // icon made from the file name would read and decode the file per entry.
    QListWidgetItem* item = new QListWidgetItem(
        QIcon(QPixmap(QStringLiteral(":icons/32x32/user.png"))),
        utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name()), nullptr,
        UserItem);
    // The entry carries the whole User under UserDataRole, so selectedUsers can hand the record
    // back as it was given.
    item->setData(UserDataRole, QVariant::fromValue(user));
    // With sorting enabled on every list, the entry takes its place by displayed name rather than
    // at the end.
    list->addItem(item);
}

void FixHeight(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setMinimumHeight(FIXED_HEIGHT);
    widget->setMaximumHeight(FIXED_HEIGHT);
}

// Cells of the mode table: Keep registers nothing for that control in that mode, so its property
// stays as earlier modes set it; Off and On register false and true.
enum Switch
{
    Keep,
    Off,
    On
};

} // namespace

// Each mode id comes from m_mode, so m_mode must be constructed before them, which holds only if
// it is declared before them. The controls are made without a parent and get one when a host
// installs m_layout.
SelectUsersWidget::SelectUsersWidget(QWidget* parent)
    : QWidget(parent),
      m_mode(new Mode(this)),
      modeStart(m_mode->registerMode(-1, std::string())),
      modeHomeGroups(m_mode->registerMode(-1, std::string())),
      modeUserGroups(m_mode->registerMode(-1, std::string())),
      modeNoGroupItemSelected(m_mode->registerMode(-1, std::string())),
      modeGroupItemSelected(m_mode->registerMode(-1, std::string())),
      modeGroupsIncluded(m_mode->registerMode(-1, std::string())),
      modeAllGroupsIncluded(m_mode->registerMode(-1, std::string())),
      modeNoUnselectedUsers(m_mode->registerMode(-1, std::string())),
      modeUnselectedUsers(m_mode->registerMode(-1, std::string())),
      modeNoUnselectedUserItemSelected(m_mode->registerMode(-1, std::string())),
      modeUnselectedUserItemSelected(m_mode->registerMode(-1, std::string())),
      modeNoSelectedUsers(m_mode->registerMode(-1, std::string())),
      modeSelectedUsers(m_mode->registerMode(-1, std::string())),
      modeNoSelectedUserItemSelected(m_mode->registerMode(-1, std::string())),
      modeSelectedUserItemSelected(m_mode->registerMode(-1, std::string())),
      m_homeGroupsRadioButton(new QRadioButton(Linguist::tr("HomeGroups"))),
      m_userGroupsRadioButton(new QRadioButton(Linguist::tr("UserGroups"))),
      m_userGroupsListWidget(new QListWidget),
      m_selectedUsersLabel(new QLabel(tr("SelectedUsers"))),
      m_selectedUsersListWidget(new QListWidget),
      m_includePushButton(new QPushButton(Linguist::tr("Include"))),
      m_includeAllPushButton(new QPushButton(Linguist::tr("IncludeAll"))),
      m_unselectedUsersLabel(new QLabel(tr("UnselectedUsers"))),
      m_unselectedUsersListWidget(new QListWidget),
      m_addPushButton(new QPushButton(Linguist::tr("Add"))),
      m_addAllPushButton(new QPushButton(Linguist::tr("AddAll"))),
      m_removePushButton(new QPushButton(Linguist::tr("Remove"))),
      m_removeAllPushButton(new QPushButton(Linguist::tr("RemoveAll"))),
      m_membersBar(new OutOfDateBar),
      m_listingBar(new OutOfDateBar),
      m_layout(new QVBoxLayout),
      m_layoutGuard(m_layout)
{
    // initializeMode puts every control in its start state (both radio buttons unchecked, all six
    // buttons disabled) before initializeWindow connects the controls' signals.
    initializeMode();
    initializeWindow();
    initializeLayout();
    // The controls show in the host; this object only holds them and would
    // otherwise sit, empty, over the host's first controls.
    hide();
}

SelectUsersWidget::~SelectUsersWidget()
{
    // m_shownBefore holds rows that showListing took out of the group list; no list owns them
    // after takeItem, so they are deleted here.
    for (auto& [listing, items] : m_shownBefore)
        qDeleteAll(items);
    // m_layoutGuard is null once the layout was deleted elsewhere; a layout that still exists but
    // has no parent was never installed by a host, and goes to
    // pickerlists::DeleteUninstalledLayout.
    if (m_layoutGuard && !m_layoutGuard->parent())
        pickerlists::DeleteUninstalledLayout(m_layoutGuard);
}

void SelectUsersWidget::initializeMode()
{
    // "checked" of Home Groups and My Groups, then "enabled" of Include,
    // Include All, Add, Add All, Remove, Remove All.
    QObject* const targets[] = {m_homeGroupsRadioButton, m_userGroupsRadioButton, m_includePushButton,
                                m_includeAllPushButton,  m_addPushButton,         m_addAllPushButton,
                                m_removePushButton,      m_removeAllPushButton};
    const char* const properties[] = {"checked", "checked", "enabled", "enabled",
                                      "enabled", "enabled", "enabled", "enabled"};
    // One row per mode, giving what entering it does to the eight targets in order. Example:
    // modeUnselectedUserItemSelected enables Add and Add All and touches nothing else, while
    // modeNoUnselectedUserItemSelected disables only Add, so Add All stays enabled as long as
    // candidates remain.
    const struct
    {
        int mode;
        Switch value[8];
    } table[] = {
        {modeStart, {Off, Off, Off, Off, Off, Off, Off, Off}},
        {modeHomeGroups, {On, Off, Off, On, Off, Off, Keep, Keep}},
        {modeUserGroups, {Off, On, Off, On, Off, Off, Keep, Keep}},
        {modeNoGroupItemSelected, {Keep, Keep, Off, Keep, Keep, Keep, Keep, Keep}},
        {modeGroupItemSelected, {Keep, Keep, On, Keep, Keep, Keep, Keep, Keep}},
        {modeGroupsIncluded, {Keep, Keep, Off, Keep, Keep, Keep, Keep, Keep}},
        {modeAllGroupsIncluded, {Keep, Keep, Off, Off, Keep, Keep, Keep, Keep}},
        {modeNoUnselectedUsers, {Keep, Keep, Keep, Keep, Off, Off, Keep, Keep}},
        {modeUnselectedUsers, {Keep, Keep, Keep, Keep, Keep, On, Keep, Keep}},
        {modeNoUnselectedUserItemSelected, {Keep, Keep, Keep, Keep, Off, Keep, Keep, Keep}},
        {modeUnselectedUserItemSelected, {Keep, Keep, Keep, Keep, On, On, Keep, Keep}},
        {modeNoSelectedUsers, {Keep, Keep, Keep, Keep, Keep, Keep, Off, Off}},
        {modeSelectedUsers, {Keep, Keep, Keep, Keep, Keep, Keep, Keep, On}},
        {modeNoSelectedUserItemSelected, {Keep, Keep, Keep, Keep, Keep, Keep, Off, Keep}},
        {modeSelectedUserItemSelected, {Keep, Keep, Keep, Keep, Keep, Keep, On, On}},
    };
    // Only Mode::Entering properties are registered, and a Keep cell registers nothing for its
    // column.
    for (const auto& row : table) {
        for (int column = 0; column < 8; ++column) {
            if (row.value[column] != Keep)
                m_mode->registerProp(row.mode, Mode::Entering, targets[column], properties[column],
                                     QVariant(row.value[column] == On));
        }
    }

    // setMode reaches the Mode object only through this connection, so it must be made before the
    // first emit.
    connect(this, &SelectUsersWidget::setMode, m_mode, &Mode::setMode);
    emit setMode(modeStart);
}

void SelectUsersWidget::initializeWindow()
{
    m_homeGroupsRadioButton->setIcon(QIcon(QStringLiteral(":icons/32x32/houses.png")));
    m_userGroupsRadioButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users_star.png")));
    for (QWidget* widget : {static_cast<QWidget*>(m_homeGroupsRadioButton),
                            static_cast<QWidget*>(m_userGroupsRadioButton),
                            static_cast<QWidget*>(m_unselectedUsersLabel),
                            static_cast<QWidget*>(m_selectedUsersLabel)})
        FixHeight(widget);
    m_includePushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users_right.png")));
    m_includeAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users4_right.png")));
    m_addPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users_add.png")));
    m_addAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users4_add.png")));
    m_removePushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users_delete.png")));
    m_removeAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/users4_delete.png")));

    for (QListWidget* list : {m_userGroupsListWidget, m_unselectedUsersListWidget, m_selectedUsersListWidget}) {
        // MultiSelection lets a click toggle one entry without clearing the others, so several
        // groups or users can move at once.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        // Sorted lists keep entries in name order, so row numbers shift as entries are added or
        // removed.
        list->setSortingEnabled(true);
    }

    // clicked passes the new checked state; clicking a button that is already checked passes true
    // again, so it lists anew.
    connect(m_homeGroupsRadioButton, &QRadioButton::clicked, this, &SelectUsersWidget::selectHomeGroups);
    connect(m_userGroupsRadioButton, &QRadioButton::clicked, this, &SelectUsersWidget::selectUserGroups);
    // The listing bar's refresh repeats whichever listing the radio buttons show; the members
    // bar's refresh retries the groups whose members could not be read.
    connect(m_listingBar, &OutOfDateBar::refreshRequested, this, &SelectUsersWidget::relist);
    connect(m_membersBar, &OutOfDateBar::refreshRequested, this, &SelectUsersWidget::includeUnread);
    connect(m_userGroupsListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectUsersWidget::userGroupsListWidgetItemSelectionChanged);
    connect(m_unselectedUsersListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectUsersWidget::unselectedUsersListWidgetItemSelectionChanged);
    connect(m_selectedUsersListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectUsersWidget::selectedUsersListWidgetItemSelectionChanged);
    connect(m_includePushButton, &QPushButton::clicked, this, &SelectUsersWidget::include);
    connect(m_includeAllPushButton, &QPushButton::clicked, this, &SelectUsersWidget::includeAll);
    connect(m_addPushButton, &QPushButton::clicked, this, &SelectUsersWidget::add);
    connect(m_addAllPushButton, &QPushButton::clicked, this, &SelectUsersWidget::addAll);
    connect(m_removePushButton, &QPushButton::clicked, this, &SelectUsersWidget::remove);
    connect(m_removeAllPushButton, &QPushButton::clicked, this, &SelectUsersWidget::removeAll);
}

void SelectUsersWidget::initializeLayout()
{
    QHBoxLayout* radioLayout = new QHBoxLayout;
    radioLayout->addWidget(m_homeGroupsRadioButton);
    radioLayout->addWidget(m_userGroupsRadioButton);
    radioLayout->addStretch();

    QHBoxLayout* includeLayout = new QHBoxLayout;
    includeLayout->addWidget(m_includePushButton);
    includeLayout->addWidget(m_includeAllPushButton);

    QVBoxLayout* groupsLayout = new QVBoxLayout;
    groupsLayout->addLayout(radioLayout);
    groupsLayout->addWidget(m_userGroupsListWidget);
    groupsLayout->addLayout(includeLayout);

    QHBoxLayout* addLayout = new QHBoxLayout;
    addLayout->addWidget(m_addPushButton);
    addLayout->addWidget(m_addAllPushButton);

    QVBoxLayout* unselectedLayout = new QVBoxLayout;
    unselectedLayout->addWidget(m_unselectedUsersLabel);
    unselectedLayout->addWidget(m_unselectedUsersListWidget);
    unselectedLayout->addLayout(addLayout);

    QHBoxLayout* removeLayout = new QHBoxLayout;
    removeLayout->addWidget(m_removePushButton);
    removeLayout->addWidget(m_removeAllPushButton);

    QVBoxLayout* selectedLayout = new QVBoxLayout;
    selectedLayout->addWidget(m_selectedUsersLabel);
    selectedLayout->addWidget(m_selectedUsersListWidget);
    selectedLayout->addLayout(removeLayout);

    QHBoxLayout* columns = new QHBoxLayout;
    columns->addLayout(groupsLayout);
    columns->addLayout(unselectedLayout);
    columns->addLayout(selectedLayout);
    // m_layout holds the three columns first, then the listing bar, then the members bar.
    m_layout->addLayout(columns);
    m_layout->addWidget(m_listingBar);
    // Last of the controls, so that hosts find the others where they were.
    m_membersBar->setObjectName(QStringLiteral("membersNotReadBar"));
    m_layout->addWidget(m_membersBar);
}

QLayout* SelectUsersWidget::getLayout()
{
    // The layout has no parent until a host adds it; once it is installed, the host's widget owns
    // the controls and the destructor leaves them alone.
    return m_layout;
}

void SelectUsersWidget::addUser(const kvis::data::User& user)
{
    // A user already chosen (same id) is ignored, so pre-selecting a user twice keeps one entry
    // and enters no mode.
    if (isUserAdded(user))
        return;
    AppendUserItem(m_selectedUsersListWidget, user);
    // Enables Remove All; Remove stays as the selection modes left it.
    emit setMode(modeSelectedUsers);
}

void SelectUsersWidget::addExcludedUser(int userId)
{
    // Sent only with later member requests (includeGroup, includeUserGroup); users already listed
    // stay where they are.
    m_excludedUserIds.insert(userId);
}

void SelectUsersWidget::addExcludedUserGroup(int userGroupId)
{
    // Sent as exclude ids with the next My Groups listing.
    m_excludedUserGroupIds.insert(userGroupId);
}

void SelectUsersWidget::addExcludedHomeGroup(int groupId)
{
    m_excludedHomeGroupIds.insert(groupId);
}

kvis::data::Users SelectUsersWidget::selectedUsers() const
{
    kvis::data::Users users;
    // Rows follow the list's sorted order, so the users come back ordered by displayed name.
    for (int row = 0; row < m_selectedUsersListWidget->count(); ++row)
        *users.add_user() = UserOf(m_selectedUsersListWidget->item(row));
    return users;
}

QList<QListWidgetItem*> SelectUsersWidget::selectedItems() const
{
    QList<QListWidgetItem*> items;
    // Every entry of the chosen list, highlighted or not; the list keeps owning the items.
    for (int row = 0; row < m_selectedUsersListWidget->count(); ++row)
        items << m_selectedUsersListWidget->item(row);
    return items;
}

void SelectUsersWidget::clear()
{
    // The chosen list is left alone. Deleting the group rows also leaves the pointers in
    // m_membersNotRead dangling, which is why that set is emptied with them.
    m_userGroupsListWidget->clear();
    m_unselectedUsersListWidget->clear();
    // With nothing listed, the next showListing has no rows to keep for later.
    m_listed = Listing::None;
    // The groups it spoke of are gone with the list.
    m_membersNotRead.clear();
    m_membersBar->markRead();
}

bool SelectUsersWidget::showListing(Listing listing, bool read)
{
    // Returns true only when the caller should fill the group list from a fresh reply; false means
    // the rows shown, if any, are ones kept from before.
    if (read) {
        m_listingBar->markRead();
    } else {
        // A refused or lost listing is no empty one: the rows of the same
        // listing stay, those of the other kind go, and the pane says so.
        m_listingBar->markOutOfDate();
        // A failed relisting of the listing already shown leaves its rows exactly as they are.
        if (m_listed == listing)
            return false;
    }
    // The rows of the listing being left replace whatever m_shownBefore held for it, so a later
    // failure of that listing can show them again. Example: My Groups is shown and a Home Groups
    // read fails with nothing kept for it; the My Groups rows move to m_shownBefore, both lists
    // empty, and m_listed becomes None.
    if (m_listed != Listing::None) {
        QList<QListWidgetItem*>& kept = m_shownBefore[m_listed];
        qDeleteAll(kept);
        kept.clear();
        // takeItem hands ownership to the caller; taking row 0 again and again keeps the rows in
        // their sorted order.
        while (m_userGroupsListWidget->count() > 0)
            kept << m_userGroupsListWidget->takeItem(0);
    }
    // clear also empties the candidate users, resets m_listed and clears the members bar.
    clear();
    const auto before = m_shownBefore.find(listing);
    if (read) {
        // A fresh read makes the rows kept for this listing obsolete.
        if (before != m_shownBefore.end()) {
            qDeleteAll(before->second);
            m_shownBefore.erase(before);
        }
        m_listed = listing;
        return true;
    }
    // Failed with nothing kept for this listing: the group list stays empty and nothing counts as
    // listed.
    if (before == m_shownBefore.end()) {
        m_listed = Listing::None;
        return false;
    }
    // The rows this listing showed last time, under the bar.
    for (QListWidgetItem* item : std::as_const(before->second))
        m_userGroupsListWidget->addItem(item);
    m_shownBefore.erase(before);
    m_listed = listing;
    // Emitted here because selectHomeGroups returns at once on false; the radio buttons then match
    // the restored rows.
    emit setMode(listing == Listing::HomeGroups ? modeHomeGroups : modeUserGroups);
    return false;
}

void SelectUsersWidget::relist()
{
    // Chosen by the radio buttons, not by m_listed, so after a failure that left nothing shown it
    // repeats the listing the user asked for; with neither button checked, as at the start, it
    // lists the home groups.
    if (m_userGroupsRadioButton->isChecked())
        selectUserGroups(true);
    else
        selectHomeGroups(true);
}

void SelectUsersWidget::selectHomeGroups(bool checked)
{
    if (!checked)
        return;

    kvis::data::SelectGroupKeyRequest request;
    // Asks for the group keys of the logged-on user; each key carries the group that is shown.
    request.set_group_key_user_id(OwnUserId());
    data::ArenaReply<kvis::data::SelectGroupKeyReply> reply;
    // Any outcome other than Read counts as a failed listing.
    const bool read = reads::ReadOffBus(common::op::SELECT_GROUP_KEY, common::tag::DEFAULT, request, reply)
                      == reads::Outcome::Read;
    // On false the mode stays as showListing left it: restored rows have already entered
    // modeHomeGroups, and otherwise no mode is entered.
    if (!showListing(Listing::HomeGroups, read))
        return;
    for (const kvis::data::GroupKey& key : reply->group_key()) {
        const kvis::data::Group& group = key.group_key_group();
        QListWidgetItem* item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/users.png")),
                                                    QString::fromStdString(group.group_name()), nullptr, GroupItem);
        item->setData(GroupDataRole, QVariant::fromValue(group));
        m_userGroupsListWidget->addItem(item);
    }
    // Checks Home Groups, enables Include All and disables Include, Add and Add All, matching the
    // emptied candidate list.
    emit setMode(modeHomeGroups);
}

void SelectUsersWidget::selectUserGroups(bool checked)
{
    if (!checked)
        return;

    kvis::data::SelectUserGroupRequest request;
    request.set_user_group_user_id(OwnUserId());
    // Groups excluded by the host are left out by the server, not filtered here.
    for (const int userGroupId : m_excludedUserGroupIds)
        request.add_exclude_group_id(userGroupId);
    data::ArenaReply<kvis::data::SelectUserGroupReply> reply;
    const bool read = reads::ReadOffBus(common::op::SELECT_USER_GROUP, common::tag::DEFAULT, request, reply)
                      == reads::Outcome::Read;
    if (showListing(Listing::UserGroups, read)) {
        for (const kvis::data::UserGroup& userGroup : reply->user_group()) {
            QListWidgetItem* item =
                new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/users_star.png")),
                                    QString::fromStdString(userGroup.user_group_name()), nullptr, UserGroupItem);
            item->setData(UserGroupDataRole, QVariant::fromValue(userGroup));
            m_userGroupsListWidget->addItem(item);
        }
    }
    // Emitted even after a failed listing, so My Groups is checked and Include All enabled whether
    // or not rows are shown.
    emit setMode(modeUserGroups);
}

void SelectUsersWidget::userGroupsListWidgetItemSelectionChanged()
{
    emit setMode(m_userGroupsListWidget->selectedItems().isEmpty() ? modeNoGroupItemSelected
                                                                   : modeGroupItemSelected);
}

void SelectUsersWidget::unselectedUsersListWidgetItemSelectionChanged()
{
    emit setMode(m_unselectedUsersListWidget->selectedItems().isEmpty() ? modeNoUnselectedUserItemSelected
                                                                        : modeUnselectedUserItemSelected);
}

void SelectUsersWidget::selectedUsersListWidgetItemSelectionChanged()
{
    emit setMode(m_selectedUsersListWidget->selectedItems().isEmpty() ? modeNoSelectedUserItemSelected
                                                                      : modeSelectedUserItemSelected);
}

void SelectUsersWidget::include()
{
    const QList<QListWidgetItem*> items = m_userGroupsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    // Counted beforehand, so that modeUnselectedUsers is entered only if some member was actually
    // added.
    const int unselectedCount = m_unselectedUsersListWidget->count();
    QList<QListWidgetItem*> included;
    for (QListWidgetItem* item : items) {
        bool listed = false;
        switch (item->type()) {
        case GroupItem:
            // One request per highlighted group; a group that fails does not stop the others.
            listed = includeGroup(item->data(GroupDataRole).value<kvis::data::Group>());
            break;
        case UserGroupItem:
            listed = includeUserGroup(item->data(UserGroupDataRole).value<kvis::data::UserGroup>());
            break;
        default:
            // Nothing to draw from it: it goes as an included group does.
            qCritical("SelectUsersWidget::include: unknown list widget item type!");
            listed = true;
            break;
        }
        if (listed) {
            // m_membersNotRead holds item pointers, so a group drawn now leaves the set before its
            // item is deleted below.
            included.append(item);
            m_membersNotRead.remove(item);
        } else {
            m_membersNotRead.insert(item);
        }
    }
    // An included group leaves the list until the next listing; one whose
    // members could not be read stays, to be picked again, and the bar
    // stays while any such group is left.
    if (m_membersNotRead.isEmpty())
        m_membersBar->markRead();
    else
        m_membersBar->markOutOfDate(tr("MembersNotRead"));
    // Only the groups whose members were read leave the list.
    pickerlists::DeleteItems(m_userGroupsListWidget, included);
    // Example: three groups highlighted and one fails; two rows go, one stays, modeGroupsIncluded
    // is entered and the members bar stays out of date. Once the list is empty,
    // modeAllGroupsIncluded also disables Include All.
    emit setMode(m_userGroupsListWidget->count() > 0 ? modeGroupsIncluded : modeAllGroupsIncluded);
    if (m_unselectedUsersListWidget->count() > unselectedCount)
        emit setMode(modeUnselectedUsers);
}

void SelectUsersWidget::includeUnread()
{
    // The highlight becomes exactly the unread groups, so the retry touches no other group; on
    // success include removes them and clears the bar.
    m_userGroupsListWidget->clearSelection();
    for (QListWidgetItem* item : std::as_const(m_membersNotRead))
        item->setSelected(true);
    include();
}

void SelectUsersWidget::includeAll()
{
    // Every group is highlighted and drawn; groups that fail stay in the list, still highlighted.
    m_userGroupsListWidget->selectAll();
    include();
}

void SelectUsersWidget::add()
{
    const QList<QListWidgetItem*> items = m_unselectedUsersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int selectedCount = m_selectedUsersListWidget->count();
    // What addUser does for each user, with the selected ids looked up once.
    QSet<int> added = UserIdsOf(m_selectedUsersListWidget);
    for (const QListWidgetItem* item : items) {
        const kvis::data::User user = UserOf(item);
        if (added.contains(user.user_id()))
            continue;
        added.insert(user.user_id());
        AppendUserItem(m_selectedUsersListWidget, user);
        emit setMode(modeSelectedUsers);
    }
    // Every highlighted candidate leaves, including those skipped as already chosen.
    pickerlists::DeleteItems(m_unselectedUsersListWidget, items);
    // The highlight goes with the deleted rows, so Add is disabled; with no candidates left, Add
    // All is disabled too.
    emit setMode(m_unselectedUsersListWidget->count() > 0 ? modeNoUnselectedUserItemSelected
                                                          : modeNoUnselectedUsers);
    if (m_selectedUsersListWidget->count() > selectedCount)
        emit setMode(modeSelectedUsers);
}

void SelectUsersWidget::addAll()
{
    m_unselectedUsersListWidget->selectAll();
    add();
}

void SelectUsersWidget::remove()
{
    const QList<QListWidgetItem*> items = m_selectedUsersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int unselectedCount = m_unselectedUsersListWidget->count();
    // Each removed user goes back to the candidates through includeUser, which appends without
    // testing either list or the excluded ids.
    for (const QListWidgetItem* item : items)
        includeUser(UserOf(item));
    pickerlists::DeleteItems(m_selectedUsersListWidget, items);
    // The highlight goes with the deleted rows, so Remove is disabled; with no chosen users left,
    // Remove All is disabled too.
    emit setMode(m_selectedUsersListWidget->count() > 0 ? modeNoSelectedUserItemSelected : modeNoSelectedUsers);
    if (m_unselectedUsersListWidget->count() > unselectedCount)
        emit setMode(modeUnselectedUsers);
}

void SelectUsersWidget::removeAll()
{
    m_selectedUsersListWidget->selectAll();
    remove();
}

void SelectUsersWidget::init()
{
    // Through showListing this empties the group and candidate lists and keeps the chosen users.
    selectHomeGroups(true);
}

bool SelectUsersWidget::includeGroup(const kvis::data::Group& group)
{
    kvis::data::SelectUserRequest request;
    request.set_user_group_id(group.group_id());
    // The logged-on user is always left out of the members, followed by every id the host
    // excluded.
    request.add_exclude_user_id(OwnUserId());
    for (const int userId : m_excludedUserIds)
        request.add_exclude_user_id(userId);
    data::ArenaReply<kvis::data::SelectUserReply> reply;
    // A failed read adds nothing and returns false, so include keeps the group for a retry.
    if (reads::ReadOffBus(common::op::SELECT_USER, common::tag::DEFAULT, request, reply) != reads::Outcome::Read)
        return false;
    includeNewUsers(reply->user());
    return true;
}

bool SelectUsersWidget::includeUserGroup(const kvis::data::UserGroup& userGroup)
{
    kvis::data::SelectUserGroupUserRequest request;
    request.set_user_group_user_user_group_group_id(userGroup.user_group_group_id());
    request.add_exclude_user_id(OwnUserId());
    for (const int userId : m_excludedUserIds)
        request.add_exclude_user_id(userId);
    kvis::data::SelectUserGroupUserReply reply;
    if (reads::ReadOffBus(common::op::SELECT_USER_GROUP_USER, common::tag::DEFAULT, request, reply)
        != reads::Outcome::Read)
        return false;
    // Members arrive wrapped in UserGroupUser records; each User is moved out of its wrapper into
    // a flat field, so includeNewUsers takes the same input as for a home group.
    google::protobuf::RepeatedPtrField<kvis::data::User> users;
    users.Reserve(reply.user_group_user_size());
    for (kvis::data::UserGroupUser& member : *reply.mutable_user_group_user())
        users.Add(std::move(*member.mutable_user()));
    includeNewUsers(users);
    return true;
}

// Each user that is in neither list, and not twice, becomes a candidate: what
// testing isUserIncluded and isUserAdded for each user gives, without walking
// both lists for every one of a long listing.
void SelectUsersWidget::includeNewUsers(const google::protobuf::RepeatedPtrField<kvis::data::User>& users)
{
    // Starts with the ids in both lists; ids added during the loop join the set. Example: reply
    // ids 5, 7, 5 with 7 already chosen; only 5 is appended, and only once.
    QSet<int> listed = UserIdsOf(m_unselectedUsersListWidget);
    listed.unite(UserIdsOf(m_selectedUsersListWidget));
    for (const kvis::data::User& user : users) {
        if (listed.contains(user.user_id()))
            continue;
        listed.insert(user.user_id());
        includeUser(user);
    }
}

void SelectUsersWidget::includeUser(const kvis::data::User& user)
{
    // Appends without any duplicate test; callers that need one test first.
    AppendUserItem(m_unselectedUsersListWidget, user);
}

bool SelectUsersWidget::isUserIncluded(const kvis::data::User& user) const
{
    // Linear scan of the candidate list by id.
    return ContainsUserListWidgetItem(m_unselectedUsersListWidget, user);
}

bool SelectUsersWidget::isUserAdded(const kvis::data::User& user) const
{
    // Linear scan of the chosen list by id.
    return ContainsUserListWidgetItem(m_selectedUsersListWidget, user);
}
