/*
 * Builds the client's component tree and manages its lifetime. The constructor creates the clock
 * and the view managers as children. It links the clock to the system connector, then links each
 * manager in turn. It hooks off-bus exchange auditing to the service router, then announces the
 * start before starting the clock. Destruction clears the auditor hook and stops the clock while
 * every link is still in place. Bus delivery runs in the order the links are made, so the linking
 * order sets who sees a message first.
 */
#include "applicationcomponent.h"

#include <string>

#include "buslink.h"
#include "clockcomponent.h"
#include "consolemanager.h"
#include "documentbrowsermanager.h"
#include "documenteditormanager.h"
#include "documentkeyringmanager.h"
#include "documentkeysmanager.h"
#include "folderkeyringmanager.h"
#include "folderkeysmanager.h"
#include "messagebrowsermanager.h"
#include "messageeditormanager.h"
#include "messagereadermanager.h"
#include "offbusexchange.h"
#include "usergroupbrowsermanager.h"

// Every node is created with this as its parent, so Qt's ownership deletes them all with this
// object; the destructor deletes nothing itself.
ApplicationComponent::ApplicationComponent(QObject* parent)
    : ApplicationComponentBase(parent),
      m_clockComponent(new ClockComponent(this)),
      m_consoleManager(new ConsoleManager(this)),
      m_userGroupBrowserManager(new UserGroupBrowserManager(this)),
      m_documentBrowserManager(new DocumentBrowserManager(this)),
      m_documentEditorManager(new DocumentEditorManager(this)),
      m_folderKeyringManager(new FolderKeyringManager(this)),
      m_documentKeyringManager(new DocumentKeyringManager(this)),
      m_documentKeysManager(new DocumentKeysManager(this)),
      m_folderKeysManager(new FolderKeysManager(this)),
      m_messageBrowserManager(new MessageBrowserManager(this)),
      m_messageEditorManager(new MessageEditorManager(this)),
      m_messageReaderManager(new MessageReaderManager(this))
{
    // The first manager that cannot be linked leaves the later ones unlinked.
    if (connectClockComponent()) {
        (void)(connectAbstractViewManager(m_consoleManager)
               && connectAbstractViewManager(m_userGroupBrowserManager)
               && connectAbstractViewManager(m_documentBrowserManager)
               && connectAbstractViewManager(m_documentEditorManager)
               && connectAbstractViewManager(m_folderKeyringManager)
               && connectAbstractViewManager(m_documentKeyringManager)
               && connectAbstractViewManager(m_documentKeysManager)
               && connectAbstractViewManager(m_folderKeysManager)
               && connectAbstractViewManager(m_messageBrowserManager)
               && connectAbstractViewManager(m_messageEditorManager)
               && connectAbstractViewManager(m_messageReaderManager));
    }
    // A read that the audit trail follows on the bus is followed off it too.
    ServiceRouter* router = m_serviceRouter;
    // The hook is process-wide and holds the router pointer raw, which is why the destructor
    // clears it before the router can go.
    OffBusExchange::setAuditor([router](int majorOpcode, int minorOpcode, const std::string& request,
                                        int majorErcode, int minorErcode, const std::string& reply) {
        router->auditOffBusReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    });
    // Whatever the links gave: the console manager opens the console on the
    // start event, which runs before the clock is asked to start.
    emit deliverEvent(common::ev::APPLICATION_STARTED, common::tag::DEFAULT, std::string());
    emit deliverRequest(common::local::START_CLOCK, common::tag::DEFAULT, std::string());
}

ApplicationComponent::~ApplicationComponent()
{
    // Cleared first, so an off-bus exchange during teardown can no longer reach the router through
    // the captured pointer.
    OffBusExchange::setAuditor(nullptr);
    // The children (managers, clock, nodes) are still linked here.
    emit deliverRequest(common::local::STOP_CLOCK, common::tag::DEFAULT, std::string());
}

// The clock's events and replies go up to the system connector, and requests come down from it; &&
// stops at the first failed link, leaving the later ones unmade.
bool ApplicationComponent::connectClockComponent() const
{
    return bus::ConnectEvent(m_clockComponent, m_systemConnector)
        && bus::ConnectReply(m_clockComponent, m_systemConnector)
        && bus::ConnectRequest(m_systemConnector, m_clockComponent);
}
