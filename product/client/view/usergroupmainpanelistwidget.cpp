#include "usergroupmainpanelistwidget.h"

#include <utility>

#include <QAbstractItemModel>
#include <QIcon>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QSet>

#include "datarole.h"
#include "itemtype.h"
#include "plainmessagebox.h"
#include "sharedicon.h"
#include "uniformrowdelegate.h"
#include "usergroupmemberitem.h"
#include "userreader.h"
#include "utils.h"

namespace {

// The id of the member an item holds, read in place, without a copy of the
// record; false for an item without one.
bool UserIdOf(const QListWidgetItem* item, int& userId)
{
    const auto* member = dynamic_cast<const UserGroupMemberItem*>(item);
    const kvis::data::User* user = member != nullptr ? member->user() : nullptr;
    if (user == nullptr)
        return false;
    userId = user->user_id();
    return true;
}

bool UserOf(const QListWidgetItem* item, kvis::data::User& user)
{
    const auto* member = dynamic_cast<const UserGroupMemberItem*>(item);
    const kvis::data::User* listed = member != nullptr ? member->user() : nullptr;
    if (listed == nullptr)
        return false;
    user = *listed;
    return true;
}

QListWidgetItem* FindUser(const QListWidget* list, int userId)
{
    for (int row = 0; row < list->count(); ++row) {
        int listed = 0;
        if (UserIdOf(list->item(row), listed) && listed == userId)
            return list->item(row);
    }
    return nullptr;
}

} // namespace

UserGroupMainPaneListWidget::UserGroupMainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent)
{
    setObjectName(QStringLiteral("userGroupMainPane"));
    // One row height, and room for the widest name: a group of a hundred
    // thousand members is not a text layout per member.
    m_rows = new UniformRowDelegate(this);
    connect(this, &QListWidget::itemChanged, this, &UserGroupMainPaneListWidget::userItemChanged);
    // An emptied list has no row left that holds an index. Its records are
    // freed, not merely cleared for reuse: the next listing is read while
    // they would still hold their memory.
    m_emptied = connect(model(), &QAbstractItemModel::modelReset, this, [this] { m_records = UserGroupMemberRecords(); });
}

UserGroupMainPaneListWidget::~UserGroupMainPaneListWidget()
{
    // The list empties its model once the records are gone.
    disconnect(m_emptied);
}

void UserGroupMainPaneListWidget::deleteUser()
{
    kvis::data::User user;
    if (!UserOf(getSelectedListWidgetItem(), user))
        return;
    QMessageBox question(this);
    question.setWindowTitle(tr("DeleteGroupUserWindowTitle"));
    question.setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/user_delete.png")));
    plainmessagebox::SetTexts(question, plainmessagebox::FromCatalogue(tr("DeleteGroupUserConfirmation"))
                                            .arg(QString::fromStdString(UserReader(user).displayName())));
    question.setIcon(QMessageBox::Question);
    question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() == QMessageBox::Ok)
        emit deleteUser(user.user_id());
}

QString UserGroupMainPaneListWidget::displayName(const kvis::data::User& user)
{
    return utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(),
                                      user.user_last_name());
}

QIcon UserGroupMainPaneListWidget::userIcon()
{
    return SharedIcon(QStringLiteral(":icons/32x32/user.png"));
}

const kvis::data::User* UserGroupMainPaneListWidget::listedUser(int index) const
{
    const kvis::data::Users& users = m_records.users();
    return index >= 0 && index < users.user_size() ? &users.user(index) : nullptr;
}

bool UserGroupMainPaneListWidget::replaceListedUser(int index, const kvis::data::User& user)
{
    kvis::data::Users& users = m_records.users();
    if (index < 0 || index >= users.user_size())
        return false;
    *users.mutable_user(index) = user;
    return true;
}

QListWidgetItem* UserGroupMainPaneListWidget::listUser(int index)
{
    // Made whole before it is listed: a listed item reports each change.
    const QString name = displayName(m_records.users().user(index));
    m_rows->fit(name);
    auto* item = new UserGroupMemberItem(name, index);
    addItem(item);
    return item;
}

void UserGroupMainPaneListWidget::addUserItem(kvis::data::User user)
{
    if (FindUser(this, user.user_id()) != nullptr)
        return;
    kvis::data::Users& users = m_records.users();
    *users.add_user() = std::move(user);
    emit userSelected(listUser(users.user_size() - 1));
}

void UserGroupMainPaneListWidget::addUserItems(UserGroupMemberRecords&& records)
{
    const kvis::data::Users& users = records.users();
    QSet<int> listed;
    listed.reserve(count() + users.user_size());
    for (int row = 0; row < count(); ++row) {
        int userId = 0;
        if (UserIdOf(item(row), userId))
            listed.insert(userId);
    }
    // The records join those of the rows already listed; into an empty list
    // the whole listing moves at once.
    const int first = m_records.users().user_size();
    if (first == 0) {
        std::swap(m_records, records);
    } else {
        kvis::data::Users& kept = m_records.users();
        kept.mutable_user()->Reserve(first + users.user_size());
        for (const kvis::data::User& user : users.user())
            *kept.add_user() = user;
    }
    const kvis::data::Users& listedUsers = m_records.users();
    QListWidgetItem* last = nullptr;
    for (int index = first; index < listedUsers.user_size(); ++index) {
        const int userId = listedUsers.user(index).user_id();
        if (listed.contains(userId))
            continue;
        listed.insert(userId);
        last = listUser(index);
    }
    // Listed with their data already set, the items report no change of
    // their own: one report stands for them all.
    if (last != nullptr)
        emit userSelected(last);
}

UserGroupMemberRecords UserGroupMainPaneListWidget::takeUserItems()
{
    // The rows hold rising indexes: the records of the rows listed move to
    // the front in their order, by pointer, and the rest are dropped.
    kvis::data::Users& users = m_records.users();
    int kept = 0;
    for (int row = 0; row < count(); ++row) {
        const auto* member = dynamic_cast<const UserGroupMemberItem*>(item(row));
        if (member != nullptr && member->user() != nullptr)
            users.mutable_user()->SwapElements(kept++, member->index());
    }
    UserGroupMemberRecords taken;
    std::swap(taken, m_records);
    clear();
    kvis::data::Users& takenUsers = taken.users();
    takenUsers.mutable_user()->DeleteSubrange(kept, takenUsers.user_size() - kept);
    return taken;
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    delete FindUser(this, userId);
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem* item)
{
    emit userSelected(item);
}
