#ifndef QUILLON_CLIENT_MANAGER_USERGROUPBROWSERWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_USERGROUPBROWSERWINDOWFACTORY_H

class AbstractViewWindow;

// How the managers make the user-group browser windows; see ConsoleWindowFactory.
class UserGroupBrowserWindowFactory
{
public:
    UserGroupBrowserWindowFactory() = default;
    virtual ~UserGroupBrowserWindowFactory();

    // A new top-level window without a parent, or nullptr when none can be
    // made.
    virtual AbstractViewWindow* create() const;

    // The factory in use: the one installed last, or the program's own.
    static const UserGroupBrowserWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const UserGroupBrowserWindowFactory* factory);
};

#endif
