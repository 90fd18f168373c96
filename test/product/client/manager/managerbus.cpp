/*
 * Builds the client's application component and feeds messages into it where the program would:
 * requests go through the executive connector found among the component's children, and replies
 * and events go through its service connector. If a connector is not found, its entry methods do
 * nothing. Teardown deletes the component, then every fake window still alive, and then runs the
 * deferred deletions those steps posted.
 */
#include "managerbus.h"

#include <QCoreApplication>
#include <QEvent>

#include "applicationcomponent.h"
#include "executiveconnector.h"
#include "fakewindows.h"
#include "serviceconnector.h"

namespace managertest {

ManagerBus::ManagerBus()
{
    // Cleared before the component is built, so the console that the start event opens is the
    // first thing the journal holds.
    Journal().clear();
    m_component = std::make_unique<ApplicationComponent>();
    m_executiveConnector = m_component->findChild<ExecutiveConnector*>();
    m_serviceConnector = m_component->findChild<ServiceConnector*>();
}

ManagerBus::~ManagerBus()
{
    m_component.reset();
    FakeWindow::DeleteAll();
    Settle();
}

void ManagerBus::request(int major, int minor, const std::string& payload)
{
    if (m_executiveConnector != nullptr)
        m_executiveConnector->receiveRequest(major, minor, payload);
}

void ManagerBus::reply(int major, int minor, const std::string& request, int majorErcode,
                       int minorErcode, const std::string& reply)
{
    if (m_serviceConnector != nullptr)
        m_serviceConnector->receiveReply(major, minor, request, majorErcode, minorErcode, reply);
}

void ManagerBus::event(int major, int minor, const std::string& payload)
{
    if (m_serviceConnector != nullptr)
        m_serviceConnector->receiveEvent(major, minor, payload);
}

void ManagerBus::Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace managertest
