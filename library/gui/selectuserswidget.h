#ifndef QUILLON_GUI_SELECTUSERSWIDGET_H
#define QUILLON_GUI_SELECTUSERSWIDGET_H

#include <map>

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "group3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"
#include "users3.pb.h"

class Mode;
class OutOfDateBar;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// Lets the logged-on user pick other users by way of groups: the home groups
// (the groups he or she holds a group key to) or his or her own user groups,
// the candidate users drawn out of groups, and the chosen users. Every member
// listing leaves the logged-on user out. The widget shows nothing itself: a
// host installs getLayout(), which makes the controls the host's children.
// Listings are direct, synchronous exchanges with the server that no other
// window sees.
class SelectUsersWidget : public QWidget
{
    Q_OBJECT

private:
    Mode* m_mode;

public:
    // Ids of the widget's modes; a host that follows setMode() compares them.
    const int modeStart;
    const int modeHomeGroups;
    const int modeUserGroups;
    const int modeNoGroupItemSelected;
    const int modeGroupItemSelected;
    const int modeGroupsIncluded;
    const int modeAllGroupsIncluded;
    const int modeNoUnselectedUsers;
    const int modeUnselectedUsers;
    const int modeNoUnselectedUserItemSelected;
    const int modeUnselectedUserItemSelected;
    const int modeNoSelectedUsers;
    const int modeSelectedUsers;
    const int modeNoSelectedUserItemSelected;
    const int modeSelectedUserItemSelected;

    explicit SelectUsersWidget(QWidget* parent);
    ~SelectUsersWidget() override;

    QLayout* getLayout();

    // Pre-selects a user (once: the same id is never chosen twice); init()
    // keeps the choice, so it may come before or after.
    void addUser(const kvis::data::User& user);
    // No later member listing returns this user.
    void addExcludedUser(int userId);
    // No later user-group listing returns this user group.
    void addExcludedUserGroup(int userGroupId);
    // Kept, but the home-group listing has no way to leave groups out.
    void addExcludedHomeGroup(int groupId);

    // The chosen users in the list's order, each as the server sent it.
    kvis::data::Users selectedUsers() const;
    QList<QListWidgetItem*> selectedItems() const;

    // Empties the group list and the candidate list.
    void clear();

signals:
    void setMode(int mode);

public slots:
    void selectHomeGroups(bool checked);
    void selectUserGroups(bool checked);
    void userGroupsListWidgetItemSelectionChanged();
    void unselectedUsersListWidgetItemSelectionChanged();
    void selectedUsersListWidgetItemSelectionChanged();
    void include();
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();
    // Lists the home groups; keeps the chosen users.
    void init();
    // Lists the group pane's groups again (the bar's Refresh); empties the
    // candidates and keeps the chosen users.
    void relist();

private:
    // What the group pane holds: the home groups or the user groups.
    enum class Listing { None, HomeGroups, UserGroups };

    void initializeMode();
    void initializeWindow();
    void initializeLayout();
    // The group pane was listed (`read`) or not; a failed listing keeps the
    // rows of the same listing, or shows again those it last showed, and the
    // bar says so.
    bool showListing(Listing listing, bool read);
    // The members bar's Refresh: includes the groups whose members could not
    // be read.
    void includeUnread();

    // Draw the members, less those already listed or chosen, into the
    // candidates; false when the members could not be read.
    bool includeGroup(const kvis::data::Group& group);
    bool includeUserGroup(const kvis::data::UserGroup& userGroup);
    void includeNewUsers(const google::protobuf::RepeatedPtrField<kvis::data::User>& users);
    void includeUser(const kvis::data::User& user);
    bool isUserIncluded(const kvis::data::User& user) const;
    bool isUserAdded(const kvis::data::User& user) const;

    QRadioButton* m_homeGroupsRadioButton;
    QRadioButton* m_userGroupsRadioButton;
    QListWidget* m_userGroupsListWidget;
    QLabel* m_selectedUsersLabel;
    QListWidget* m_selectedUsersListWidget;
    QPushButton* m_includePushButton;
    QPushButton* m_includeAllPushButton;
    QLabel* m_unselectedUsersLabel;
    QListWidget* m_unselectedUsersListWidget;
    QPushButton* m_addPushButton;
    QPushButton* m_addAllPushButton;
    QPushButton* m_removePushButton;
    QPushButton* m_removeAllPushButton;
    // Says in the picker that a group's members could not be read, so the
    // candidates are fewer than the server holds; the group stays listed,
    // and the bar's Refresh includes it again.
    OutOfDateBar* m_membersBar;
    // The groups whose members could not be read (items of the group list).
    QSet<QListWidgetItem*> m_membersNotRead;
    // Says in the group pane that its listing could not be read; the rows
    // last listed stay.
    OutOfDateBar* m_listingBar;
    Listing m_listed = Listing::None;
    // The rows a listing last showed when the other kind replaced it, owned
    // here: a later failed listing of that kind shows them again.
    std::map<Listing, QList<QListWidgetItem*>> m_shownBefore;
    // The picker's columns, with the listing bar under them (last, so that
    // hosts find the other controls where they were).
    QBoxLayout* m_layout;
    QSet<int> m_excludedUserIds;
    QSet<int> m_excludedHomeGroupIds;
    QSet<int> m_excludedUserGroupIds;
    // Tells the destructor whether a host took the layout (and the controls).
    QPointer<QLayout> m_layoutGuard;
};

#endif
