#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H

#include <string>

#include <QObject>

#include "buscodes.h"
#include "documentkeyringtraits.h"
#include "documentkeyringwindowfactory.h"
#include "recordkeyringmanager.h"

class ApplicationComponent;

// The view manager of the document keyring windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. A key
// listing (SELECT_DOCUMENT_KEY, DOCUMENT_KEYRING) opens the document's keyring
// with the keys in reply order, or raises the one already open; a deleted
// document (DELETE_DOCUMENT) closes its keyring.
class DocumentKeyringManager : public RecordKeyringManager<DocumentKeyringTraits, DocumentKeyringWindowFactory>
{
    Q_OBJECT

public:
    explicit DocumentKeyringManager(ApplicationComponent* applicationComponent);
    ~DocumentKeyringManager() override;

    void handleSelectDocumentKeyReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string& request, const std::string& reply);
    void handleDeleteDocumentReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                              const std::string& request, const std::string& reply);
};

#endif
