#include "setactivehourswizard.h"

#include <QIcon>

#include "setactivehoursconfirmationwizardpage.h"
#include "setactivehoursintroductionwizardpage.h"
#include "selectactivehourswizardpage.h"

SetActiveHoursWizard::SetActiveHoursWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : QWizard(parent),
      m_objectName(objectName),
      m_userName(userName),
      m_introductionPage(new SetActiveHoursIntroductionWizardPage(objectName, userName, this)),
      m_conditionPage(new SelectActiveHoursWizardPage(this)),
      m_confirmationPage(new SetActiveHoursConfirmationWizardPage(objectName, userName, this))
{
    setWindowTitle(tr("SetActiveHoursWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/clock.png")));
    setMinimumWidth(640);
    setMinimumHeight(480);
    setWizardStyle(QWizard::ModernStyle);
    addPage(m_introductionPage);
    addPage(m_conditionPage);
    addPage(m_confirmationPage);
}

SetActiveHoursWizard::~SetActiveHoursWizard() = default;

bool SetActiveHoursWizard::restrictedHours() const
{
    return field(QStringLiteral("restrictedHours")).toBool();
}

QTime SetActiveHoursWizard::activeFrom() const
{
    return field(QStringLiteral("fromTime")).toTime();
}

QTime SetActiveHoursWizard::activeTo() const
{
    return field(QStringLiteral("toTime")).toTime();
}

QString SetActiveHoursWizard::activeRegion() const
{
    return field(QStringLiteral("region")).toString();
}
