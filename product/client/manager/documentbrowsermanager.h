#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the document browser windows. It sits on the bus
// between the service connector and the executive connector and links every
// window it creates to the bus through the application component, its parent.
// The request (-26, 1) opens an empty browser; (-26, -36) opens one browser
// per folder key of its OpenFolderKeyRequest and lets it open the key.
class DocumentBrowserManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit DocumentBrowserManager(ApplicationComponent* applicationComponent);
    ~DocumentBrowserManager() override;

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
