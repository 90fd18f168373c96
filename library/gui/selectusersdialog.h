#ifndef QUILLON_GUI_SELECTUSERSDIALOG_H
#define QUILLON_GUI_SELECTUSERSDIALOG_H

#include <QDialog>

#include "user3.pb.h"
#include "users3.pb.h"

class QDialogButtonBox;
class QWidget;
class SelectUsersWidget;

// The user picker as a modal dialog with Ok, Cancel and Reset. Ok is always
// enabled: confirming an empty choice yields no users. Reset lists the home
// groups again and keeps the choice.
//
// Use: construct, pre-select with addUser and leave users or user groups out
// with addExcludedUser and addExcludedUserGroup, init(), exec(); on Accepted
// read selectedUsers().
class SelectUsersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectUsersDialog(QWidget* parent);
    ~SelectUsersDialog() override;

    void addUser(const kvis::data::User& user);
    void addExcludedUser(int userId);
    void addExcludedHomeGroup(int groupId);
    void addExcludedUserGroup(int userGroupId);
    kvis::data::Users selectedUsers() const;

public slots:
    void init();

private:
    SelectUsersWidget* m_selectUsersWidget;
    QDialogButtonBox* m_buttonBox;
};

#endif
