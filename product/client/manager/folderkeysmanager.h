#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYSMANAGER_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYSMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the windows that list the folder keys given to the user. It sits on the bus between the service
// connector and the executive connector and links every window it creates to
// the bus through the application component, its parent. Each request
// (-28, any minor) opens one more window.
class FolderKeysManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit FolderKeysManager(ApplicationComponent* applicationComponent);
    ~FolderKeysManager() override;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
