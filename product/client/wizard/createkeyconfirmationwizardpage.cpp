#include "createkeyconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

#include "wizardpagetext.h"

CreateKeyConfirmationWizardPage::CreateKeyConfirmationWizardPage(QWizard* wizard, const QString& title,
                                                                 const QString& subTitle)
    : QWizardPage(wizard), m_textEdit(wizardpagetext::Install(this))
{
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

CreateKeyConfirmationWizardPage::~CreateKeyConfirmationWizardPage() = default;

void CreateKeyConfirmationWizardPage::initializePage()
{
    m_textEdit->setHtml(summary());
}

void CreateKeyConfirmationWizardPage::cleanupPage() {}
