#ifndef QUILLON_CLIENT_MANAGER_USERGROUPBROWSERMANAGER_H
#define QUILLON_CLIENT_MANAGER_USERGROUPBROWSERMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the user-group browser windows. It sits on the bus between the service
// connector and the executive connector and links every window it creates to
// the bus through the application component, its parent. Each request
// (-31, any minor) opens one more window.
class UserGroupBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit UserGroupBrowserManager(ApplicationComponent* applicationComponent);
    ~UserGroupBrowserManager() override;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
