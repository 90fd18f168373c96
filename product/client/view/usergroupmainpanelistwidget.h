#ifndef QUILLON_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H
#define QUILLON_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H

#include <QMetaObject>
#include <QString>

#include "abstractmainpanelistwidget.h"
#include "metatypes.h"
#include "user3.pb.h"
#include "usergroupmemberrecords.h"

class QIcon;
class QListWidgetItem;
class QWidget;
class UniformRowDelegate;

// The members of the group selected in the side pane. Every data change of
// an item is reported as a selected user, so Remove User is enabled as soon
// as a member is listed.
class UserGroupMainPaneListWidget : public AbstractMainPaneListWidget
{
    Q_OBJECT

public:
    explicit UserGroupMainPaneListWidget(QWidget* parent);
    ~UserGroupMainPaneListWidget() override;

    // Lists the members not listed yet, in their order, in one step: a
    // group's whole listing, without a search of the list per member. Into
    // an empty list the records are taken over as they are, arena and all,
    // not copied: the rows hold their index (UserGroupMemberItem).
    void addUserItems(UserGroupMemberRecords&& records);
    // Empties the list and hands over the records of its members, in their
    // order, without a copy.
    UserGroupMemberRecords takeUserItems();

    // The record a row holds the index of; null when there is none.
    const kvis::data::User* listedUser(int index) const;
    // Replaces it; false when there is none.
    bool replaceListedUser(int index, const kvis::data::User& user);
    // The icon of every member row, drawn once.
    static QIcon userIcon();
    // The name a member's row shows.
    static QString displayName(const kvis::data::User& user);

signals:
    void setMode(int mode);
    void deleteUser(int userId);
    void userNotInserted();
    void userNotSelected();
    void userSelected(QListWidgetItem* item);

public slots:
    void deleteUser();
    void addUserItem(kvis::data::User user);
    void removeUserItem(int userId);
    void userItemChanged(QListWidgetItem* item);

private:
    // Lists one member whose record is the `index`th of m_records.
    QListWidgetItem* listUser(int index);

    UniformRowDelegate* m_rows = nullptr;
    // The records of the members listed (and of those removed since the
    // list was last emptied), in the order they came.
    UserGroupMemberRecords m_records;
    QMetaObject::Connection m_emptied;
};

#endif
