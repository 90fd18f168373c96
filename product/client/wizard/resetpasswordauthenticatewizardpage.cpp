/*
 * The wizard page where the user types the user name and current password again before a reset.
 * The edits are registered as the userName and currentPassword fields. validatePage keeps the
 * wizard on this page until both are filled and each matches the logged-on user through
 * passwordcheck; on each failure a warning names the first test that failed.
 */
#include "resetpasswordauthenticatewizardpage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QWizard>

#include "passwordcheck.h"

ResetPasswordAuthenticateWizardPage::ResetPasswordAuthenticateWizardPage(QWidget* parent)
    : QWizardPage(parent), m_userNameLineEdit(new QLineEdit(this)), m_currentPasswordLineEdit(new QLineEdit(this))
{
    setTitle(tr("ResetPasswordAuthenticateWizardPageTitle"));
    setSubTitle(tr("ResetPasswordAuthenticateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/password_field.png")));

    m_userNameLineEdit->setObjectName(QStringLiteral("userNameLineEdit"));
    m_currentPasswordLineEdit->setObjectName(QStringLiteral("currentPasswordLineEdit"));
    m_currentPasswordLineEdit->setEchoMode(QLineEdit::Password);
    registerField(QStringLiteral("userName"), m_userNameLineEdit);
    registerField(QStringLiteral("currentPassword"), m_currentPasswordLineEdit);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("UserName"), m_userNameLineEdit);
    layout->addRow(tr("CurrentPassword"), m_currentPasswordLineEdit);
}

ResetPasswordAuthenticateWizardPage::~ResetPasswordAuthenticateWizardPage() = default;

void ResetPasswordAuthenticateWizardPage::initializePage()
{
    m_userNameLineEdit->clear();
    m_currentPasswordLineEdit->clear();
}

bool ResetPasswordAuthenticateWizardPage::validatePage()
{
    // The empty checks come first, so a blank edit gets its own warning rather than an
    // invalid-name or invalid-password one.
    if (m_userNameLineEdit->text().isEmpty()) {
        warn(tr("UserNameEmptyWarning"));
        return false;
    }
    if (m_currentPasswordLineEdit->text().isEmpty()) {
        warn(tr("CurrentPasswordEmptyWarning"));
        return false;
    }
    // The name is tested before the password, so a wrong name is reported even when the password
    // would match.
    if (!passwordcheck::IsLoggedOnUserName(m_userNameLineEdit->text())) {
        warn(tr("InvalidUserNameWarning"));
        return false;
    }
    if (!passwordcheck::IsLoggedOnUserPassword(m_currentPasswordLineEdit->text())) {
        warn(tr("InvalidPasswordWarning"));
        return false;
    }
    return true;
}

void ResetPasswordAuthenticateWizardPage::warn(const QString& text)
{
    // The box is modal: validatePage returns only after the user closes it.
    QMessageBox::warning(this, tr("ResetPasswordAuthenticateWizardPageTitle"), text, QMessageBox::Ok);
}
