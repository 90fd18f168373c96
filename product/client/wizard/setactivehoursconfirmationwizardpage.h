#ifndef QUILLON_CLIENT_WIZARD_SETACTIVEHOURSCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETACTIVEHOURSCONFIRMATIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class SetActiveHoursWizard;
class QTextEdit;

// Shows the chosen value back before Finish, which it enables only for a
// complete choice.
class SetActiveHoursConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetActiveHoursConfirmationWizardPage(const QString& objectName, const QString& userName, SetActiveHoursWizard* wizard);
    ~SetActiveHoursConfirmationWizardPage() override;

    void initializePage() override;
    // Back resets nothing.
    void cleanupPage() override;
    bool isComplete() const override;

private:
    QString m_objectName;
    QString m_userName;
    SetActiveHoursWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
