/*
 * Builds the session-duration wizard from an introduction, the duration selection page and a
 * confirmation, and hands the three selection fields back raw for the caller to combine.
 */
#include "setsessiondurationwizard.h"

#include "setsessiondurationconfirmationwizardpage.h"
#include "setsessiondurationintroductionwizardpage.h"
#include "selectsessiondurationwizardpage.h"

SetSessionDurationWizard::SetSessionDurationWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : KeyEditWizard(QStringLiteral(":icons/32x32/stopwatch.png"), parent)
{
    setWindowTitle(tr("SetSessionDurationWizardTitle"));
    // Made in page order, so that they are the wizard's children in that order too.
    QWizardPage* introduction = new SetSessionDurationIntroductionWizardPage(objectName, userName, this);
    QWizardPage* condition = new SelectSessionDurationWizardPage(this);
    addPages(introduction, condition, new SetSessionDurationConfirmationWizardPage(objectName, userName, this));
}

SetSessionDurationWizard::~SetSessionDurationWizard() = default;

bool SetSessionDurationWizard::restrictedDuration() const
{
    // The confirmation page allows Finish for a restricted duration only when the count is
    // nonzero.
    return field(QStringLiteral("restrictedDuration")).toBool();
}

int SetSessionDurationWizard::durationSpinBox() const
{
    return field(QStringLiteral("durationSpinBox")).toInt();
}

int SetSessionDurationWizard::durationComboBox() const
{
    // The confirmation page shows any nonzero index as hours.
    return field(QStringLiteral("durationComboBox")).toInt();
}
