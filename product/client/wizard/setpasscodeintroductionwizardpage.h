/*
 * Declares the passcode wizard's opening page, a QWizardPage that keeps copies of the object and
 * user names passed to its constructor.
 */
#ifndef QUILLON_CLIENT_WIZARD_SETPASSCODEINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETPASSCODEINTRODUCTIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

// Says whose key to which object the wizard changes.
class SetPasscodeIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetPasscodeIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetPasscodeIntroductionWizardPage() override;

private:
    QString m_objectName;
    QString m_userName;
};

#endif
