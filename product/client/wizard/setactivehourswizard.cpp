/*
 * Builds the three-page active-hours wizard and gives the fields its pages register back as typed
 * values.
 */
#include "setactivehourswizard.h"

#include "setactivehoursconfirmationwizardpage.h"
#include "setactivehoursintroductionwizardpage.h"
#include "selectactivehourswizardpage.h"

SetActiveHoursWizard::SetActiveHoursWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : KeyEditWizard(QStringLiteral(":icons/32x32/clock.png"), parent)
{
    setWindowTitle(tr("SetActiveHoursWizardTitle"));
    // Made in page order, so that they are the wizard's children in that order too.
    QWizardPage* introduction = new SetActiveHoursIntroductionWizardPage(objectName, userName, this);
    QWizardPage* condition = new SelectActiveHoursWizardPage(this);
    // The confirmation page is created last, after the page that registers the fields it reads.
    addPages(introduction, condition, new SetActiveHoursConfirmationWizardPage(objectName, userName, this));
}

SetActiveHoursWizard::~SetActiveHoursWizard() = default;

// Each accessor returns its field as it stands and does not check restrictedHours; the
// confirmation page uses the times only when restrictedHours is true.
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
    // An unset field converts to an empty string, which the confirmation page refuses for a
    // restricted choice.
    return field(QStringLiteral("region")).toString();
}
