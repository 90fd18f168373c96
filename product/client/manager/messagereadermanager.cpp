#include "messagereadermanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "changejudge.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "messagereaderwindowfactory.h"
#include "windowscan.h"
#include "openmessagerequest3.pb.h"

namespace messagereadermanager {

enum MessageAction { RaiseMessageReader = 1, CloseMessageReader = 2 };

// Every reader of the message, shown or hidden, is raised or closed; true when
// there was at least one.
bool MessageReaderViewExists(int messageId, MessageAction action)
{
    const MessageReaderWindowFactory& factory = MessageReaderWindowFactory::current();
    return windowscan::RaiseOrClose(
        [&factory](const QWidget* window) { return factory.messageId(window); }, messageId,
        action == RaiseMessageReader ? windowscan::Action::Raise : windowscan::Action::Close);
}

} // namespace messagereadermanager

using namespace common;

MessageReaderManager::MessageReaderManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

MessageReaderManager::~MessageReaderManager() = default;

void MessageReaderManager::receiveRequest(const common::Opcode majorOpcode,
                                          const common::Opcode, const std::string& request)
{
    if (majorOpcode == local::OPEN_MESSAGE_AS_RECIPIENT)
        handleOpenMessage(request);
}

void MessageReaderManager::receiveReply(const common::Opcode majorOpcode,
                                        const common::Opcode, const std::string& request,
                                        const common::Ercode majorErcode,
                                        const common::Ercode minorErcode,
                                        const std::string& reply)
{
    if (majorErcode == er::SUCCESS && minorErcode == er::SUCCESS && majorOpcode == op::DELETE_MESSAGE)
        handleDeleteMessage(request, reply);
}

void MessageReaderManager::handleOpenMessage(const std::string& request)
{
    kvis::data::OpenMessageRequest openMessageRequest;
    if (!openMessageRequest.ParseFromString(request))
        return;
    const kvis::data::Message& message = openMessageRequest.message();
    // Only a received message opens here; the editor opens the others.
    if (!message.has_message_user_is_recipient() || !message.message_user_is_recipient())
        return;
    if (messagereadermanager::MessageReaderViewExists(message.message_id(),
                                                      messagereadermanager::RaiseMessageReader))
        return;
    AbstractViewWindow* reader = MessageReaderWindowFactory::current().create(message);
    if (reader == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(reader);
    reader->show();
}

void MessageReaderManager::handleDeleteMessage(const std::string& request,
                                               const std::string& reply)
{
    kvis::data::DeleteMessageRequest deleteMessageRequest;
    if (!deleteMessageRequest.ParseFromString(request))
        return;
    // Nothing deleted (a return code of 0, or a reply that cannot be read):
    // the readers stay.
    if (changes::Judge<kvis::data::DeleteMessageReply>(er::SUCCESS, er::SUCCESS, reply) != changes::Outcome::Made)
        return;
    messagereadermanager::MessageReaderViewExists(deleteMessageRequest.message_id(),
                                                  messagereadermanager::CloseMessageReader);
}
