/*
 * Keeps document editor windows in step with the server's replies. A document selection opens an
 * editor for each returned document. A single-key selection opens the key's document under the
 * key's security descriptor and reports the outcome to DocumentKeyOpener. A confirmed deletion
 * closes every editor of the document. Editors are found by scanning windows through the installed
 * DocumentEditorWindowFactory's documentId, so an editor that is already open is raised instead of
 * made again. The request that says editor options changed is passed on as a bus event.
 */
#include "documenteditormanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "changejudge.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "documenteditorwindowfactory.h"
#include "documentkeyopener.h"
#include "readjudge.h"
#include "windowscan.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

namespace {

// Chooses between raising and closing in DocumentEditorViewExists.
enum DocumentAction { RaiseDocumentEditor = 1, CloseDocumentEditor = 2 };

// Every editor of the document, shown or hidden, is raised or closed; true
// when there was at least one.
bool DocumentEditorViewExists(int documentId, DocumentAction action)
{
    // The lambda lets windowscan ask the factory in use which document each window edits.
    const DocumentEditorWindowFactory& factory = DocumentEditorWindowFactory::current();
    return windowscan::RaiseOrClose(
        [&factory](const QWidget* window) { return factory.documentId(window); }, documentId,
        action == RaiseDocumentEditor ? windowscan::Action::Raise : windowscan::Action::Close);
}

// An open editor of the document is raised and keeps its content; the new
// copy is dropped.
void OpenDocument(ApplicationComponent* component, const kvis::data::Document& document)
{
    if (DocumentEditorViewExists(document.document_id(), RaiseDocumentEditor))
        return;
    // The editor is made over the document as it arrives here; for a key, that already carries the
    // key's descriptor.
    AbstractViewWindow* editor = DocumentEditorWindowFactory::current().create(document);
    if (editor == nullptr)
        return;
    component->connectAbstractViewWindow(editor);
    editor->show();
}

} // namespace

DocumentEditorManager::DocumentEditorManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

DocumentEditorManager::~DocumentEditorManager() = default;

void DocumentEditorManager::receiveRequest(const common::Opcode majorOpcode,
                                           const common::Opcode, const std::string&)
{
    // Any minor code and payload are ignored; the event always carries the default tag and an
    // empty payload.
    if (majorOpcode == common::local::EDITOR_OPTIONS_CHANGED)
        emit deliverEvent(common::ev::EDITOR_OPTIONS_CHANGED, common::tag::DEFAULT, std::string());
}

void DocumentEditorManager::processReply(const common::Opcode majorOpcode,
                                         const common::Opcode minorOpcode,
                                         const std::string& request, const std::string& reply)
{
    // The two selections are handled only with the open-document tag, so their other minor codes
    // and any other opcodes are ignored, while a deletion is handled with any minor code.
    if (majorOpcode == common::op::SELECT_DOCUMENT && minorOpcode == common::tag::OPEN_DOCUMENT)
        handleSelectDocumentReply(majorOpcode, minorOpcode, request, reply);
    else if (majorOpcode == common::op::SELECT_DOCUMENT_KEY && minorOpcode == common::tag::OPEN_DOCUMENT)
        handleSelectDocumentKeyReply(majorOpcode, minorOpcode, request, reply);
    else if (majorOpcode == common::op::DELETE_DOCUMENT)
        handleDeleteDocumentReply(majorOpcode, minorOpcode, request, reply);
}

// Ignores both opcodes and reads only the request and the reply.
void DocumentEditorManager::handleSelectDocumentReply(const common::Opcode,
                                                      const common::Opcode,
                                                      const std::string& request,
                                                      const std::string& reply)
{
    kvis::data::SelectDocumentRequest selectDocumentRequest;
    kvis::data::SelectDocumentReply selectDocumentReply;
    // Replies with another error pair do not come here; the window that asked
    // says why nothing opened.
    if (!selectDocumentRequest.ParseFromString(request)
        || reads::Judge(common::er::SUCCESS, common::er::SUCCESS, reply, selectDocumentReply) != reads::Outcome::Read)
        return;
    // Each document in the reply is opened in turn; an empty reply opens nothing.
    for (const kvis::data::Document& document : selectDocumentReply.document())
        OpenDocument(m_applicationComponent, document);
}

void DocumentEditorManager::handleSelectDocumentKeyReply(const common::Opcode,
                                                         const common::Opcode,
                                                         const std::string& request,
                                                         const std::string& reply)
{
    kvis::data::SelectDocumentKeyRequest selectDocumentKeyRequest;
    kvis::data::SelectDocumentKeyReply selectDocumentKeyReply;
    // An unparsable request returns before any report, so the key opener hears nothing in that
    // case.
    if (!selectDocumentKeyRequest.ParseFromString(request))
        return;
    // The key opener hears what became of its request: the key's emphasis
    // goes only when the document opened.
    const reads::Outcome read =
        reads::Judge(common::er::SUCCESS, common::er::SUCCESS, reply, selectDocumentKeyReply);
    if (read == reads::Outcome::Unreadable) {
        DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::Unreadable);
        return;
    }
    // A reply with no key, or with more than one, counts as not opened, as does any outcome other
    // than Read.
    if (read != reads::Outcome::Read || selectDocumentKeyReply.document_key_size() != 1) {
        DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::NotOpened);
        return;
    }
    // The editor grants what the key grants, not what the owner's descriptor
    // of the document says.
    const kvis::data::DocumentKey& key = selectDocumentKeyReply.document_key(0);
    // A copy, so the reply's key is left unchanged when its descriptor replaces the document's.
    kvis::data::Document document = key.document_key_document();
    *document.mutable_document_security_descriptor() = key.document_key_security_descriptor();
    OpenDocument(m_applicationComponent, document);
    // Reported after OpenDocument even when an open editor was raised instead of made, or when the
    // factory made none.
    DocumentKeyOpener::reportOpening(DocumentKeyOpener::Opening::Opened);
}

// Errors reach the key opener only for the single-key selection with the open-document tag. An
// error pair that is not a no-reply gives NotOpened, and a missing reply gives Unreadable or
// NotAnswered as reads::Unusable() decides. Errors of every other request are ignored.
void DocumentEditorManager::processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                         const std::string&, const common::Ercode majorErcode,
                                         const common::Ercode minorErcode, const std::string&)
{
    // No answer at all is told apart from a refusal: the key may open later.
    if (majorOpcode == common::op::SELECT_DOCUMENT_KEY && minorOpcode == common::tag::OPEN_DOCUMENT)
        DocumentKeyOpener::reportOpening(!reads::NoReply(majorErcode, minorErcode) ? DocumentKeyOpener::Opening::NotOpened
                                         : reads::Unusable() == reads::Outcome::Unreadable
                                             ? DocumentKeyOpener::Opening::Unreadable
                                             : DocumentKeyOpener::Opening::NotAnswered);
}

void DocumentEditorManager::handleDeleteDocumentReply(const common::Opcode,
                                                      const common::Opcode,
                                                      const std::string& request,
                                                      const std::string& reply)
{
    // A request that does not parse leaves every editor open, since its document id is unknown.
    kvis::data::DeleteDocumentRequest deleteDocumentRequest;
    if (!deleteDocumentRequest.ParseFromString(request))
        return;
    // Only a deletion the server made closes the editors.
    if (changes::Judge<kvis::data::DeleteDocumentReply>(common::er::SUCCESS, common::er::SUCCESS, reply)
        != changes::Outcome::Made)
        return;
    // The scan's result is not needed: having no editor of the deleted document is not an error.
    DocumentEditorViewExists(deleteDocumentRequest.document_id(), CloseDocumentEditor);
}
