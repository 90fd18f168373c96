#include "documentkeyringmanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "arenareply.h"
#include "dbid.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "documentkeyringwindowfactory.h"
#include "windowscan.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"

namespace {

constexpr common::Opcode DELETE_DOCUMENT = 7;
constexpr common::Opcode SELECT_DOCUMENT_KEY = 36;
constexpr common::Opcode OPEN_DOCUMENT_KEYRING = -34;

enum DocumentKeyRingAction { RaiseDocumentKeyring = 1, CloseDocumentKeyring = 2 };

// Every keyring of the document, shown or hidden, is raised or closed; true
// when there was at least one. A keyring with unsaved changes may ask the
// user and stay open.
bool DocumentKeyringViewExists(int documentId, DocumentKeyRingAction action)
{
    const DocumentKeyringWindowFactory& factory = DocumentKeyringWindowFactory::current();
    return windowscan::RaiseOrClose(
        [&factory](const QWidget* window) { return factory.documentId(window); }, documentId,
        action == RaiseDocumentKeyring ? windowscan::Action::Raise : windowscan::Action::Close);
}

} // namespace

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

DocumentKeyringManager::~DocumentKeyringManager() = default;

void DocumentKeyringManager::processReply(const common::Opcode majorOpcode,
                                          const common::Opcode minorOpcode,
                                          const std::string& request, const std::string& reply)
{
    if (majorOpcode == DELETE_DOCUMENT)
        handleDeleteDocumentReply(majorOpcode, minorOpcode, request, reply);
    else if (majorOpcode == SELECT_DOCUMENT_KEY)
        handleSelectDocumentKeyReply(majorOpcode, minorOpcode, request, reply);
}

void DocumentKeyringManager::handleSelectDocumentKeyReply(const common::Opcode,
                                                          const common::Opcode minorOpcode,
                                                          const std::string& request,
                                                          const std::string& reply)
{
    if (minorOpcode != OPEN_DOCUMENT_KEYRING)
        return;
    kvis::data::SelectDocumentKeyRequest selectDocumentKeyRequest;
    if (!selectDocumentKeyRequest.ParseFromString(request))
        return;
    const int documentId = selectDocumentKeyRequest.document_key_document_id();
    // The name ends at its first NUL byte.
    const QString documentName =
        QString::fromUtf8(selectDocumentKeyRequest.document_key_document_name().c_str());

    // An open keyring keeps its keys, edited or not: the listing is dropped.
    if (DocumentKeyringViewExists(documentId, RaiseDocumentKeyring))
        return;

    data::ArenaReply<kvis::data::SelectDocumentKeyReply> selectDocumentKeyReply;
    if (!selectDocumentKeyReply.parse(reply))
        return;
    // A failed listing is not an empty keyring: saving it would look like the
    // document has no keys.
    if (selectDocumentKeyReply->sql_diag_rec().sqlc() != 0)
        return;

    const DocumentKeyringWindowFactory& factory = DocumentKeyringWindowFactory::current();
    AbstractViewWindow* keyring = factory.create(documentId, documentName);
    if (keyring == nullptr)
        return;
    // Filled before it is on the bus.
    for (const kvis::data::DocumentKey& key : selectDocumentKeyReply->document_key())
        factory.addDocumentKey(keyring, key);
    m_applicationComponent->connectAbstractViewWindow(keyring);
    keyring->show();
}

void DocumentKeyringManager::handleDeleteDocumentReply(const common::Opcode,
                                                       const common::Opcode,
                                                       const std::string& request,
                                                       const std::string& reply)
{
    kvis::data::DeleteDocumentRequest deleteDocumentRequest;
    kvis::data::DeleteDocumentReply deleteDocumentReply;
    if (!deleteDocumentRequest.ParseFromString(request)
        || !deleteDocumentReply.ParseFromString(reply))
        return;
    // A return code of 0 says that nothing was deleted: the keyring stays.
    if (deleteDocumentReply.return_code() == 0)
        return;
    const DbId documentId(deleteDocumentRequest.document_id());
    if (!documentId.null())
        DocumentKeyringViewExists(documentId, CloseDocumentKeyring);
}
