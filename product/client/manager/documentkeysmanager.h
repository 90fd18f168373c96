#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the windows that list the document keys given to the user. It sits on the bus between the service
// connector and the executive connector and links every window it creates to
// the bus through the application component, its parent. Each request
// (-27, any minor) opens one more window.
class DocumentKeysManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentKeysManager(ApplicationComponent* applicationComponent);
    ~DocumentKeysManager() override;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
