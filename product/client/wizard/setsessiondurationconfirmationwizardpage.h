#ifndef QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONCONFIRMATIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class SetSessionDurationWizard;
class QTextEdit;

// Shows the chosen value back before Finish, which it enables only for a
// complete choice.
class SetSessionDurationConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationConfirmationWizardPage(const QString& objectName, const QString& userName, SetSessionDurationWizard* wizard);
    ~SetSessionDurationConfirmationWizardPage() override;

    void initializePage() override;
    // Back resets nothing.
    void cleanupPage() override;
    bool isComplete() const override;

private:
    QString m_objectName;
    QString m_userName;
    SetSessionDurationWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
