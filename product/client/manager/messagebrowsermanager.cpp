/*
 * Routes two bus requests to the message browser windows. A request to open a browser makes one
 * through the current factory, links it to the bus and shows it. A request to open a message as
 * recipient is parsed, and the message goes to every top-level widget the factory recognises as a
 * browser. No list of browsers is kept; they are found anew on each request.
 */
#include "messagebrowsermanager.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "messagebrowserwindowfactory.h"
#include "windowscan.h"
#include "openmessagerequest3.pb.h"

using namespace common;

MessageBrowserManager::MessageBrowserManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

MessageBrowserManager::~MessageBrowserManager() = default;

void MessageBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                           const common::Opcode, const std::string& request)
{
    // The minor code is ignored, and any other major code does nothing.
    if (majorOpcode == local::OPEN_MESSAGE_BROWSER)
        handleNewMessageBrowser(request);
    else if (majorOpcode == local::OPEN_MESSAGE_AS_RECIPIENT)
        handleOpenMessage(request);
}

// The payload is not read; each call opens one more browser.
void MessageBrowserManager::handleNewMessageBrowser(const std::string&)
{
    AbstractViewWindow* browser = MessageBrowserWindowFactory::current().create();
    // A factory that makes nothing leaves nothing to link or show.
    if (browser == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(browser);
    browser->show();
}

void MessageBrowserManager::handleOpenMessage(const std::string& request)
{
    kvis::data::OpenMessageRequest openMessageRequest;
    // A request that does not parse is dropped without a reply.
    if (!openMessageRequest.ParseFromString(request))
        return;
    const kvis::data::Message& message = openMessageRequest.message();
    // A message without the recipient flag, or with it false, reaches no browser.
    if (!message.has_message_user_is_recipient() || !message.message_user_is_recipient())
        return;

    // A browser marks the message by sending an update, whose reply comes
    // back up the bus before the call returns and may close windows.
    const MessageBrowserWindowFactory& factory = MessageBrowserWindowFactory::current();
    // The list is taken once before the loop, and a window deleted while another handles the
    // message becomes a null pointer and is skipped.
    for (const QPointer<QWidget>& window : windowscan::TopLevelWindows()) {
        if (!window.isNull())
            factory.handleOpenMessage(window, message);
    }
}
