/*
 * Gives view managers do-nothing defaults for requests and events. receiveReply sorts each reply
 * by its two error codes into processReply or processError, whose defaults are also empty, so a
 * subclass overrides only the hooks it needs.
 */
#include "abstractviewmanager.h"

AbstractViewManager::AbstractViewManager(QObject* parent) : Component(parent) {}

AbstractViewManager::~AbstractViewManager() = default;

// Incoming requests are ignored unless a subclass overrides this.
void AbstractViewManager::receiveRequest(const common::Opcode, const common::Opcode,
                                         const std::string&)
{
}

void AbstractViewManager::receiveReply(const common::Opcode majorOpcode,
                                       const common::Opcode minorOpcode,
                                       const std::string& request,
                                       const common::Ercode majorErcode,
                                       const common::Ercode minorErcode,
                                       const std::string& reply)
{
    // Only when both codes equal SUCCESS does the reply reach processReply. Any other pair goes to
    // processError with the codes and the reply text.
    if (majorErcode == common::er::SUCCESS && minorErcode == common::er::SUCCESS)
        processReply(majorOpcode, minorOpcode, request, reply);
    else
        processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

// Events are ignored by default.
void AbstractViewManager::receiveEvent(const common::Evcode, const common::Evcode,
                                       const std::string&)
{
}

void AbstractViewManager::processReply(const common::Opcode, const common::Opcode,
                                       const std::string&, const std::string&)
{
}

void AbstractViewManager::processError(const common::Opcode, const common::Opcode,
                                       const std::string&, const common::Ercode,
                                       const common::Ercode, const std::string&)
{
}
