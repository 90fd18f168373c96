/*
 * Writes the HTML summary of the folder key that the confirmation page shows. It asks the wizard
 * for a key built with a marked passcode, states the two folder permissions, then appends the
 * shared conditions and the chosen users in this page's translations.
 */
#include "createfolderkeyconfirmationwizardpage.h"

#include "createfolderkeywizard.h"
#include "folderkeyreader.h"
#include "keyconditions.h"
#include "selectfolderkeyuserwizardpage.h"

CreateFolderKeyConfirmationWizardPage::CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard)
    : CreateKeyConfirmationWizardPage(wizard, tr("CreateFolderKeyConfirmationWizardPageTitle"),
                                      tr("CreateFolderKeyConfirmationWizardPageSubTitle")),
      m_wizard(wizard)
{
}

CreateFolderKeyConfirmationWizardPage::~CreateFolderKeyConfirmationWizardPage() = default;

QString CreateFolderKeyConfirmationWizardPage::summary() const
{
    // The marked form puts only a placeholder in the password, so building the summary hashes
    // nothing.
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

    // Each summary key goes through this class's tr(), so the shared texts come from this page's
    // translation context.
    const keyconditions::SummaryTexts texts =
        keyconditions::SummaryTextsOf([](const char* key) { return tr(key); });
    html += keyconditions::Conditions(key.folder_key_security_descriptor(), *m_wizard, texts);
    html += keyconditions::Users(m_wizard->getSelectFolderKeyUserWizardPage()->selectedItems(), texts);
    return html;
}
