#include "setexpirationdatewizard.h"

#include <QIcon>

#include "setexpirationdateconfirmationwizardpage.h"
#include "setexpirationdateintroductionwizardpage.h"
#include "selectexpirationdatewizardpage.h"

SetExpirationDateWizard::SetExpirationDateWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : QWizard(parent),
      m_objectName(objectName),
      m_userName(userName),
      m_introductionPage(new SetExpirationDateIntroductionWizardPage(objectName, userName, this)),
      m_conditionPage(new SelectExpirationDateWizardPage(this)),
      m_confirmationPage(new SetExpirationDateConfirmationWizardPage(objectName, userName, this))
{
    setWindowTitle(tr("SetExpirationDateWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/hourglass.png")));
    setMinimumWidth(640);
    setMinimumHeight(480);
    setWizardStyle(QWizard::ModernStyle);
    addPage(m_introductionPage);
    addPage(m_conditionPage);
    addPage(m_confirmationPage);
}

SetExpirationDateWizard::~SetExpirationDateWizard() = default;

QDate SetExpirationDateWizard::expirationDate() const
{
    return field(QStringLiteral("expirationDateCalendar")).toDate();
}
