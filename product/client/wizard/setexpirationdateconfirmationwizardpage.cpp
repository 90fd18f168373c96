/*
 * Summarises the expiration date chosen on an earlier page before Finish and enables Finish only
 * for a valid date. initializePage recomputes the text against the current clock each time the
 * page is shown, picking the wording by the number of days left.
 */
#include "setexpirationdateconfirmationwizardpage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QWizard>

#include "clock.h"
#include "wizardpagetext.h"
#include "setexpirationdatewizard.h"

SetExpirationDateConfirmationWizardPage::SetExpirationDateConfirmationWizardPage(const QString& objectName, const QString& userName, SetExpirationDateWizard* wizard)
    : QWizardPage(wizard), m_objectName(objectName), m_userName(userName), m_wizard(wizard),
      m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("SetExpirationDateConfirmationWizardPageTitle"));
    setSubTitle(tr("SetExpirationDateConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

SetExpirationDateConfirmationWizardPage::~SetExpirationDateConfirmationWizardPage() = default;

void SetExpirationDateConfirmationWizardPage::cleanupPage() {}

void SetExpirationDateConfirmationWizardPage::initializePage()
{
    const QDate date = field(QStringLiteral("expirationDateCalendar")).toDate();
    // Today comes from utils::Clock::Time() taken as seconds since the epoch and converted to a
    // local date.
    const QDate today = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(utils::Clock::Time())).date();
    // daysTo counts calendar days. For example, today the 10th and a date of the 13th give 3,
    // which picks the N wording with "3" filled in.
    const qint64 days = today.daysTo(date);
    const QString shown = QLocale::c().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    if (days == 0)
        m_textEdit->setText(tr("Translation0").arg(shown));
    else if (days == 1)
        m_textEdit->setText(tr("Translation1").arg(shown));
    else
        m_textEdit->setText(tr("TranslationN").arg(shown, QString::number(days)));
}

bool SetExpirationDateConfirmationWizardPage::isComplete() const
{
    // Only validity is checked, so any valid date, including an earlier one, enables Finish.
    return field(QStringLiteral("expirationDateCalendar")).toDate().isValid();
}
