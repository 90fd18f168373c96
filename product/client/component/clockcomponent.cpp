/*
 * A repeating one-minute timer that turns each timeout into a tick event, started and stopped by
 * bus requests.
 */
#include "clockcomponent.h"

#include <QTimer>

namespace {

// 60000 ms, one minute between tick events.
constexpr int TICK_INTERVAL_MS = 60000;

} // namespace

ClockComponent::ClockComponent(QObject* parent) : Component(parent), m_timer(new QTimer(this))
{
    // A second connection would make every timeout two ticks.
    connect(m_timer, SIGNAL(timeout()), this, SLOT(handleTimeout()),
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
}

ClockComponent::~ClockComponent() = default;

// UniqueConnection makes repeated calls harmless, since Qt refuses a duplicate of an identical
// connection.
void ClockComponent::connectSignals()
{
    connect(m_timer, SIGNAL(timeout()), this, SLOT(handleTimeout()),
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
}

void ClockComponent::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                    const std::string&)
{
    // Any other major is ignored, and the minor and the payload are never read.
    if (majorOpcode == common::local::START_CLOCK)
        m_timer->start(TICK_INTERVAL_MS); // restarts the interval when already running
    else if (majorOpcode == common::local::STOP_CLOCK)
        m_timer->stop();
}

void ClockComponent::handleTimeout()
{
    emit deliverEvent(common::ev::MINUTE_PASSED, common::tag::DEFAULT, std::string());
}
