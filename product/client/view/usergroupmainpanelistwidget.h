#ifndef QUILLON_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H
#define QUILLON_CLIENT_VIEW_USERGROUPMAINPANELISTWIDGET_H

#include "abstractmainpanelistwidget.h"
#include "metatypes.h"
#include "user3.pb.h"
#include "users3.pb.h"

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
    // group's whole listing, without a search of the list per member.
    void addUserItems(kvis::data::Users users);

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
    UniformRowDelegate* m_rows = nullptr;
};

#endif
