#ifndef QUILLON_CLIENT_COMPONENT_CLOCKCOMPONENT_H
#define QUILLON_CLIENT_COMPONENT_CLOCKCOMPONENT_H

#include <string>

#include <QObject>

#include "buscodes.h"
#include "component.h"

class QTimer;

// The lowest node of the bus: while it runs it sends the tick event (-3, 1) up
// once a minute, which the windows count their session durations down on.
// The request (-53, any minor) starts it, (-54, any minor) stops it.
class ClockComponent : public Component
{
    Q_OBJECT

public:
    explicit ClockComponent(QObject* parent = nullptr);
    ~ClockComponent() override;

    // Joins the timer to the tick handler; the constructor already does, and
    // doing it again adds no second connection.
    virtual void connectSignals();

protected slots:
    void receiveRequest(const common::Opcode majorOpcode,
                        const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string()) override;
    void handleTimeout();

private:
    QTimer* m_timer;
};

#endif
