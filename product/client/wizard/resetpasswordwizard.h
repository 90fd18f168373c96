#ifndef QUILLON_CLIENT_WIZARD_RESETPASSWORDWIZARD_H
#define QUILLON_CLIENT_WIZARD_RESETPASSWORDWIZARD_H

#include <QWizard>

class ResetPasswordAuthenticateWizardPage;
class ResetPasswordConfirmationWizardPage;
class ResetPasswordIntroductionWizardPage;
class ResetPasswordReinitializeWizardPage;

// Changes the logged-on user's password: the user proves who he or she is,
// chooses a new password under the password rules, and the reinitialize page
// stores it on the server and in the Registry before the wizard goes on.
class ResetPasswordWizard : public QWizard
{
    Q_OBJECT

public:
    explicit ResetPasswordWizard(QWidget* parent);
    ~ResetPasswordWizard() override;

private:
    ResetPasswordIntroductionWizardPage* m_introductionPage;
    ResetPasswordAuthenticateWizardPage* m_authenticatePage;
    ResetPasswordReinitializeWizardPage* m_reinitializePage;
    ResetPasswordConfirmationWizardPage* m_confirmationPage;
};

#endif
