/*
 * Answers a member row's record, icon and name from the member list's records by the row's index,
 * so the item holds no record of its own. Reading UserDataRole copies the record into a QVariant.
 * Setting a User there writes it through to the list's record and renews the shown name, and other
 * roles go to QListWidgetItem.
 */
#include "usergroupmemberitem.h"

#include <QIcon>
#include <QMetaType>

#include "datarole.h"
#include "itemtype.h"
#include "metatypes.h"
#include "usergroupmainpanelistwidget.h"

UserGroupMemberItem::UserGroupMemberItem(const QString& name, int index)
    : QListWidgetItem(name, nullptr, UserItem)
    , m_index(index)
{
}

UserGroupMemberItem::~UserGroupMemberItem() = default;

const kvis::data::User* UserGroupMemberItem::user() const
{
    // Out of a list, or in a list of another class, there is no record to read.
    const auto* list = qobject_cast<const UserGroupMainPaneListWidget*>(listWidget());
    return list != nullptr ? list->listedUser(m_index) : nullptr;
}

QVariant UserGroupMemberItem::data(int role) const
{
    if (role == UserDataRole) {
        const kvis::data::User* record = user();
        return record != nullptr ? QVariant::fromValue(*record) : QVariant();
    }
    if (role == Qt::DecorationRole)
        return UserGroupMainPaneListWidget::userIcon();
    return QListWidgetItem::data(role);
}

void UserGroupMemberItem::setData(int role, const QVariant& value)
{
    // A UserDataRole value of another type falls through and is stored on the item, yet data()
    // still answers that role from the list's record.
    if (role == UserDataRole && value.metaType() == QMetaType::fromType<kvis::data::User>()) {
        auto* list = qobject_cast<UserGroupMainPaneListWidget*>(listWidget());
        const auto user = value.value<kvis::data::User>();
        if (list != nullptr && list->replaceListedUser(m_index, user))
            QListWidgetItem::setData(Qt::DisplayRole, UserGroupMainPaneListWidget::displayName(user));
        return;
    }
    QListWidgetItem::setData(role, value);
}
