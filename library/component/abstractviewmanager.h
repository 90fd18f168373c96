#ifndef QUILLON_COMPONENT_ABSTRACTVIEWMANAGER_H
#define QUILLON_COMPONENT_ABSTRACTVIEWMANAGER_H

#include <string>

#include <QObject>

#include "buscodes.h"
#include "component.h"

// Base of the managers that create, find and close the top-level view windows.
// Every reply that comes up the bus reaches every manager; the base splits it
// into the success and the failure handler, and each manager picks the replies
// it cares about there by their operation codes.
class AbstractViewManager : public Component
{
    Q_OBJECT

public:
    explicit AbstractViewManager(QObject* parent = nullptr);
    ~AbstractViewManager() override;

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
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;

protected slots:
    // A reply whose error codes are both 0.
    virtual void processReply(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode = 1,
                              const std::string& request = std::string(),
                              const std::string& reply = std::string());
    // A reply with any error code other than 0, the client's own (-1, 1) included.
    virtual void processError(const common::Opcode majorOpcode,
                              const common::Opcode minorOpcode,
                              const std::string& request,
                              const common::Ercode majorErcode,
                              const common::Ercode minorErcode,
                              const std::string& reply);
};

#endif
