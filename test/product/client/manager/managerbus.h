#ifndef QUILLON_TEST_CLIENT_MANAGER_MANAGERBUS_H
#define QUILLON_TEST_CLIENT_MANAGER_MANAGERBUS_H

#include <memory>
#include <string>

#include "fakewindowfactories.h"
#include "temporarysettings.h"

class ApplicationComponent;
class ExecutiveConnector;
class ServiceConnector;

namespace managertest {

// The whole bus of the client, built with the fake window factories in use
// (so the start event opens a fake console), with an empty journal and
// isolated settings. Messages enter where they enter in the program:
// requests as a view window sends them, replies and events as they come up
// from below the service router.
class ManagerBus
{
public:
    ManagerBus();
    ~ManagerBus();
    ManagerBus(const ManagerBus&) = delete;
    ManagerBus& operator=(const ManagerBus&) = delete;

    void request(int major, int minor, const std::string& payload = std::string());
    void reply(int major, int minor, const std::string& request, int majorErcode,
               int minorErcode, const std::string& reply);
    void event(int major, int minor, const std::string& payload = std::string());

    // Runs the deletions that closed windows asked for, as the event loop
    // would before the next user action.
    static void Settle();

private:
    testing_support::TemporarySettings m_settings;
    InstalledFakeFactories m_factories;
    std::unique_ptr<ApplicationComponent> m_component;
    ExecutiveConnector* m_executiveConnector = nullptr;
    ServiceConnector* m_serviceConnector = nullptr;
};

} // namespace managertest

#endif
