#include "ownrequests.h"

#include <QObject>

OwnRequests::OwnRequests(const QObject* owner)
    : m_owner(owner)
{
}

OwnRequests::Sent OwnRequests::send(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                    const std::string& payload, const std::function<void()>& emitRequest)
{
    // The record must not outlive the emit, nor be written to once a reply
    // has closed the window (these requests went with it).
    const QPointer<const QObject> owner(m_owner);
    m_onBus.push_back({majorOpcode, minorOpcode, payload, Sent()});
    const std::size_t index = m_onBus.size() - 1;
    emitRequest();
    if (!owner) {
        Sent gone;
        gone.ownerAlive = false;
        return gone;
    }
    Sent sent = m_onBus[index].sent;
    m_onBus.resize(index);
    return sent;
}

OwnRequests::OnBus* OwnRequests::find(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string& request)
{
    // The innermost first: a request sent again inside its own reply is
    // answered before the outer one.
    for (auto it = m_onBus.rbegin(); it != m_onBus.rend(); ++it)
        if (it->majorOpcode == majorOpcode && it->minorOpcode == minorOpcode && it->payload == request)
            return &*it;
    return nullptr;
}

bool OwnRequests::isMine(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request) const
{
    if (m_actingFor > 0)
        return true;
    return const_cast<OwnRequests*>(this)->find(majorOpcode, minorOpcode, request) != nullptr;
}

bool OwnRequests::settle(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                         changes::Outcome outcome)
{
    if (OnBus* onBus = find(majorOpcode, minorOpcode, request)) {
        onBus->sent.change = outcome;
        return true;
    }
    return m_actingFor > 0;
}

bool OwnRequests::settleRead(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                             reads::Outcome outcome)
{
    if (OnBus* onBus = find(majorOpcode, minorOpcode, request)) {
        onBus->sent.read = outcome;
        return true;
    }
    if (m_actingFor == 0)
        return false;
    if (outcome != reads::Outcome::Read)
        m_actingReadFailed = true;
    return true;
}

OwnRequests::ActingFor::ActingFor(OwnRequests& requests)
    : m_owner(requests.m_owner)
    , m_requests(requests)
    , m_outerReadFailed(requests.m_actingReadFailed)
{
    ++m_requests.m_actingFor;
    m_requests.m_actingReadFailed = false;
}

bool OwnRequests::ActingFor::readFailed() const
{
    return m_owner && m_requests.m_actingReadFailed;
}

OwnRequests::ActingFor::~ActingFor()
{
    // The window, and these requests with it, may have gone during the call.
    if (m_owner) {
        --m_requests.m_actingFor;
        m_requests.m_actingReadFailed = m_outerReadFailed || m_requests.m_actingReadFailed;
    }
}
