#ifndef QUILLON_CLIENT_VIEW_USERGROUPMEMBERITEM_H
#define QUILLON_CLIENT_VIEW_USERGROUPMEMBERITEM_H

#include <QListWidgetItem>
#include <QString>
#include <QVariant>

#include "user3.pb.h"

// A row of the user-group browser's member list. It holds the member's name
// and the index of the member's record in its list, which keeps the records
// of a listing together as they were read: a group of a hundred thousand
// members is listed without a copy of each record. Its record and its icon
// answer as those of any user item (UserDataRole, the decoration).
class UserGroupMemberItem : public QListWidgetItem
{
public:
    UserGroupMemberItem(const QString& name, int index);
    ~UserGroupMemberItem() override;

    // The member's record in its list; null out of a list.
    const kvis::data::User* user() const;
    // Its index there.
    int index() const { return m_index; }

    QVariant data(int role) const override;
    // A record set on the item replaces the one in its list, and the name
    // shown with it.
    void setData(int role, const QVariant& value) override;

private:
    int m_index;
};

#endif
