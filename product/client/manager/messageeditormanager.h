#ifndef QUILLON_CLIENT_MANAGER_MESSAGEEDITORMANAGER_H
#define QUILLON_CLIENT_MANAGER_MESSAGEEDITORMANAGER_H

#include "messageeditorwindowfactory.h"
#include "messagewindowmanager.h"

// The view manager of the message editor windows. The request to open a
// message as its sender opens (or raises) the editor of a message the user
// does not receive as a recipient; a deleted message closes its editors.
class MessageEditorManager
    : public MessageWindowManager<MessageEditorWindowFactory, common::local::OPEN_MESSAGE_AS_SENDER, false>
{
    Q_OBJECT

public:
    explicit MessageEditorManager(ApplicationComponent* applicationComponent);
    ~MessageEditorManager() override;
};

#endif
