/*
 * Shows the logged-on user's groups as top-level tree items, each holding its whole UserGroup
 * record under UserGroupDataRole, which GroupOf reads back. The constructor and relist read the
 * groups off the bus with a SelectUserGroupRequest. The slots add, rename or delete single items
 * by group id. A selection change becomes one of three signals: no groups, no selection, or the
 * selected group.
 */
#include "usergroupsidepanetreewidget.h"

#include <string>

#include <QIcon>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QVariant>

#include "buscodes.h"
#include "datarole.h"
#include "itemtype.h"
#include "loggedonuser.h"
#include "plainmessagebox.h"
#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "readjudge.h"
#include "sharedicon.h"
#include "waitcursor.h"

namespace {


// The text and icon are set from the group only here, so updateUserGroup has to set the text and
// the data again.
QTreeWidgetItem* NewUserGroupItem(const kvis::data::UserGroup& group)
{
    auto* item = new QTreeWidgetItem(UserGroupItem);
    item->setText(0, QString::fromStdString(group.user_group_name()));
    item->setIcon(0, SharedIcon(QStringLiteral(":icons/32x32/users_star.png")));
    item->setData(0, UserGroupDataRole, QVariant::fromValue(group));
    return item;
}

// False for a null item, an item of another type, or data that can't convert; `group` is left as
// it was then.
bool GroupOf(const QTreeWidgetItem* item, kvis::data::UserGroup& group)
{
    if (item == nullptr || item->type() != UserGroupItem)
        return false;
    const QVariant value = item->data(0, UserGroupDataRole);
    if (!value.canConvert<kvis::data::UserGroup>())
        return false;
    group = value.value<kvis::data::UserGroup>();
    return true;
}

// The logged-on user's groups; false when they could not be read (`reply`
// is empty then).
bool ReadUserGroups(kvis::data::SelectUserGroupReply& reply)
{
    kvis::data::SelectUserGroupRequest request;
    request.set_user_group_user_id(loggedonuser::UserId());
    std::string payload;
    // A request that fails to serialize is never sent, and the cleared reply iterates as empty.
    if (!request.SerializeToString(&payload)) {
        reply.Clear();
        return false;
    }
    return reads::ReadOffBus(common::op::SELECT_USER_GROUP, common::tag::DEFAULT, payload, reply)
           == reads::Outcome::Read;
}

} // namespace

UserGroupSidePaneTreeWidget::UserGroupSidePaneTreeWidget(QWidget* parent)
    : AbstractSidePaneTreeWidget(parent)
{
    setObjectName(QStringLiteral("userGroupSidePane"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    // Every group is one line with its icon.
    setUniformRowHeights(true);
    kvis::data::SelectUserGroupReply reply;
    // A failed read still builds the widget, and m_listed keeps the failure for isListed.
    m_listed = ReadUserGroups(reply);
    for (const auto& group : reply.user_group())
        addTopLevelItem(NewUserGroupItem(group));
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged);
}

UserGroupSidePaneTreeWidget::~UserGroupSidePaneTreeWidget() = default;

bool UserGroupSidePaneTreeWidget::selectedUserGroup(kvis::data::UserGroup& group) const
{
    return GroupOf(getSelectedTreeWidgetItem(), group);
}

void UserGroupSidePaneTreeWidget::editUserGroup()
{
    kvis::data::UserGroup group;
    if (selectedUserGroup(group))
        emit editUserGroup(group);
}

void UserGroupSidePaneTreeWidget::updateUserGroup(kvis::data::UserGroup userGroup)
{
    // Walks every item, children included, and stops at the first matching group id; with no match
    // the tree is unchanged.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        kvis::data::UserGroup group;
        if (!GroupOf(*it, group) || group.user_group_group_id() != userGroup.user_group_group_id())
            continue;
        (*it)->setText(0, QString::fromStdString(userGroup.user_group_name()));
        (*it)->setData(0, UserGroupDataRole, QVariant::fromValue(userGroup));
        return;
    }
}

void UserGroupSidePaneTreeWidget::deleteUserGroup()
{
    kvis::data::UserGroup group;
    if (!selectedUserGroup(group))
        return;
    QMessageBox question(this);
    question.setWindowTitle(tr("DeleteUserGroupWindowTitle"));
    plainmessagebox::SetTexts(question, plainmessagebox::FromCatalogue(tr("DeleteUserGroupConfirmation")),
                              QString::fromStdString(group.user_group_name()));
    question.setIcon(QMessageBox::Question);
    question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() == QMessageBox::Ok)
        emit deleteUserGroup(group.user_group_group_id());
}

void UserGroupSidePaneTreeWidget::newUser()
{
    QTreeWidgetItem* item = getSelectedTreeWidgetItem();
    // With nothing selected the user gets a warning instead; a selected item that holds no group
    // emits nothing.
    if (item == nullptr) {
        QMessageBox::warning(this, tr("NoUserGroupWarning"), tr("CreateUserGroupRequest"),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    kvis::data::UserGroup group;
    if (GroupOf(item, group))
        emit newUser(group);
}

void UserGroupSidePaneTreeWidget::addUserGroupItem(kvis::data::UserGroup userGroup)
{
    addTopLevelItem(NewUserGroupItem(userGroup));
}

void UserGroupSidePaneTreeWidget::removeUserGroupItem(int userGroupId)
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        // Unlike updateUserGroup, this matches any item type whose data converts. It returns right
        // after the delete, so the iterator never steps from the freed item.
        const QVariant value = (*it)->data(0, UserGroupDataRole);
        if (value.canConvert<kvis::data::UserGroup>()
            && value.value<kvis::data::UserGroup>().user_group_group_id() == userGroupId) {
            delete *it;
            return;
        }
    }
}

void UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged()
{
    // Checked first: with an empty tree no selection can exist, so this reports no groups rather
    // than none selected.
    if (topLevelItemCount() == 0) {
        emit userGroupNotInserted();
        return;
    }
    QTreeWidgetItem* item = getSelectedTreeWidgetItem();
    if (item == nullptr) {
        emit userGroupNotSelected();
        return;
    }
    kvis::data::UserGroup group;
    if (GroupOf(item, group))
        emit userGroupSelected(group);
}

bool UserGroupSidePaneTreeWidget::readGroupIds(QSet<int>& ids)
{
    // Emptied first, so a failed read leaves `ids` empty rather than stale.
    ids.clear();
    kvis::data::SelectUserGroupReply reply;
    if (!ReadUserGroups(reply))
        return false;
    for (const auto& group : reply.user_group())
        ids.insert(group.user_group_group_id());
    return true;
}

bool UserGroupSidePaneTreeWidget::relist()
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectUserGroupReply reply;
    m_listed = ReadUserGroups(reply);
    // On failure the old items stay, though isListed now reports false.
    if (!m_listed)
        return false;
    kvis::data::UserGroup selected;
    // The selection is kept by group id, since clear() deletes the items that hold it.
    const bool hadSelection = selectedUserGroup(selected);
    {
        // With signals blocked, clearing and refilling call no slot per change; the single call
        // after this block reports the end state.
        const QSignalBlocker quiet(this);
        clear();
        for (const auto& group : reply.user_group()) {
            QTreeWidgetItem* item = NewUserGroupItem(group);
            addTopLevelItem(item);
            if (hadSelection && group.user_group_group_id() == selected.user_group_group_id())
                item->setSelected(true);
        }
    }
    // One report of the selection as it is now: the members are listed again.
    userGroupsTreeWidgetItemSelectionChanged();
    return true;
}
