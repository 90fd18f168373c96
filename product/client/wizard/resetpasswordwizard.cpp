/*
 * Builds the password-reset wizard from four pages, each created with the wizard as its parent,
 * and adds them in the order introduction, authenticate, reinitialize, confirmation, which is the
 * order the user steps through them.
 */
#include "resetpasswordwizard.h"

#include <QIcon>

#include "resetpasswordauthenticatewizardpage.h"
#include "resetpasswordconfirmationwizardpage.h"
#include "resetpasswordintroductionwizardpage.h"
#include "resetpasswordreinitializewizardpage.h"

ResetPasswordWizard::ResetPasswordWizard(QWidget* parent)
    : QWizard(parent),
      m_introductionPage(new ResetPasswordIntroductionWizardPage(this)),
      m_authenticatePage(new ResetPasswordAuthenticateWizardPage(this)),
      m_reinitializePage(new ResetPasswordReinitializeWizardPage(this)),
      m_confirmationPage(new ResetPasswordConfirmationWizardPage(this))
{
    setWindowTitle(tr("ResetPasswordWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/password_field.png")));
    setMinimumSize(640, 480);
    setWizardStyle(QWizard::ModernStyle);
    // The last page shows no Cancel button.
    setOptions(QWizard::NoCancelButtonOnLastPage);
    addPage(m_introductionPage);
    addPage(m_authenticatePage);
    addPage(m_reinitializePage);
    addPage(m_confirmationPage);
}

ResetPasswordWizard::~ResetPasswordWizard() = default;
