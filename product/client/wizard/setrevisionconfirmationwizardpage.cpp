/*
 * Fills the revision wizard's last page with either the current-revision message or the chosen
 * revision's time, re-formatted from the selection field, and always leaves Finish enabled.
 */
#include "setrevisionconfirmationwizardpage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QWizard>

#include "clock.h"
#include "wizardpagetext.h"
#include "setrevisionwizard.h"

SetRevisionConfirmationWizardPage::SetRevisionConfirmationWizardPage(const QString& objectName, const QString& userName, SetRevisionWizard* wizard)
    : QWizardPage(wizard), m_objectName(objectName), m_userName(userName), m_wizard(wizard),
      m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("SetRevisionConfirmationWizardPageTitle"));
    setSubTitle(tr("SetRevisionConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

SetRevisionConfirmationWizardPage::~SetRevisionConfirmationWizardPage() = default;

void SetRevisionConfirmationWizardPage::cleanupPage() {}

void SetRevisionConfirmationWizardPage::initializePage()
{
    if (field(QStringLiteral("currentRevision")).toBool()) {
        m_textEdit->setHtml(tr("CurrentRevision"));
        return;
    }
    // The field puts a space between date and time; turning every space into 'T' makes it
    // Qt::ISODate, so a "yyyy-MM-dd HH:mm:ss" text becomes "yyyy-MM-ddTHH:mm:ss".
    QString text = field(QStringLiteral("revisionDateTime")).toString();
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    const QDateTime chosen = QDateTime::fromString(text, Qt::ISODate);
    // Text that still fails to parse fills %1 with an empty string, and the page is shown anyway.
    m_textEdit->setHtml(
        tr("PreviousRevision").arg(chosen.isValid() ? chosen.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString()));
}

bool SetRevisionConfirmationWizardPage::isComplete() const
{
    return true;
}
