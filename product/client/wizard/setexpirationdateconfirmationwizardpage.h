#ifndef QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATECONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATECONFIRMATIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class SetExpirationDateWizard;
class QTextEdit;

// Shows the chosen value back before Finish, which it enables only for a
// complete choice.
class SetExpirationDateConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateConfirmationWizardPage(const QString& objectName, const QString& userName, SetExpirationDateWizard* wizard);
    ~SetExpirationDateConfirmationWizardPage() override;

    void initializePage() override;
    // Back resets nothing.
    void cleanupPage() override;
    bool isComplete() const override;

private:
    QString m_objectName;
    QString m_userName;
    SetExpirationDateWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
