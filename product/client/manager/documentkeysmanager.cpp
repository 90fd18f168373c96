/*
 * Only forwards the application component; WindowOpeningManager does the work.
 */
#include "documentkeysmanager.h"

DocumentKeysManager::DocumentKeysManager(ApplicationComponent* applicationComponent)
    : WindowOpeningManager(applicationComponent)
{
}

DocumentKeysManager::~DocumentKeysManager() = default;
