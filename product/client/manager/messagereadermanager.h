#ifndef QUILLON_CLIENT_MANAGER_MESSAGEREADERMANAGER_H
#define QUILLON_CLIENT_MANAGER_MESSAGEREADERMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the message reader windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. The
// request -43 opens (or raises) the reader of a message the user receives as a
// recipient; a deleted message (15) closes its readers.
class MessageReaderManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit MessageReaderManager(ApplicationComponent* applicationComponent);
    ~MessageReaderManager() override;

    void handleOpenMessage(const std::string& request);
    void handleDeleteMessage(const std::string& request, const std::string& reply);

public slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
