#include "createfolderkeywizard.h"

#include <QIcon>
#include <QListWidgetItem>

#include "createfolderkeyconfirmationwizardpage.h"
#include "createfolderkeyintroductionwizardpage.h"
#include "datarole.h"
#include "folderkeyreader.h"
#include "folderkeywriter.h"
#include "keyconditions.h"
#include "metatypes.h"
#include "selectactivedayswizardpage.h"
#include "selectactivehourswizardpage.h"
#include "selectactivemonthswizardpage.h"
#include "selectactivestatuswizardpage.h"
#include "selectfolderkeypermissionswizardpage.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectexpirationdatewizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectsessiondurationwizardpage.h"

CreateFolderKeyWizard::CreateFolderKeyWizard(int folderId, const QString& folderName, QWidget* parent)
    : QWizard(parent),
      // The id before any page: the user page asks its parent for it.
      m_folderId(folderId),
      m_folderName(folderName),
      m_introductionPage(new CreateFolderKeyIntroductionWizardPage(this)),
      m_permissionsPage(new SelectFolderKeyPermissionsWizardPage(this)),
      m_activeStatusPage(new SelectActiveStatusWizardPage(this)),
      m_activeMonthsPage(new SelectActiveMonthsWizardPage(this)),
      m_activeDaysPage(new SelectActiveDaysWizardPage(this)),
      m_activeHoursPage(new SelectActiveHoursWizardPage(this)),
      m_sessionDurationPage(new SelectSessionDurationWizardPage(this)),
      m_expirationDatePage(new SelectExpirationDateWizardPage(this)),
      m_passcodePage(new SelectPasscodeWizardPage(this)),
      m_userPage(new SelectFolderKeyUserWizardPage(this)),
      m_confirmationPage(new CreateFolderKeyConfirmationWizardPage(this))
{
    setWindowTitle(tr("CreateFolderKeyWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_key.png")));
    setMinimumWidth(800);
    setMinimumHeight(600);
    setWizardStyle(QWizard::ModernStyle);
    for (QWizardPage* page :
         QList<QWizardPage*>{m_introductionPage, m_permissionsPage, m_activeStatusPage,
                             m_activeMonthsPage, m_activeDaysPage, m_activeHoursPage, m_sessionDurationPage,
                             m_expirationDatePage, m_passcodePage, m_userPage, m_confirmationPage})
        addPage(page);
}

CreateFolderKeyWizard::~CreateFolderKeyWizard() = default;

int CreateFolderKeyWizard::getFolderId() const
{
    return m_folderId;
}

QString CreateFolderKeyWizard::getFolderName() const
{
    return m_folderName;
}

CreateFolderKeyIntroductionWizardPage* CreateFolderKeyWizard::getCreateFolderKeyIntroductionWizardPage() const
{
    return m_introductionPage;
}

SelectFolderKeyPermissionsWizardPage* CreateFolderKeyWizard::getSelectFolderKeyPermissionsWizardPage() const
{
    return m_permissionsPage;
}

SelectActiveStatusWizardPage* CreateFolderKeyWizard::getSelectActiveStatusWizardPage() const
{
    return m_activeStatusPage;
}

SelectActiveMonthsWizardPage* CreateFolderKeyWizard::getSelectActiveMonthsWizardPage() const
{
    return m_activeMonthsPage;
}

SelectActiveDaysWizardPage* CreateFolderKeyWizard::getSelectActiveDaysWizardPage() const
{
    return m_activeDaysPage;
}

SelectActiveHoursWizardPage* CreateFolderKeyWizard::getSelectActiveHoursWizardPage() const
{
    return m_activeHoursPage;
}

SelectSessionDurationWizardPage* CreateFolderKeyWizard::getSelectSessionDurationWizardPage() const
{
    return m_sessionDurationPage;
}

SelectExpirationDateWizardPage* CreateFolderKeyWizard::getSelectExpirationDateWizardPage() const
{
    return m_expirationDatePage;
}

SelectPasscodeWizardPage* CreateFolderKeyWizard::getSelectPasscodeWizardPage() const
{
    return m_passcodePage;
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

    keyconditions::Fill(*this, *key.mutable_folder_key_security_descriptor(), passcode);

    key.mutable_folder_key_security_descriptor()->set_permissions(0);
    writer.setPermission(FolderKeyProxy::PermissionViewFolderContents,
                         field(QStringLiteral("permissionViewFolderContents")).toBool());
    writer.setPermission(FolderKeyProxy::PermissionSearchFolderContents,
                         field(QStringLiteral("permissionSearchFolderContents")).toBool());
    return key;
}

QList<kvis::data::FolderKey> CreateFolderKeyWizard::folderKeys() const
{
    QList<kvis::data::FolderKey> keys;
    const QList<QListWidgetItem*> items = m_userPage->selectedItems();
    if (items.isEmpty())
        return keys;
    const kvis::data::FolderKey keyTemplate = folderKey();
    for (const QListWidgetItem* item : items) {
        kvis::data::FolderKey key;
        FolderKeyWriter writer(key);
        writer = FolderKeyReader(keyTemplate);
        writer.setFolderId(m_folderId);
        writer.setFolderName(m_folderName.toUtf8().toStdString());
        const auto user = item->data(UserDataRole).value<kvis::data::User>();
        writer.setUserId(user.user_id());
        writer.setUserLastName(user.user_last_name());
        writer.setUserFirstName(user.user_first_name());
        writer.setUserMiddleName(user.user_middle_name());
        keys.append(key);
    }
    return keys;
}

void CreateFolderKeyWizard::accept()
{
    QWizard::accept();
}
