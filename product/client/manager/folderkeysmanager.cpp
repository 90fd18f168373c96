/*
 * Only builds and destroys the manager; WindowOpeningManager answers its requests.
 */
#include "folderkeysmanager.h"

FolderKeysManager::FolderKeysManager(ApplicationComponent* applicationComponent)
    : WindowOpeningManager(applicationComponent)
{
}

FolderKeysManager::~FolderKeysManager() = default;
