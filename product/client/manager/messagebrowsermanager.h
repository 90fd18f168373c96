#ifndef QUILLON_CLIENT_MANAGER_MESSAGEBROWSERMANAGER_H
#define QUILLON_CLIENT_MANAGER_MESSAGEBROWSERMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the message browser windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. The
// request to open a message browser opens one; the opening of a received
// message lets every open browser mark the message as read.
class MessageBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit MessageBrowserManager(ApplicationComponent* applicationComponent);
    ~MessageBrowserManager() override;

    void handleNewMessageBrowser(const std::string& request);
    void handleOpenMessage(const std::string& request);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
