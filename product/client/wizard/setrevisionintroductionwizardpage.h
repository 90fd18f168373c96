/*
 * Declares the revision wizard's opening page, a QWizardPage that keeps copies of the object and
 * user names passed to its constructor.
 */
#ifndef QUILLON_CLIENT_WIZARD_SETREVISIONINTRODUCTIONWIZARDPAGE_H
#define QUILLON_CLIENT_WIZARD_SETREVISIONINTRODUCTIONWIZARDPAGE_H

#include <QString>
#include <QWizardPage>

// Says whose key to which object the wizard changes.
class SetRevisionIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    SetRevisionIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent);
    ~SetRevisionIntroductionWizardPage() override;

private:
    QString m_objectName;
    QString m_userName;
};

#endif
