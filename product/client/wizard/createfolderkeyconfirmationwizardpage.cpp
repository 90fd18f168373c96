#include "createfolderkeyconfirmationwizardpage.h"

#include <QPixmap>
#include <QTextEdit>

#include "createfolderkeywizard.h"
#include "folderkeyreader.h"
#include "keyconditions.h"
#include "wizardpagetext.h"
#include "selectfolderkeyuserwizardpage.h"

CreateFolderKeyConfirmationWizardPage::CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard)
    : QWizardPage(wizard), m_wizard(wizard), m_textEdit(wizardpagetext::Install(this))
{
    setTitle(tr("CreateFolderKeyConfirmationWizardPageTitle"));
    setSubTitle(tr("CreateFolderKeyConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/signal_flag_checkered.png")));
}

CreateFolderKeyConfirmationWizardPage::~CreateFolderKeyConfirmationWizardPage() = default;

void CreateFolderKeyConfirmationWizardPage::initializePage()
{
    m_textEdit->setHtml(summary());
}

void CreateFolderKeyConfirmationWizardPage::cleanupPage() {}

QString CreateFolderKeyConfirmationWizardPage::summary() const
{
    const kvis::data::FolderKey key = m_wizard->folderKey(keyconditions::Passcode::Marked);
    const FolderKeyReader reader(key);
    QString html;

    // No revision: the summary starts with the permissions, and the list
    // closes itself.
    if (!reader.permission(FolderKeyProxy::PermissionViewFolderContents)
        && !reader.permission(FolderKeyProxy::PermissionSearchFolderContents)) {
        html += tr("TranslationA");
    } else {
        QString items;
        if (reader.permission(FolderKeyProxy::PermissionViewFolderContents))
            items += tr("TranslationC");
        if (reader.permission(FolderKeyProxy::PermissionSearchFolderContents))
            items += tr("TranslationX");
        html += tr("TranslationB").arg(items);
    }

    keyconditions::SummaryTexts texts;
    texts.noStatus = tr("TranslationD");
    texts.status = tr("TranslationE");
    texts.noMonth = tr("TranslationF");
    texts.months = tr("TranslationG");
    texts.noDay = tr("TranslationH");
    texts.days = tr("TranslationI");
    texts.noWindow = tr("TranslationJ");
    texts.window = tr("TranslationK");
    texts.noDuration = tr("TranslationN");
    texts.duration = tr("TranslationO");
    texts.noExpiration = tr("TranslationP");
    texts.expiresToday = tr("TranslationQ");
    texts.expiresTomorrow = tr("TranslationR");
    texts.expiresIn = tr("TranslationS");
    texts.noPasscode = tr("TranslationT");
    texts.passcode = tr("TranslationU");
    texts.noUser = tr("TranslationV");
    texts.users = tr("TranslationW");
    html += keyconditions::Conditions(key.folder_key_security_descriptor(), *m_wizard, texts);
    html += keyconditions::Users(m_wizard->getSelectFolderKeyUserWizardPage()->selectedItems(), texts);
    return html;
}
