/*
 * Opens one more user-group browser for each OPEN_USER_GROUP_BROWSER request. The current factory
 * makes it, the application component links it to the bus, and then it is shown.
 */
#include "usergroupbrowsermanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "usergroupbrowserwindowfactory.h"

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

UserGroupBrowserManager::~UserGroupBrowserManager() = default;

void UserGroupBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                             const common::Opcode, const std::string&)
{
    // The minor code and the payload are ignored, and other major codes do nothing.
    if (majorOpcode != common::local::OPEN_USER_GROUP_BROWSER)
        return;
    AbstractViewWindow* window = UserGroupBrowserWindowFactory::current().create();
    // A factory may make nothing, and then no window opens.
    if (window == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
