/*
 * Wraps the user picker in a modal dialog. The picker's layout sits above a separator and an Ok,
 * Cancel and Reset button box. Ok and Cancel close the dialog through accept and reject, and Reset
 * calls the picker's init. Every other public method passes straight through to the picker, so the
 * choice made in the dialog is read back with selectedUsers after exec returns.
 */
#include "selectusersdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "selectuserswidget.h"

namespace {

// Lower bounds on the dialog's size, in pixels, giving the picker's three columns room.
const int MINIMUM_WIDTH = 800;
const int MINIMUM_HEIGHT = 600;
// Minimum height of the line between the picker and the buttons.
const int SEPARATOR_MINIMUM_HEIGHT = 10;

} // namespace

SelectUsersDialog::SelectUsersDialog(QWidget* parent)
    : QDialog(parent),
      m_selectUsersWidget(new SelectUsersWidget(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset,
                                       this))
{
    setWindowTitle(tr("SelectUsersDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/users.png")));
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);

    QFrame* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    separator->setMinimumHeight(SEPARATOR_MINIMUM_HEIGHT);

    QVBoxLayout* layout = new QVBoxLayout(this);
    // Adding the picker's layout here makes its controls children of the dialog; the picker widget
    // itself stays hidden.
    layout->addLayout(m_selectUsersWidget->getLayout());
    layout->addWidget(separator);
    layout->addWidget(m_buttonBox);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset lists the home groups again, which empties the group and candidate lists but keeps the
    // chosen users.
    connect(m_buttonBox->button(QDialogButtonBox::Reset), &QPushButton::clicked, m_selectUsersWidget,
            &SelectUsersWidget::init);
}

SelectUsersDialog::~SelectUsersDialog() = default;

void SelectUsersDialog::addUser(const kvis::data::User& user)
{
    m_selectUsersWidget->addUser(user);
}

void SelectUsersDialog::addExcludedUser(int userId)
{
    m_selectUsersWidget->addExcludedUser(userId);
}

void SelectUsersDialog::addExcludedHomeGroup(int groupId)
{
    m_selectUsersWidget->addExcludedHomeGroup(groupId);
}

void SelectUsersDialog::addExcludedUserGroup(int userGroupId)
{
    m_selectUsersWidget->addExcludedUserGroup(userGroupId);
}

kvis::data::Users SelectUsersDialog::selectedUsers() const
{
    return m_selectUsersWidget->selectedUsers();
}

void SelectUsersDialog::init()
{
    m_selectUsersWidget->init();
}
