#ifndef QUILLON_CLIENT_WIZARD_RESETPASSWORDREINITIALIZEWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_RESETPASSWORDREINITIALIZEWIZARDPAGE_H

#include <QWizardPage>

class QCheckBox;
class QLineEdit;

// The new password under the password rules: at least 6 characters and three
// of the four classes (lowercase, uppercase, digit, symbol). The boxes and the
// traffic light follow what is typed; leaving the page forward stores the
// password, so there is no way back.
class ResetPasswordReinitializeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordReinitializeWizardPage(QWidget* parent);
    ~ResetPasswordReinitializeWizardPage() override;

    void initializePage() override;
    bool validatePage() override;

public slots:
    void newPasswordTextChanged(QString text);

private:
    enum class Light
    {
        Red,
        Yellow,
        Green
    };

    void showLight(Light light);
    void disableConfirmation();
    void warn(const QString& text);
    // The text beside a rule's check box.
    void setRequirementText(QCheckBox* box, const QString& text);

    QCheckBox* m_lengthCheckBox;
    QCheckBox* m_lowercaseCheckBox;
    QCheckBox* m_uppercaseCheckBox;
    QCheckBox* m_numberCheckBox;
    QCheckBox* m_symbolCheckBox;
    QLineEdit* m_newPasswordLineEdit;
    QLineEdit* m_confirmNewPasswordLineEdit;
};

#endif
