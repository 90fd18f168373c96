/*
 * Fills the passcode wizard's last page with one of three messages, chosen from two fields the
 * selection page shares, and enables Finish only when that choice can be stored.
 */
#include "setpasscodeconfirmationwizardpage.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QTextEdit>
#include <QTime>
#include <QWizard>

#include "clock.h"
#include "wizardpagetext.h"
#include "setpasscodewizard.h"

SetPasscodeConfirmationWizardPage::SetPasscodeConfirmationWizardPage(const QString& objectName, const QString& userName, SetPasscodeWizard* wizard)
    : QWizardPage(wizard), m_objectName(objectName), m_userName(userName), m_wizard(wizard),
      m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("SetPasscodeConfirmationWizardPageTitle"));
    setSubTitle(tr("SetPasscodeConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

SetPasscodeConfirmationWizardPage::~SetPasscodeConfirmationWizardPage() = default;

void SetPasscodeConfirmationWizardPage::cleanupPage() {}

void SetPasscodeConfirmationWizardPage::initializePage()
{
    QString text;
    // noPasscode is tested before passcodeIsValid, so clearing the passcode shows NoPasscode
    // whatever the validity field holds.
    if (field(QStringLiteral("noPasscode")).toBool())
        text = tr("NoPasscode");
    else if (field(QStringLiteral("passcodeIsValid")).toBool())
        text = tr("ValidPasscode");
    else
        text = tr("InvalidPasscode");
    // The names are HTML-escaped because setText may render the translated string as rich text.
    m_textEdit->setText(text.arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped()));
}

bool SetPasscodeConfirmationWizardPage::isComplete() const
{
    // A passcode that was entered but is invalid leaves Finish disabled.
    return field(QStringLiteral("noPasscode")).toBool() || field(QStringLiteral("passcodeIsValid")).toBool();
}
