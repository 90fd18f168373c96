/*
 * Builds the last page of the reset-password wizard from the fields the reinitialize page
 * registered. On each entry, initializePage writes the new password's length and a list of the
 * classes whose boxes were checked into the page's text edit.
 */
#include "resetpasswordconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QWizard>

#include "wizardpagetext.h"

ResetPasswordConfirmationWizardPage::ResetPasswordConfirmationWizardPage(QWidget* parent)
    : QWizardPage(parent), m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("ResetPasswordConfirmationWizardPageTitle"));
    setSubTitle(tr("ResetPasswordConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
    setFinalPage(true);
}

ResetPasswordConfirmationWizardPage::~ResetPasswordConfirmationWizardPage() = default;

void ResetPasswordConfirmationWizardPage::initializePage()
{
    // The length is QString::size of the enterNewPassword field, counted in UTF-16 units.
    QString html = tr("PasswordHasThisLength").arg(field(QStringLiteral("enterNewPassword")).toString().size());
    html += QStringLiteral("<br><br>");
    html += tr("PasswordSatisfiesTheseRequirements");
    html += QStringLiteral("<ul>");
    const char* const fields[] = {"passwordLowercaseRequirement", "passwordUppercaseRequirement",
                                  "passwordNumberRequirement", "passwordSymbolRequirement"};
    const QString texts[] = {tr("PasswordLowercaseRequirement"), tr("PasswordUppercaseRequirement"),
                             tr("PasswordNumberRequirement"), tr("PasswordSymbolRequirement")};
    // fields and texts pair up by index. A class whose box was not checked is left out, so the
    // list can be empty.
    for (int index = 0; index < 4; ++index) {
        if (field(QString::fromLatin1(fields[index])).toBool())
            html += QStringLiteral("<li>") + texts[index] + QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
    m_textEdit->setHtml(html);
}
