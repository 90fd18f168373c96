/*
 * Only builds and destroys the manager; MessageWindowManager, instantiated for the sender's side,
 * does the work.
 */
#include "messageeditormanager.h"

MessageEditorManager::MessageEditorManager(ApplicationComponent* applicationComponent)
    : MessageWindowManager(applicationComponent)
{
}

MessageEditorManager::~MessageEditorManager() = default;
