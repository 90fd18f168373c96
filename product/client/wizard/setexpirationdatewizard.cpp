/*
 * Builds the expiration-date wizard on the shared key-edit base from an introduction, a
 * date-selection page and a confirmation, all parented to the wizard, and reads the chosen date
 * back from a wizard field.
 */
#include "setexpirationdatewizard.h"

#include "setexpirationdateconfirmationwizardpage.h"
#include "setexpirationdateintroductionwizardpage.h"
#include "selectexpirationdatewizardpage.h"

SetExpirationDateWizard::SetExpirationDateWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : KeyEditWizard(QStringLiteral(":icons/32x32/hourglass.png"), parent)
{
    setWindowTitle(tr("SetExpirationDateWizardTitle"));
    // Made in page order, so that they are the wizard's children in that order too.
    QWizardPage* introduction = new SetExpirationDateIntroductionWizardPage(objectName, userName, this);
    QWizardPage* condition = new SelectExpirationDateWizardPage(this);
    addPages(introduction, condition, new SetExpirationDateConfirmationWizardPage(objectName, userName, this));
}

SetExpirationDateWizard::~SetExpirationDateWizard() = default;

QDate SetExpirationDateWizard::expirationDate() const
{
    // A field that no page registered, or one that holds no date, gives a null QDate.
    return field(QStringLiteral("expirationDateCalendar")).toDate();
}
