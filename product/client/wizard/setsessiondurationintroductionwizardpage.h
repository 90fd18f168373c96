/*
 * Declares the session-duration wizard's opening page, a QWizardPage that keeps copies of the
 * object and user names passed to its constructor.
 */
#ifndef QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETSESSIONDURATIONINTRODUCTIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

// Says whose key to which object the wizard changes.
class SetSessionDurationIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetSessionDurationIntroductionWizardPage() override;

private:
    QString m_objectName;
    QString m_userName;
};

#endif
