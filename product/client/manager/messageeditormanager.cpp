#include "messageeditormanager.h"

MessageEditorManager::MessageEditorManager(ApplicationComponent* applicationComponent)
    : MessageEditorManagerBase(applicationComponent)
{
}

MessageEditorManager::~MessageEditorManager() = default;
