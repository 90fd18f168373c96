#include "createdocumentkeywizard.h"

#include <QIcon>
#include <QListWidgetItem>

#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeyintroductionwizardpage.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "documentkeywriter.h"
#include "keyconditions.h"
#include "metatypes.h"
#include "selectactivedayswizardpage.h"
#include "selectactivehourswizardpage.h"
#include "selectactivemonthswizardpage.h"
#include "selectactivestatuswizardpage.h"
#include "selectdocumentkeypermissionswizardpage.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectexpirationdatewizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectrevisionwizardpage.h"
#include "selectsessiondurationwizardpage.h"

namespace {

// The revision that stands for "always the current one".
const char* const CurrentRevision = "9999-12-31 00:00:00";

} // namespace

CreateDocumentKeyWizard::CreateDocumentKeyWizard(int documentId, const QString& documentName, QWidget* parent)
    : QWizard(parent),
      // The id before any page: the user page asks its parent for it.
      m_documentId(documentId),
      m_documentName(documentName),
      m_introductionPage(new CreateDocumentKeyIntroductionWizardPage(this)),
      m_revisionPage(new SelectRevisionWizardPage(this, documentId)),
      m_permissionsPage(new SelectDocumentKeyPermissionsWizardPage(this)),
      m_activeStatusPage(new SelectActiveStatusWizardPage(this)),
      m_activeMonthsPage(new SelectActiveMonthsWizardPage(this)),
      m_activeDaysPage(new SelectActiveDaysWizardPage(this)),
      m_activeHoursPage(new SelectActiveHoursWizardPage(this)),
      m_sessionDurationPage(new SelectSessionDurationWizardPage(this)),
      m_expirationDatePage(new SelectExpirationDateWizardPage(this)),
      m_passcodePage(new SelectPasscodeWizardPage(this)),
      m_userPage(new SelectDocumentKeyUserWizardPage(this)),
      m_confirmationPage(new CreateDocumentKeyConfirmationWizardPage(this))
{
    setWindowTitle(tr("CreateDocumentKeyWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/key_add.png")));
    setMinimumWidth(800);
    setMinimumHeight(600);
    setWizardStyle(QWizard::ModernStyle);
    for (QWizardPage* page :
         QList<QWizardPage*>{m_introductionPage, m_revisionPage, m_permissionsPage, m_activeStatusPage,
                             m_activeMonthsPage, m_activeDaysPage, m_activeHoursPage, m_sessionDurationPage,
                             m_expirationDatePage, m_passcodePage, m_userPage, m_confirmationPage})
        addPage(page);
}

CreateDocumentKeyWizard::~CreateDocumentKeyWizard() = default;

int CreateDocumentKeyWizard::getDocumentId() const
{
    return m_documentId;
}

QString CreateDocumentKeyWizard::getDocumentName() const
{
    return m_documentName;
}

CreateDocumentKeyIntroductionWizardPage* CreateDocumentKeyWizard::getCreateDocumentKeyIntroductionWizardPage() const
{
    return m_introductionPage;
}

SelectRevisionWizardPage* CreateDocumentKeyWizard::getSelectRevisionWizardPage() const
{
    return m_revisionPage;
}

SelectDocumentKeyPermissionsWizardPage* CreateDocumentKeyWizard::getSelectDocumentKeyPermissionsWizardPage() const
{
    return m_permissionsPage;
}

SelectActiveStatusWizardPage* CreateDocumentKeyWizard::getSelectActiveStatusWizardPage() const
{
    return m_activeStatusPage;
}

SelectActiveMonthsWizardPage* CreateDocumentKeyWizard::getSelectActiveMonthsWizardPage() const
{
    return m_activeMonthsPage;
}

SelectActiveDaysWizardPage* CreateDocumentKeyWizard::getSelectActiveDaysWizardPage() const
{
    return m_activeDaysPage;
}

SelectActiveHoursWizardPage* CreateDocumentKeyWizard::getSelectActiveHoursWizardPage() const
{
    return m_activeHoursPage;
}

SelectSessionDurationWizardPage* CreateDocumentKeyWizard::getSelectSessionDurationWizardPage() const
{
    return m_sessionDurationPage;
}

SelectExpirationDateWizardPage* CreateDocumentKeyWizard::getSelectExpirationDateWizardPage() const
{
    return m_expirationDatePage;
}

SelectPasscodeWizardPage* CreateDocumentKeyWizard::getSelectPasscodeWizardPage() const
{
    return m_passcodePage;
}

SelectDocumentKeyUserWizardPage* CreateDocumentKeyWizard::getSelectDocumentKeyUserWizardPage() const
{
    return m_userPage;
}

CreateDocumentKeyConfirmationWizardPage* CreateDocumentKeyWizard::getCreateDocumentKeyConfirmationWizardPage() const
{
    return m_confirmationPage;
}

kvis::data::DocumentKey CreateDocumentKeyWizard::documentKey(keyconditions::Passcode passcode) const
{
    kvis::data::DocumentKey key;
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);

    const QString sysStart = field(QStringLiteral("revisionSysStart")).toString();
    if (!field(QStringLiteral("currentRevision")).toBool() && !sysStart.isEmpty())
        writer.setDocumentRevision(DbTimestamp(sysStart.toUtf8().toStdString()).toDbString());
    else
        writer.setDocumentRevision(CurrentRevision);
    writer.setCreationDate(keyconditions::CreationDate());

    keyconditions::Fill(*this, *key.mutable_document_key_security_descriptor(), passcode);

    const std::pair<const char*, DocumentKeyProxy::Permission> permissions[] = {
        {"permissionViewDocumentContents", DocumentKeyProxy::PermissionViewDocumentContents},
        {"permissionUpdateDocument", DocumentKeyProxy::PermissionUpdateDocument},
        {"permissionCopyDocumentContentsFromClipboard", DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard},
        {"permissionCopyDocumentContentsToClipboard", DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard},
        {"permissionExportDocumentContentsToTextFile", DocumentKeyProxy::PermissionExportDocumentContentsToTextFile},
        {"permissionExportDocumentContentsToPdfFile", DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile},
        {"permissionPrintDocumentContents", DocumentKeyProxy::PermissionPrintDocumentContents},
        {"permissionSearchDocumentContents", DocumentKeyProxy::PermissionSearchDocumentContents}};
    key.mutable_document_key_security_descriptor()->set_permissions(0);
    for (const auto& [name, bit] : permissions)
        writer.setPermission(bit, field(QString::fromLatin1(name)).toBool());
    return key;
}

QList<kvis::data::DocumentKey> CreateDocumentKeyWizard::documentKeys() const
{
    QList<kvis::data::DocumentKey> keys;
    const QList<QListWidgetItem*> items = m_userPage->selectedItems();
    if (items.isEmpty())
        return keys;
    const kvis::data::DocumentKey keyTemplate = documentKey();
    for (const QListWidgetItem* item : items) {
        kvis::data::DocumentKey key;
        DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
        writer = DocumentKeyReader(keyTemplate);
        writer.setDescription(std::string());
        writer.setProperties(0);
        writer.setDocumentId(m_documentId);
        writer.setDocumentName(m_documentName.toUtf8().toStdString());
        const auto user = item->data(UserDataRole).value<kvis::data::User>();
        writer.setUserId(user.user_id());
        writer.setUserLastName(user.user_last_name());
        writer.setUserFirstName(user.user_first_name());
        writer.setUserMiddleName(user.user_middle_name());
        keys.append(key);
    }
    return keys;
}

void CreateDocumentKeyWizard::accept()
{
    QWizard::accept();
}
