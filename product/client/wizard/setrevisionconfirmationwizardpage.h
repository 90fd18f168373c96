#ifndef QUILLON_CLIENT_WIZARD_SETREVISIONCONFIRMATIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETREVISIONCONFIRMATIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

class SetRevisionWizard;
class QTextEdit;

// Shows the chosen value back before Finish, which it enables only for a
// complete choice.
class SetRevisionConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetRevisionConfirmationWizardPage(const QString& objectName, const QString& userName, SetRevisionWizard* wizard);
    ~SetRevisionConfirmationWizardPage() override;

    void initializePage() override;
    // Back resets nothing.
    void cleanupPage() override;
    bool isComplete() const override;

private:
    QString m_objectName;
    QString m_userName;
    SetRevisionWizard* m_wizard;
    QTextEdit* m_textEdit;
};

#endif
