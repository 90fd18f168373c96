#ifndef QUILLON_CLIENT_MANAGER_MESSAGEREADERMANAGER_H
#define QUILLON_CLIENT_MANAGER_MESSAGEREADERMANAGER_H

#include "messagereaderwindowfactory.h"
#include "messagewindowmanager.h"

// The view manager of the message reader windows. The request to open a
// message as a recipient opens (or raises) the reader of a message the user
// receives as a recipient; a deleted message closes its readers.
class MessageReaderManager
    : public MessageWindowManager<MessageReaderWindowFactory, common::local::OPEN_MESSAGE_AS_RECIPIENT, true>
{
    Q_OBJECT

public:
    explicit MessageReaderManager(ApplicationComponent* applicationComponent);
    ~MessageReaderManager() override;
};

#endif
