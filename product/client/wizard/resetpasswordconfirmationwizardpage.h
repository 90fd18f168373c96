/*
 * Declares the final page of the reset-password wizard; it holds no state but the text edit it
 * refills each time it is entered.
 */
#ifndef QUILLON_CLIENT_WIZARD_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QTextEdit;

// The stored password's length and the classes it meets.
class ResetPasswordConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordConfirmationWizardPage(QWidget* parent);
    ~ResetPasswordConfirmationWizardPage() override;

    void initializePage() override;

private:
    QTextEdit* m_textEdit;
};

#endif
