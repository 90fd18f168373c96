/*
 * Makes the user-group browser windows as parentless UserGroupBrowserView objects. A file-local
 * pointer lets an installed factory replace the program's own.
 */
#include "usergroupbrowserwindowfactory.h"

#include "abstractviewwindow.h"
#include "usergroupbrowserview.h"

namespace {

const UserGroupBrowserWindowFactory* g_installed = nullptr;

} // namespace

UserGroupBrowserWindowFactory::~UserGroupBrowserWindowFactory() = default;

AbstractViewWindow* UserGroupBrowserWindowFactory::create() const
{
    return new UserGroupBrowserView(nullptr);
}

const UserGroupBrowserWindowFactory& UserGroupBrowserWindowFactory::current()
{
    static const UserGroupBrowserWindowFactory program;
    // The built-in instance is made on first use and serves whenever no factory is installed;
    // install(nullptr) brings it back.
    return g_installed != nullptr ? *g_installed : program;
}

void UserGroupBrowserWindowFactory::install(const UserGroupBrowserWindowFactory* factory)
{
    g_installed = factory;
}
