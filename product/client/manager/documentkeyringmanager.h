#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the document keyring windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. A key
// listing (36, -34) opens the document's keyring with the keys in reply order,
// or raises the one already open; a deleted document (7) closes its keyring.
class DocumentKeyringManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentKeyringManager(ApplicationComponent* applicationComponent);
    ~DocumentKeyringManager() override;

    void handleSelectDocumentKeyReply(const common::Opcode majorOpcode,
                                      const common::Opcode minorOpcode,
                                      const std::string& request, const std::string& reply);
    void handleDeleteDocumentReply(const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const std::string& request,
                                   const std::string& reply);

protected slots:
    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const std::string& reply = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
