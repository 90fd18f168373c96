/*
 * Assembles the create-document-key wizard from its pages and turns the fields they register into
 * DocumentKey messages. documentKey builds one key from the revision fields, the creation date and
 * the permission fields, which fillConditions maps to permission bits. documentKeys copies that
 * key once per selected user. Each copy gets the document's id and name, and its description and
 * properties are cleared.
 */
#include "createdocumentkeywizard.h"

#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeyintroductionwizardpage.h"
#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "documentkeywriter.h"
#include "keyconditions.h"
#include "selectdocumentkeypermissionswizardpage.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectrevisionwizardpage.h"

namespace {

// The revision that stands for "always the current one".
const char* const CurrentRevision = "9999-12-31 00:00:00";

} // namespace

CreateDocumentKeyWizard::CreateDocumentKeyWizard(int documentId, const QString& documentName, QWidget* parent)
    : CreateKeyWizard(documentId, documentName, parent),
      m_introductionPage(new CreateDocumentKeyIntroductionWizardPage(this)),
      m_revisionPage(new SelectRevisionWizardPage(this, documentId)),
      m_permissionsPage(new SelectDocumentKeyPermissionsWizardPage(this)),
      m_userPage(createConditionPagesThen<SelectDocumentKeyUserWizardPage>()),
      m_confirmationPage(new CreateDocumentKeyConfirmationWizardPage(this))
{
    addPages(tr("CreateDocumentKeyWizardTitle"), QStringLiteral(":icons/32x32/key_add.png"),
             {m_introductionPage, m_revisionPage, m_permissionsPage}, {m_userPage, m_confirmationPage});
}

CreateDocumentKeyWizard::~CreateDocumentKeyWizard() = default;

int CreateDocumentKeyWizard::getDocumentId() const
{
    // The id and name are those that CreateKeyWizard keeps as m_itemId and m_itemName.
    return m_itemId;
}

QString CreateDocumentKeyWizard::getDocumentName() const
{
    return m_itemName;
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
    // A past revision is used only when the currentRevision field is false and revisionSysStart is
    // set. Otherwise the fixed CurrentRevision timestamp is written.
    if (!field(QStringLiteral("currentRevision")).toBool() && !sysStart.isEmpty())
        writer.setDocumentRevision(DbTimestamp(sysStart.toUtf8().toStdString()).toDbString());
    else
        writer.setDocumentRevision(CurrentRevision);
    writer.setCreationDate(keyconditions::CreationDate());

    // Each field name is paired with the permission bit it stands for. `passcode` is passed
    // through unchanged, and the confirmation page asks for Marked.
    fillConditions(*key.mutable_document_key_security_descriptor(), passcode,
                   {{"permissionViewDocumentContents", DocumentKeyProxy::PermissionViewDocumentContents},
                    {"permissionUpdateDocument", DocumentKeyProxy::PermissionUpdateDocument},
                    {"permissionCopyDocumentContentsFromClipboard",
                     DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard},
                    {"permissionCopyDocumentContentsToClipboard",
                     DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard},
                    {"permissionExportDocumentContentsToTextFile",
                     DocumentKeyProxy::PermissionExportDocumentContentsToTextFile},
                    {"permissionExportDocumentContentsToPdfFile",
                     DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile},
                    {"permissionPrintDocumentContents", DocumentKeyProxy::PermissionPrintDocumentContents},
                    {"permissionSearchDocumentContents", DocumentKeyProxy::PermissionSearchDocumentContents}});
    return key;
}

QList<kvis::data::DocumentKey> CreateDocumentKeyWizard::documentKeys() const
{
    const QList<QListWidgetItem*> users = m_userPage->selectedItems();
    // With no user selected, no key is built.
    if (users.isEmpty())
        return {};
    // Built once, with the default passcode argument, and copied into every user's key.
    const kvis::data::DocumentKey keyTemplate = documentKey();
    return KeysForUsers<kvis::data::DocumentKey>(users, [this, &keyTemplate](kvis::data::DocumentKey& key) {
        DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
        // The template's fields go into `key` through the writer's assignment from a reader. Then
        // the description and properties are cleared, and the document id and name are set from
        // the wizard.
        writer = DocumentKeyReader(keyTemplate);
        writer.setDescription(std::string());
        writer.setProperties(0);
        writer.setDocumentId(m_itemId);
        writer.setDocumentName(m_itemName.toUtf8().toStdString());
    });
}
