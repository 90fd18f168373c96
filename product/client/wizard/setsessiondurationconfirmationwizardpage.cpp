/*
 * Fills the session-duration wizard's last page from three fields of the selection page, and holds
 * Finish back while a restricted duration has no length.
 */
#include "setsessiondurationconfirmationwizardpage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QWizard>

#include "clock.h"
#include "wizardpagetext.h"
#include "setsessiondurationwizard.h"

SetSessionDurationConfirmationWizardPage::SetSessionDurationConfirmationWizardPage(const QString& objectName, const QString& userName, SetSessionDurationWizard* wizard)
    : QWizardPage(wizard), m_objectName(objectName), m_userName(userName), m_wizard(wizard),
      m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("SetSessionDurationConfirmationWizardPageTitle"));
    setSubTitle(tr("SetSessionDurationConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

SetSessionDurationConfirmationWizardPage::~SetSessionDurationConfirmationWizardPage() = default;

void SetSessionDurationConfirmationWizardPage::cleanupPage() {}

void SetSessionDurationConfirmationWizardPage::initializePage()
{
    // A restricted duration with a count of zero is shown as unrestricted, though isComplete still
    // keeps Finish disabled for it.
    const unsigned count = field(QStringLiteral("durationSpinBox")).toUInt();
    if (field(QStringLiteral("restrictedDuration")).toBool() && count != 0) {
        const QString unit =
            field(QStringLiteral("durationComboBox")).toInt() != 0 ? tr("hours") : tr("minutes");
        // The escaped names fill %1 and %2, because setText may render rich text; the count and
        // the unit fill %3 and %4.
        m_textEdit->setText(tr("RestrictedDuration")
                                .arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped(), QString::number(count),
                                     unit));
    } else {
        m_textEdit->setText(
            tr("NoRestrictedDuration").arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped()));
    }
}

bool SetSessionDurationConfirmationWizardPage::isComplete() const
{
    return !field(QStringLiteral("restrictedDuration")).toBool() || field(QStringLiteral("durationSpinBox")).toUInt() != 0;
}
