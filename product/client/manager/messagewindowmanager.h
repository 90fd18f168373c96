#ifndef QUILLON_CLIENT_MANAGER_MESSAGEWINDOWMANAGER_H
#define QUILLON_CLIENT_MANAGER_MESSAGEWINDOWMANAGER_H

#include <string>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// What the managers of the message editor and the message reader windows
// share. Each sits on the bus between the service connector and the executive
// connector and links every window it creates to the bus through the
// application component, its parent. Its open request opens (or raises) the
// window of a message of its side, the sender's (`ForRecipient` false) or a
// recipient's (`ForRecipient` true); a deleted message closes its windows.
// `Factory` makes and recognises the windows.
template <class Factory, common::Opcode OpenOpcode, bool ForRecipient>
class MessageWindowManager : public AbstractViewManager
{
public:
    explicit MessageWindowManager(ApplicationComponent* applicationComponent);
    ~MessageWindowManager() override;

    void handleOpenMessage(const std::string& request);
    void handleDeleteMessage(const std::string& request, const std::string& reply);

    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                      common::Ercode majorErcode, common::Ercode minorErcode, const std::string& reply) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
