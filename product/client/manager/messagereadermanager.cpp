/*
 * Only builds and destroys the manager; MessageWindowManager, instantiated for the recipient's
 * side, does the work.
 */
#include "messagereadermanager.h"

MessageReaderManager::MessageReaderManager(ApplicationComponent* applicationComponent)
    : MessageWindowManager(applicationComponent)
{
}

MessageReaderManager::~MessageReaderManager() = default;
