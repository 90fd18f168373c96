/*
 * Declares an introduction page that keeps copies of the object and user names it is built with;
 * its only members are its constructor, destructor and those two strings.
 */
#ifndef QUILLON_CLIENT_WIZARD_SETACTIVEHOURSINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETACTIVEHOURSINTRODUCTIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

// Says whose key to which object the wizard changes.
class SetActiveHoursIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetActiveHoursIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetActiveHoursIntroductionWizardPage() override;

private:
    QString m_objectName;
    QString m_userName;
};

#endif
