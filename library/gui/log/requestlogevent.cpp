/*
 * Writes the line for a local action: nothing when auditEvent() or handleEvent() refuses,
 * otherwise the connection pairs and a line with no outcome, because a local request has no error
 * code.
 */
#include "requestlogevent.h"

RequestLogEvent::RequestLogEvent(int majorOpcode, int minorOpcode, const std::string& request,
                                 QObject* parent)
    : ClientLogEvent(parent)
    , m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
{
}

RequestLogEvent::~RequestLogEvent() = default;

std::string RequestLogEvent::operator()()
{
    if (!auditEvent() || !handleEvent())
        return std::string();
    addConnectionPairs();
    return logEvent(cef::NoOutcome);
}
