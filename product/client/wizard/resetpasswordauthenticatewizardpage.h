#ifndef QUILLON_CLIENT_WIZARD_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H

#include <QWizardPage>

class QLineEdit;

// The user proves again who he or she is: the user name and the current
// password, tested against the logged-on user the Registry holds.
class ResetPasswordAuthenticateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordAuthenticateWizardPage(QWidget* parent);
    ~ResetPasswordAuthenticateWizardPage() override;

    // Clears both edits each time the page is entered.
    void initializePage() override;
    bool validatePage() override;

private:
    void warn(const QString& text);

    QLineEdit* m_userNameLineEdit;
    QLineEdit* m_currentPasswordLineEdit;
};

#endif
