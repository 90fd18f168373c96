/*
 * Builds the passcode wizard's opening page: titles, a lock logo and one read-only text naming the
 * user and the object.
 */
#include "setpasscodeintroductionwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

#include "wizardpagetext.h"

// Text gets the user name as %1 and the object name as %2, read from members the initializer list
// has already set.
SetPasscodeIntroductionWizardPage::SetPasscodeIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent)
    : QWizardPage(parent), m_objectName(objectName), m_userName(userName)
{
    setTitle(tr("SetPasscodeIntroductionWizardPageTitle"));
    setSubTitle(tr("SetPasscodeIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/lock3.png")));
    // The names are the user's own text, never markup.
    wizardpagetext::Install(this)->setText(tr("Text").arg(m_userName.toHtmlEscaped(), m_objectName.toHtmlEscaped()));
}

SetPasscodeIntroductionWizardPage::~SetPasscodeIntroductionWizardPage() = default;
