#ifndef QUILLON_CLIENT_VIEW_USERGROUPBROWSERVIEW_H
#define QUILLON_CLIENT_VIEW_USERGROUPBROWSERVIEW_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QSet>
#include <QString>

#include "abstractbrowserview.h"
#include "changejudge.h"
#include "changeretry.h"
#include "metatypes.h"
#include "ownrequests.h"
#include "unsettledchange.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "usergroupmainpanelistwidget.h"
#include "usergroupsidepanetreewidget.h"
#include "users3.pb.h"

class FailureNotice;
class OutOfDateBar;
class QAction;
class QListWidgetItem;
class QMenu;
class QWidget;

// The user's own groups and their members. Every change goes to the server on
// the bus and the panes follow the replies, so that every open group browser
// shows the groups as the server has them.
class UserGroupBrowserView
    : public AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>
{
    Q_OBJECT

public:
    explicit UserGroupBrowserView(QWidget* parent);
    ~UserGroupBrowserView() override;

    // The bar above the members that says the groups or the members shown
    // could not be read from the server.
    OutOfDateBar* outOfDateBar() const { return m_outOfDate; }

signals:
    void addUserGroupItem(kvis::data::UserGroup userGroup);
    void removeUserGroupItem(int userGroupId);
    void updateUserGroup(kvis::data::UserGroup userGroup);
    void addUserItem(kvis::data::User user);
    void removeUserItem(int userId);

public slots:
    void enterMode(int mode) override;
    void leaveMode(int mode) override;
    void newUserGroup();
    void newUser(kvis::data::UserGroup userGroup);
    void editUserGroup(kvis::data::UserGroup userGroup);
    void deleteUserGroup(int userGroupId);
    void deleteUser(int userId);
    void userGroupNotInserted();
    void userGroupNotSelected();
    void userGroupSelected(kvis::data::UserGroup userGroup);
    void userNotInserted();
    void userNotSelected();
    void userSelected(QListWidgetItem* item);

protected slots:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

private:
    // Sends a change of this window, marked as its own so that only this
    // window reports it, and returns what became of it; a refusal or an
    // unknown outcome is said in the window's notice, and an unknown one
    // reads the groups and members again.
    // An unknown outcome that the groups and members read again show made
    // (`madeShown`) counts as made and is said so; `reread` tells whether
    // they were read again.
    changes::Outcome sendChange(common::Opcode majorOpcode, const std::string& request,
                                const std::function<bool()>& madeShown, bool* reread = nullptr);
    bool groupListed(int userGroupId) const;
    bool memberListed(int userId) const;
    // Sends the creation (`groupId` 0) or change of a group typed under
    // `name` and says whether it needs no second asking: it was made, or its
    // answer was lost and the groups read again show it. The window holds
    // the change while nobody can tell, past the dialog; a second asking
    // looks it up before it sends again, so that a change made is never made
    // twice, and a name typed anew is sent.
    // A creation names the `description` it sent too.
    bool sendGroupChange(common::Opcode majorOpcode, const std::string& request, const QString& name, int groupId,
                         const std::optional<QString>& description = std::nullopt);
    // Whether the groups listed show the change sent under `name`: for a
    // creation a group of that name and `description` not among `before`
    // (the ids listed before it), for a rename group `groupId` under that
    // name.
    bool groupChangeShown(const QString& name, int groupId, const QSet<int>& before,
                          const std::optional<QString>& description) const;
    // The id of the group selected in the side pane; false when none is.
    bool selectedGroupId(int& userGroupId) const;
    // Lists the groups (and the selected group's members) again from the
    // server; false when the groups could not be read (they stay as shown).
    bool relistGroups();
    // Shows the out-of-date bar while the groups or the members shown are not
    // the server's whole listing, and hides it once both are.
    void reportListings();

    QMenu* m_newMenu;
    QAction* m_newUserGroupAction;
    QAction* m_newUserAction;
    QAction* m_editUserGroupAction;
    QAction* m_deleteUserGroupAction;
    QAction* m_deleteUserAction;
    QAction* m_aboutAction;

    int m_modeStart;
    int m_modeUserGroupNotInserted;
    int m_modeUserGroupNotSelected;
    int m_modeUserGroupSelected;
    int m_modeUserGroupDeleted;
    int m_modeUserNotInserted;
    int m_modeUserNotSelected;
    int m_modeUserSelected;
    int m_modeUserDeleted;

    OwnRequests m_requests{this};
    FailureNotice* m_failureNotice = nullptr;
    // The group changes whose outcome is unknown, one per group.
    std::unique_ptr<ChangeRetry> m_retry;
    OutOfDateBar* m_outOfDate = nullptr;
    // Whether the groups shown are not the server's whole listing.
    bool m_groupsOutOfDate = false;
    // Whether the members of the selected group could not be read.
    bool m_membersOutOfDate = false;
    // The group whose members the main pane shows; 0 when none.
    int m_membersGroupId = 0;
};

namespace usergroupbrowserview {

// The group's members, the logged-on user left out; empty when the exchange
// fails.
kvis::data::Users GetGroupUsers(const kvis::data::UserGroup& group);
// The same into `users`; false (and `users` empty) when they could not be read.
// The reply is read onto the arena of `users`, if it has one, so that its
// records join `users` as they were read.
bool GetGroupUsers(const kvis::data::UserGroup& group, kvis::data::Users& users);

} // namespace usergroupbrowserview

#endif
