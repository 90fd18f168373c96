#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYSMANAGER_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYSMANAGER_H

#include <QObject>

#include "buscodes.h"
#include "folderkeyswindowfactory.h"
#include "windowopeningmanager.h"

class ApplicationComponent;

// The view manager of the windows that list the folder keys given to the user.
// It sits on the bus between the service connector and the executive connector
// and links every window it creates to the bus through the application
// component, its parent. Each request (OPEN_FOLDER_KEYS, any minor) opens one
// more window.
class FolderKeysManager
    : public WindowOpeningManager<FolderKeysWindowFactory, common::local::OPEN_FOLDER_KEYS>
{
    Q_OBJECT

public:
    explicit FolderKeysManager(ApplicationComponent* applicationComponent);
    ~FolderKeysManager() override;
};

#endif
