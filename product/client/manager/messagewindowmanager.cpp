/*
 * Defines the manager shared by the editor and the reader windows and instantiates it for both at
 * the end. An open request is parsed and checked against the side the instance serves. It then
 * either raises the message's open windows or makes, links and shows a new one. A DELETE_MESSAGE
 * reply with both codes at SUCCESS is parsed and judged, and when the deletion was made, that
 * message id's windows close. Windows are found by scanning the top-level widgets through the
 * factory's messageId.
 */
#include "messagewindowmanager.h"

#include <optional>

#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "changejudge.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "messageeditorwindowfactory.h"
#include "messagereaderwindowfactory.h"
#include "openmessagerequest3.pb.h"
#include "windowscan.h"

using namespace common;

namespace {

// Every window of the message, shown or hidden, is raised or closed; true
// when there was at least one.
template <class Factory>
bool RaiseOrClose(int messageId, windowscan::Action action)
{
    // The lambda asks the factory in use for each window's message id; widgets it does not
    // recognise give nothing and never match.
    const Factory& factory = Factory::current();
    return windowscan::RaiseOrClose([&factory](const QWidget* window) { return factory.messageId(window); },
                                    messageId, action);
}

} // namespace

// The application component is kept to link each created window to the bus.
template <class Factory, Opcode OpenOpcode, bool ForRecipient>
MessageWindowManager<Factory, OpenOpcode, ForRecipient>::MessageWindowManager(
    ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

template <class Factory, Opcode OpenOpcode, bool ForRecipient>
MessageWindowManager<Factory, OpenOpcode, ForRecipient>::~MessageWindowManager() = default;

template <class Factory, Opcode OpenOpcode, bool ForRecipient>
void MessageWindowManager<Factory, OpenOpcode, ForRecipient>::receiveRequest(const Opcode majorOpcode,
                                                                            const Opcode,
                                                                            const std::string& request)
{
    // Only this instance's open code is acted on; the minor code is ignored, and so is the other
    // side's open code.
    if (majorOpcode == OpenOpcode)
        handleOpenMessage(request);
}

template <class Factory, Opcode OpenOpcode, bool ForRecipient>
void MessageWindowManager<Factory, OpenOpcode, ForRecipient>::receiveReply(const Opcode majorOpcode, const Opcode,
                                                                          const std::string& request,
                                                                          const Ercode majorErcode,
                                                                          const Ercode minorErcode,
                                                                          const std::string& reply)
{
    // A failed reply, or a reply to anything but DELETE_MESSAGE, leaves every window open.
    if (majorErcode == er::SUCCESS && minorErcode == er::SUCCESS && majorOpcode == op::DELETE_MESSAGE)
        handleDeleteMessage(request, reply);
}

template <class Factory, Opcode OpenOpcode, bool ForRecipient>
void MessageWindowManager<Factory, OpenOpcode, ForRecipient>::handleOpenMessage(const std::string& request)
{
    kvis::data::OpenMessageRequest openMessageRequest;
    // A request that does not parse opens nothing.
    if (!openMessageRequest.ParseFromString(request))
        return;
    const kvis::data::Message& message = openMessageRequest.message();
    // A received message opens in the reader, every other in the editor.
    const bool received = message.has_message_user_is_recipient() && message.message_user_is_recipient();
    // A missing flag counts as not received. For example, a received message gives true, so the
    // editor instance (false) returns and only the reader instance goes on.
    if (received != ForRecipient)
        return;
    // When a window of this message id is already open, it is raised and no second window is made.
    if (RaiseOrClose<Factory>(message.message_id(), windowscan::Action::Raise))
        return;
    // Reached only when no window of the message exists; a factory that returns nullptr leaves
    // nothing open.
    AbstractViewWindow* window = Factory::current().create(message);
    if (window == nullptr)
        return;
    // The window is linked to the bus through the application component and only then shown.
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}

template <class Factory, Opcode OpenOpcode, bool ForRecipient>
void MessageWindowManager<Factory, OpenOpcode, ForRecipient>::handleDeleteMessage(const std::string& request,
                                                                                 const std::string& reply)
{
    kvis::data::DeleteMessageRequest deleteMessageRequest;
    // An unreadable request gives no message id, so nothing closes.
    if (!deleteMessageRequest.ParseFromString(request))
        return;
    // Nothing deleted (a return code of 0, or a reply that cannot be read):
    // the windows stay.
    if (changes::Judge<kvis::data::DeleteMessageReply>(er::SUCCESS, er::SUCCESS, reply) != changes::Outcome::Made)
        return;
    // Each instance closes only the windows its own factory recognises, editors or readers.
    RaiseOrClose<Factory>(deleteMessageRequest.message_id(), windowscan::Action::Close);
}

// The members are defined only in this file, so these two instantiations are the only combinations
// that link.
template class MessageWindowManager<MessageEditorWindowFactory, local::OPEN_MESSAGE_AS_SENDER, false>;
template class MessageWindowManager<MessageReaderWindowFactory, local::OPEN_MESSAGE_AS_RECIPIENT, true>;
