/*
 * Builds the shared confirmation page: a text view for the summary that each kind writes, and a
 * hidden label for the reason Finish came back. The summary is rebuilt from the wizard's fields
 * each time the page is entered.
 */
#include "createkeyconfirmationwizardpage.h"

#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

#include "wizardpagetext.h"

CreateKeyConfirmationWizardPage::CreateKeyConfirmationWizardPage(QWizard* wizard, const QString& title,
                                                                 const QString& subTitle)
    : QWizardPage(wizard), m_textEdit(wizardpagetext::Install(this)), m_reason(new QLabel(this))
{
    m_reason->setObjectName(QStringLiteral("finishFailedReason"));
    // Server texts and record names may go in here: never markup.
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setWordWrap(true);
    m_reason->hide();
    // The label joins the layout that wizardpagetext::Install left on the page, if there is one.
    if (QLayout* layout = this->layout())
        layout->addWidget(m_reason);
    setTitle(title);
    setSubTitle(subTitle);
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

CreateKeyConfirmationWizardPage::~CreateKeyConfirmationWizardPage() = default;

void CreateKeyConfirmationWizardPage::initializePage()
{
    m_textEdit->setHtml(summary());
}

// An empty body keeps QWizardPage's default from resetting this page's fields when the user goes
// Back.
void CreateKeyConfirmationWizardPage::cleanupPage() {}

void CreateKeyConfirmationWizardPage::showReason(const QString& reason)
{
    m_reason->setText(reason);
    m_reason->setVisible(!reason.isEmpty());
}

QString CreateKeyConfirmationWizardPage::reason() const
{
    return m_reason->isHidden() ? QString() : m_reason->text();
}
