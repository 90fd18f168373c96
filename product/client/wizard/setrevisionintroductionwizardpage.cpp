/*
 * Builds the revision wizard's opening page: titles, a clock logo and one read-only text naming
 * the object and the user.
 */
#include "setrevisionintroductionwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

#include "wizardpagetext.h"

// The translated text gets the object name as %1 and the user name as %2, the reverse of the
// passcode page's order.
SetRevisionIntroductionWizardPage::SetRevisionIntroductionWizardPage(const QString& objectName, const QString& userName, QWidget* parent)
    : QWizardPage(parent), m_objectName(objectName), m_userName(userName)
{
    setTitle(tr("SetRevisionIntroductionWizardPageTitle"));
    setSubTitle(tr("SetRevisionIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/document_empty_clock_back.png")));
    // The names are the user's own text, never markup.
    wizardpagetext::Install(this)->setText(tr("SetRevisionIntroductionWizardPageText").arg(m_objectName.toHtmlEscaped(), m_userName.toHtmlEscaped()));
}

SetRevisionIntroductionWizardPage::~SetRevisionIntroductionWizardPage() = default;
