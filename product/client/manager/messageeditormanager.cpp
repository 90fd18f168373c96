#include "messageeditormanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "changejudge.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "messageeditorwindowfactory.h"
#include "windowscan.h"
#include "openmessagerequest3.pb.h"

namespace messageeditormanager {

enum MessageAction { RaiseMessageEditor = 1, CloseMessageEditor = 2 };

// Every editor of the message, shown or hidden, is raised or closed; true when
// there was at least one.
bool MessageEditorViewExists(int messageId, MessageAction action)
{
    const MessageEditorWindowFactory& factory = MessageEditorWindowFactory::current();
    return windowscan::RaiseOrClose(
        [&factory](const QWidget* window) { return factory.messageId(window); }, messageId,
        action == RaiseMessageEditor ? windowscan::Action::Raise : windowscan::Action::Close);
}

} // namespace messageeditormanager

using namespace common;

MessageEditorManager::MessageEditorManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

MessageEditorManager::~MessageEditorManager() = default;

void MessageEditorManager::receiveRequest(const common::Opcode majorOpcode,
                                          const common::Opcode, const std::string& request)
{
    if (majorOpcode == local::OPEN_MESSAGE_AS_SENDER)
        handleOpenMessage(request);
}

void MessageEditorManager::receiveReply(const common::Opcode majorOpcode,
                                        const common::Opcode, const std::string& request,
                                        const common::Ercode majorErcode,
                                        const common::Ercode minorErcode,
                                        const std::string& reply)
{
    if (majorErcode == er::SUCCESS && minorErcode == er::SUCCESS && majorOpcode == op::DELETE_MESSAGE)
        handleDeleteMessage(request, reply);
}

void MessageEditorManager::handleOpenMessage(const std::string& request)
{
    kvis::data::OpenMessageRequest openMessageRequest;
    if (!openMessageRequest.ParseFromString(request))
        return;
    const kvis::data::Message& message = openMessageRequest.message();
    // A received message opens in the reader.
    if (message.has_message_user_is_recipient() && message.message_user_is_recipient())
        return;
    if (messageeditormanager::MessageEditorViewExists(message.message_id(),
                                                      messageeditormanager::RaiseMessageEditor))
        return;
    AbstractViewWindow* editor = MessageEditorWindowFactory::current().create(message);
    if (editor == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(editor);
    editor->show();
}

void MessageEditorManager::handleDeleteMessage(const std::string& request,
                                               const std::string& reply)
{
    kvis::data::DeleteMessageRequest deleteMessageRequest;
    if (!deleteMessageRequest.ParseFromString(request))
        return;
    // Nothing deleted (a return code of 0, or a reply that cannot be read):
    // the editors stay.
    if (changes::Judge<kvis::data::DeleteMessageReply>(er::SUCCESS, er::SUCCESS, reply) != changes::Outcome::Made)
        return;
    messageeditormanager::MessageEditorViewExists(deleteMessageRequest.message_id(),
                                                  messageeditormanager::CloseMessageEditor);
}
