/*
 * Fills the active-hours confirmation page from fields set on earlier pages and gates Finish on
 * them. initializePage rewrites the summary each time the page is shown. isComplete reads the same
 * fields again.
 */
#include "setactivehoursconfirmationwizardpage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QWizard>

#include "clock.h"
#include "wizardpagetext.h"
#include "setactivehourswizard.h"

SetActiveHoursConfirmationWizardPage::SetActiveHoursConfirmationWizardPage(const QString& objectName, const QString& userName, SetActiveHoursWizard* wizard)
    : QWizardPage(wizard), m_objectName(objectName), m_userName(userName), m_wizard(wizard),
      m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("SetActiveHoursConfirmationWizardPageTitle"));
    setSubTitle(tr("SetActiveHoursConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

SetActiveHoursConfirmationWizardPage::~SetActiveHoursConfirmationWizardPage() = default;

void SetActiveHoursConfirmationWizardPage::cleanupPage() {}

void SetActiveHoursConfirmationWizardPage::initializePage()
{
    // An invalid time falls through to the unrestricted text. Times are formatted in the C locale
    // as "h:mm AP", so 13:05 shows as "1:05 PM". Names are HTML-escaped because the text is set
    // into a QTextEdit.
    const QTime from = field(QStringLiteral("fromTime")).toTime();
    const QTime to = field(QStringLiteral("toTime")).toTime();
    // One pass of arg(): a name that holds "%3" stays as it is.
    if (field(QStringLiteral("restrictedHours")).toBool() && from.isValid() && to.isValid())
        m_textEdit->setText(tr("RestrictedHours")
                                .arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped(),
                                     QLocale::c().toString(from, QStringLiteral("h:mm AP")),
                                     QLocale::c().toString(to, QStringLiteral("h:mm AP"))));
    else
        m_textEdit->setText(tr("NoRestrictedHours").arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped()));
}

// An unrestricted choice is always complete. A restricted one also needs both times valid and a
// non-empty region, so a missing region disables Finish even when the summary shows hours.
bool SetActiveHoursConfirmationWizardPage::isComplete() const
{
    if (!field(QStringLiteral("restrictedHours")).toBool())
        return true;
    return field(QStringLiteral("fromTime")).toTime().isValid() && field(QStringLiteral("toTime")).toTime().isValid()
           && !field(QStringLiteral("region")).toString().isEmpty();
}
