#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H

#include <QObject>

#include "buscodes.h"
#include "documentkeyswindowfactory.h"
#include "windowopeningmanager.h"

class ApplicationComponent;

// The view manager of the windows that list the document keys given to the user.
// It sits on the bus between the service connector and the executive connector
// and links every window it creates to the bus through the application
// component, its parent. Each request (OPEN_DOCUMENT_KEYS, any minor) opens one
// more window.
class DocumentKeysManager
    : public WindowOpeningManager<DocumentKeysWindowFactory, common::local::OPEN_DOCUMENT_KEYS>
{
    Q_OBJECT

public:
    explicit DocumentKeysManager(ApplicationComponent* applicationComponent);
    ~DocumentKeysManager() override;
};

#endif
