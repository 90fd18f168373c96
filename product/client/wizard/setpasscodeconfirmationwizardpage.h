#ifndef QUILLON_CLIENT_WIZARD_SETPASSCODECONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETPASSCODECONFIRMATIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class SetPasscodeWizard;
class QTextEdit;

// Shows the chosen value back before Finish, which it enables only for a
// complete choice.
class SetPasscodeConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetPasscodeConfirmationWizardPage(const QString& objectName, const QString& userName, SetPasscodeWizard* wizard);
    ~SetPasscodeConfirmationWizardPage() override;

    void initializePage() override;
    // Back resets nothing.
    void cleanupPage() override;
    bool isComplete() const override;

private:
    QString m_objectName;
    QString m_userName;
    SetPasscodeWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
