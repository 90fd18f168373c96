#include "usergroupmainpanelistwidget.h"

#include <QIcon>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QVariant>

#include "datarole.h"
#include "itemtype.h"
#include "userreader.h"
#include "utils.h"

namespace {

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
        kvis::data::User user;
        if (UserOf(list->item(row), user) && user.user_id() == userId)
            return list->item(row);
    }
    return nullptr;
}

} // namespace

UserGroupMainPaneListWidget::UserGroupMainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent)
{
    setObjectName(QStringLiteral("userGroupMainPane"));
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
    question.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/user_delete.png")));
    // The name is the user's own text, never markup.
    question.setTextFormat(Qt::PlainText);
    question.setText(tr("DeleteGroupUserConfirmation")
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
    auto* item = new QListWidgetItem(utils::GetAlphabeticalName(user.user_first_name(),
                                                                user.user_middle_name(),
                                                                user.user_last_name()),
                                     this, UserItem);
    item->setData(UserDataRole, QVariant::fromValue(user));
    item->setIcon(QIcon(QStringLiteral(":icons/32x32/user.png")));
}

void UserGroupMainPaneListWidget::removeUserItem(int userId)
{
    delete FindUser(this, userId);
}

void UserGroupMainPaneListWidget::userItemChanged(QListWidgetItem* item)
{
    emit userSelected(item);
}
