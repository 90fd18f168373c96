/*
 * Declares the expiration-date wizard's opening page, a QWizardPage that keeps its own copies of
 * the object name and user name passed to its constructor.
 */
#ifndef QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATEINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETEXPIRATIONDATEINTRODUCTIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

// Says whose key to which object the wizard changes.
class SetExpirationDateIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetExpirationDateIntroductionWizardPage() override;

private:
    QString m_objectName;
    QString m_userName;
};

#endif
