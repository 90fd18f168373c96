#include "usergroupbrowsermanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "usergroupbrowserwindowfactory.h"

namespace {

constexpr common::Opcode OPEN_USER_GROUP_BROWSER = -31;

} // namespace

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

UserGroupBrowserManager::~UserGroupBrowserManager() = default;

void UserGroupBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                             const common::Opcode, const std::string&)
{
    if (majorOpcode != OPEN_USER_GROUP_BROWSER)
        return;
    AbstractViewWindow* window = UserGroupBrowserWindowFactory::current().create();
    if (window == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
