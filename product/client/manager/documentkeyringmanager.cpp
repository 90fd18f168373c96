/*
 * Binds the document keyring to the generic RecordKeyringManager. A document-key listing reply
 * goes with its minor code to openKeyring, and a document deletion reply goes to closeKeyring.
 * DocumentKeyringTraits and DocumentKeyringWindowFactory supply the document-specific parts.
 */
#include "documentkeyringmanager.h"

DocumentKeyringManager::DocumentKeyringManager(ApplicationComponent* applicationComponent)
    : RecordKeyringManager(applicationComponent)
{
}

DocumentKeyringManager::~DocumentKeyringManager() = default;

void DocumentKeyringManager::handleSelectDocumentKeyReply(const common::Opcode, const common::Opcode minorOpcode,
                                             const std::string& request, const std::string& reply)
{
    openKeyring(minorOpcode, request, reply);
}

void DocumentKeyringManager::handleDeleteDocumentReply(const common::Opcode, const common::Opcode,
                                          const std::string& request, const std::string& reply)
{
    closeKeyring(request, reply);
}
