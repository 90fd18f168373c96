#ifndef QUILLON_CLIENT_VIEW_USERGROUPSIDEPANETREEWIDGET_H
#define QUILLON_CLIENT_VIEW_USERGROUPSIDEPANETREEWIDGET_H

#include <QSet>

#include "abstractsidepanetreewidget.h"
#include "metatypes.h"
#include "usergroup3.pb.h"

class QTreeWidgetItem;
class QWidget;

// The groups the logged-on user owns, one top-level item each. Loaded once
// when built; afterwards it changes only through the window's slots.
class UserGroupSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit UserGroupSidePaneTreeWidget(QWidget* parent);
    ~UserGroupSidePaneTreeWidget() override;

    // The group of the single selected item; false when none is selected.
    bool selectedUserGroup(kvis::data::UserGroup& group) const;
    // Whether the last listing of the groups was read whole from the server.
    bool isListed() const { return m_listed; }
    // Lists the groups again from the server, keeping the selected group
    // selected while it is still there; false when the listing failed (the
    // tree then stays as it was).
    bool relist();
    // The ids of the groups the server holds for the logged-on user, read
    // now, without touching the tree; false when they could not be read.
    static bool readGroupIds(QSet<int>& ids);

signals:
    void editUserGroup(kvis::data::UserGroup userGroup);
    void deleteUserGroup(int userGroupId);
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(kvis::data::UserGroup userGroup);
    void newUser(kvis::data::UserGroup userGroup);

public slots:
    void editUserGroup();
    void updateUserGroup(kvis::data::UserGroup userGroup);
    void deleteUserGroup();
    void newUser();
    void addUserGroupItem(kvis::data::UserGroup userGroup);
    void removeUserGroupItem(int userGroupId);
    void userGroupsTreeWidgetItemSelectionChanged();

private:
    bool m_listed = false;
};

#endif
