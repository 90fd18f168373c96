#ifndef QUILLON_CLIENT_MANAGER_WINDOWOPENINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_WINDOWOPENINGMANAGER_H

#include <string>

#include "abstractviewmanager.h"
#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "buscodes.h"

// A view manager that opens one more window of its kind for every request
// whose major code is `OpenRequest`, whatever its minor code and payload:
// `Factory` makes the window, which is linked to the bus and shown.
template <class Factory, common::Opcode OpenRequest>
class WindowOpeningManager : public AbstractViewManager
{
public:
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode = 1,
                        const std::string& = std::string()) override
    {
        if (majorOpcode != OpenRequest)
            return;
        AbstractViewWindow* window = Factory::current().create();
        if (window == nullptr)
            return;
        m_applicationComponent->connectAbstractViewWindow(window);
        window->show();
    }

protected:
    explicit WindowOpeningManager(ApplicationComponent* applicationComponent)
        : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
    {
    }

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
