#include "messagereadermanager.h"

MessageReaderManager::MessageReaderManager(ApplicationComponent* applicationComponent)
    : MessageReaderManagerBase(applicationComponent)
{
}

MessageReaderManager::~MessageReaderManager() = default;
