/*
 * Builds the create-folder-key wizard and turns its pages' fields into folder keys. The
 * constructor creates the pages in page order and hands them to CreateKeyWizard::addPages.
 * folderKey() makes a template from the current fields, and folderKeys() stamps one copy per
 * chosen user with the folder id and name.
 */
#include "createfolderkeywizard.h"

#include "createfolderkeyconfirmationwizardpage.h"
#include "createfolderkeyintroductionwizardpage.h"
#include "folderkeyreader.h"
#include "folderkeywriter.h"
#include "keyconditions.h"
#include "selectfolderkeypermissionswizardpage.h"
#include "selectfolderkeyuserwizardpage.h"

// Members initialise in declaration order, which matches page order: introduction, permissions,
// then the seven condition pages followed by the user page, then confirmation. The base class is
// built first, so the id exists when the user page asks for it.
CreateFolderKeyWizard::CreateFolderKeyWizard(int folderId, const QString& folderName, QWidget* parent)
    : CreateKeyWizard(folderId, folderName, parent),
      m_introductionPage(new CreateFolderKeyIntroductionWizardPage(this)),
      m_permissionsPage(new SelectFolderKeyPermissionsWizardPage(this)),
      m_userPage(createConditionPagesThen<SelectFolderKeyUserWizardPage>()),
      m_confirmationPage(new CreateFolderKeyConfirmationWizardPage(this))
{
    addPages(tr("CreateFolderKeyWizardTitle"), QStringLiteral(":icons/32x32/folder_key.png"),
             {m_introductionPage, m_permissionsPage}, {m_userPage, m_confirmationPage});
}

CreateFolderKeyWizard::~CreateFolderKeyWizard() = default;

int CreateFolderKeyWizard::getFolderId() const
{
    return m_itemId;
}

QString CreateFolderKeyWizard::getFolderName() const
{
    return m_itemName;
}

CreateFolderKeyIntroductionWizardPage* CreateFolderKeyWizard::getCreateFolderKeyIntroductionWizardPage() const
{
    return m_introductionPage;
}

SelectFolderKeyPermissionsWizardPage* CreateFolderKeyWizard::getSelectFolderKeyPermissionsWizardPage() const
{
    return m_permissionsPage;
}

SelectFolderKeyUserWizardPage* CreateFolderKeyWizard::getSelectFolderKeyUserWizardPage() const
{
    return m_userPage;
}

CreateFolderKeyConfirmationWizardPage* CreateFolderKeyWizard::getCreateFolderKeyConfirmationWizardPage() const
{
    return m_confirmationPage;
}

kvis::data::FolderKey CreateFolderKeyWizard::folderKey(keyconditions::Passcode passcode) const
{
    kvis::data::FolderKey key;
    FolderKeyWriter writer(key);
    writer.setDescription(std::string());
    writer.setProperties(0);
    writer.setCreationDate(keyconditions::CreationDate());
    fillConditions(*key.mutable_folder_key_security_descriptor(), passcode,
                   {{"permissionViewFolderContents", FolderKeyProxy::PermissionViewFolderContents},
                    {"permissionSearchFolderContents", FolderKeyProxy::PermissionSearchFolderContents}});
    return key;
}

// An empty selection returns before any template, and so any passcode hash, is built. The template
// is made once, so every key shares its creation date and encoded passcode.
QList<kvis::data::FolderKey> CreateFolderKeyWizard::folderKeys() const
{
    const QList<QListWidgetItem*> users = m_userPage->selectedItems();
    if (users.isEmpty())
        return {};
    const kvis::data::FolderKey keyTemplate = folderKey();
    return KeysForUsers<kvis::data::FolderKey>(users, [this, &keyTemplate](kvis::data::FolderKey& key) {
        FolderKeyWriter writer(key);
        // Assigning the reader copies the whole template into the key before the folder id and
        // name go on top.
        writer = FolderKeyReader(keyTemplate);
        writer.setFolderId(m_itemId);
        writer.setFolderName(m_itemName.toUtf8().toStdString());
    });
}
