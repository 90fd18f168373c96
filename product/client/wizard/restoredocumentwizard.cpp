/*
 * Builds the restore wizard's four pages and keeps the chosen document, folder id and folder name
 * as plain members behind the class's properties. The static helpers ask the server over the bus,
 * under a wait cursor, for one folder or for the current documents of a folder. They keep a
 * refusal apart from an empty answer: GetFolder through its `read` flag and LookUpDocumentName
 * through NameLookup::Failed. IsFolderParentOfDocumentName and IsFolderParentOfDocument fold a
 * failed read into false, so callers that must tell the two cases apart use the other two helpers.
 */
#include "restoredocumentwizard.h"

#include <QIcon>

#include "buscodes.h"
#include "restoredocumentconfirmationwizardpage.h"
#include "restoredocumentintroductionwizardpage.h"
#include "restoredocumentselectdocumentwizardpage.h"
#include "restoredocumentselectfolderwizardpage.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "readjudge.h"
#include "waitcursor.h"

namespace {

// The current documents of a folder; false unless the whole listing was
// read (a refusal is no empty folder).
bool FolderDocuments(int folderId, kvis::data::SelectDocumentReply& reply)
{
    kvis::data::SelectDocumentRequest request;
    request.set_document_folder_id(folderId);
    // Scoped to the function, so the cursor lasts for the whole bus read below.
    utils::WaitCursor waitCursor(true);
    // Only Outcome::Read counts as success; every other outcome comes back as false.
    return reads::ReadOffBus(common::op::SELECT_DOCUMENT, common::tag::DEFAULT, request, reply) == reads::Outcome::Read;
}

} // namespace

RestoreDocumentWizard::RestoreDocumentWizard(QWidget* parent)
    : QWizard(parent), m_documentFolderId(DbId::m_NullId)
{
    RestoreDocumentIntroductionWizardPage* introduction = new RestoreDocumentIntroductionWizardPage(this);
    RestoreDocumentSelectDocumentWizardPage* selectDocument = new RestoreDocumentSelectDocumentWizardPage(this);
    RestoreDocumentSelectFolderWizardPage* selectFolder = new RestoreDocumentSelectFolderWizardPage(this);
    RestoreDocumentConfirmationWizardPage* confirmation = new RestoreDocumentConfirmationWizardPage(this);
    setWindowTitle(tr("RestoreDocumentWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/recycle.png")));
    setMinimumSize(1280, 720);
    setWizardStyle(QWizard::ModernStyle);
    // QWizard numbers the pages in the order they are added, so the default path runs
    // introduction, document, folder, confirmation.
    addPage(introduction);
    addPage(selectDocument);
    addPage(selectFolder);
    addPage(confirmation);
}

RestoreDocumentWizard::~RestoreDocumentWizard() = default;

kvis::data::Document RestoreDocumentWizard::getDocument() const
{
    return m_document;
}

void RestoreDocumentWizard::setDocument(const kvis::data::Document& document)
{
    m_document = document;
}

DbId RestoreDocumentWizard::getDocumentFolderId() const
{
    return m_documentFolderId;
}

void RestoreDocumentWizard::setDocumentFolderId(DbId folderId)
{
    // The stored id is compared through its int value and written only when it differs.
    if (m_documentFolderId != static_cast<int>(folderId))
        m_documentFolderId = folderId;
}

QString RestoreDocumentWizard::getDocumentFolderName() const
{
    return m_documentFolderName;
}

void RestoreDocumentWizard::setDocumentFolderName(const QString& folderName)
{
    if (m_documentFolderName != folderName)
        m_documentFolderName = folderName;
}

// These int accessors let the documentFolderId property travel as a plain int, converting to and
// from DbId.
int RestoreDocumentWizard::documentFolderIdValue() const
{
    return static_cast<int>(m_documentFolderId);
}

void RestoreDocumentWizard::setDocumentFolderIdValue(int folderId)
{
    setDocumentFolderId(DbId(folderId));
}

kvis::data::Folder RestoreDocumentWizard::GetFolder(int folderId, bool* read)
{
    kvis::data::SelectFolderRequest request;
    request.set_folder_id(folderId);
    kvis::data::SelectFolderReply reply;
    utils::WaitCursor waitCursor(true);
    const bool answered =
        reads::ReadOffBus(common::op::SELECT_FOLDER, common::tag::DEFAULT, request, reply) == reads::Outcome::Read;
    // `read` is set before the count check, so a caller can tell "answered, but not exactly one
    // folder" from "not answered".
    if (read != nullptr)
        *read = answered;
    // For example, a read reply holding zero or two folders gives an empty Folder with *read true,
    // while an unread reply gives the same record with *read false.
    if (!answered || reply.folder_size() != 1)
        return kvis::data::Folder();
    return reply.folder(0);
}

RestoreDocumentWizard::NameLookup RestoreDocumentWizard::LookUpDocumentName(int folderId, const std::string& name)
{
    kvis::data::SelectDocumentReply reply;
    // A listing the server could not make is no empty folder.
    if (!FolderDocuments(folderId, reply))
        return NameLookup::Failed;
    // Names are compared as exact byte strings, so a difference in case alone counts as free; the
    // first match ends the search.
    for (const kvis::data::Document& document : reply.document()) {
        if (document.document_name() == name)
            return NameLookup::Taken;
    }
    return NameLookup::Free;
}

bool RestoreDocumentWizard::IsFolderParentOfDocumentName(int folderId, const std::string& name)
{
    // Free and Failed both give false here.
    return LookUpDocumentName(folderId, name) == NameLookup::Taken;
}

bool RestoreDocumentWizard::IsFolderParentOfDocument(int folderId, int documentId)
{
    kvis::data::SelectDocumentReply reply;
    // A listing that was not read returns false, the same as a folder that does not hold the
    // document.
    if (!FolderDocuments(folderId, reply))
        return false;
    for (const kvis::data::Document& document : reply.document()) {
        if (document.document_id() == documentId)
            return true;
    }
    return false;
}
