#include "usergroupmainpanelistwidget.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QMetaType>
#include <QSet>
#include <QVariant>

#include "datarole.h"
#include "itemtype.h"
#include "plainmessagebox.h"
#include "sharedicon.h"
#include "uniformrowdelegate.h"
#include "userreader.h"
#include "utils.h"

namespace {

// The id of the member an item holds, read in place, without a copy of the
// record; false for an item without one.
bool UserIdOf(const QListWidgetItem* item, int& userId)
{
    if (item == nullptr)
        return false;
    const QVariant value = item->data(UserDataRole);
    if (value.metaType() != QMetaType::fromType<kvis::data::User>())
        return false;
    userId = static_cast<const kvis::data::User*>(value.constData())->user_id();
    return true;
}

bool UserOf(const QListWidgetItem* item, kvis::data::User& user)
{
    if (item == nullptr)
        return false;
    const QVariant value = item->data(UserDataRole);
    if (!value.canConvert<kvis::data::User>())
        return false;
    user = value.value<kvis::data::User>();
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

QString DisplayName(const kvis::data::User& user)
{
    return utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(),
                                      user.user_last_name());
}

QIcon UserIcon()
{
    return SharedIcon(QStringLiteral(":icons/32x32/user.png"));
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
}

UserGroupMainPaneListWidget::~UserGroupMainPaneListWidget() = default;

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

void UserGroupMainPaneListWidget::addUserItem(kvis::data::User user)
{
    if (FindUser(this, user.user_id()) != nullptr)
        return;
    const QString name = DisplayName(user);
    m_rows->fit(name);
    auto* item = new QListWidgetItem(name, this, UserItem);
    item->setData(UserDataRole, QVariant::fromValue(user));
    item->setIcon(UserIcon());
}

void UserGroupMainPaneListWidget::addUserItems(kvis::data::Users users)
{
    QSet<int> listed;
    listed.reserve(count() + users.user_size());
    for (int row = 0; row < count(); ++row) {
        int userId = 0;
        if (UserIdOf(item(row), userId))
            listed.insert(userId);
    }
    const QIcon icon = UserIcon();
    QListWidgetItem* last = nullptr;
    for (kvis::data::User& user : *users.mutable_user()) {
        if (listed.contains(user.user_id()))
            continue;
        listed.insert(user.user_id());
        // Made whole before it is listed, the record moved in, not copied.
        const QString name = DisplayName(user);
        m_rows->fit(name);
        last = new QListWidgetItem(name, nullptr, UserItem);
        QVariant value(QMetaType::fromType<kvis::data::User>());
        static_cast<kvis::data::User*>(value.data())->Swap(&user);
        last->setData(UserDataRole, value);
        last->setIcon(icon);
        addItem(last);
    }
    // Listed with their data already set, the items report no change of
    // their own: one report stands for them all.
    if (last != nullptr)
        emit userSelected(last);
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    delete FindUser(this, userId);
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem* item)
{
    emit userSelected(item);
}
