#include "servicerouter.h"

#include "auditevents.h"

namespace {

constexpr common::Evcode AUDIT_EVENT = -32;

} // namespace

ServiceRouter::ServiceRouter(QObject* parent) : AbstractServiceRouter(parent) {}

ServiceRouter::~ServiceRouter() = default;

void ServiceRouter::receiveReply(const common::Opcode majorOpcode,
                                 const common::Opcode minorOpcode, const std::string& request,
                                 const common::Ercode majorErcode,
                                 const common::Ercode minorErcode, const std::string& reply)
{
    // Failed operations are audited too, the client's own (-1, 1) included;
    // the event goes up even when it is not logged, so that the windows see
    // one event per audited reply, always before the reply.
    common::Evcode kind = 0;
    if (audit::FindReplyEventKind(majorOpcode, kind)) {
        const std::string line = audit::MakeReplyLine(majorOpcode, minorOpcode, request,
                                                      majorErcode, minorErcode, reply);
        emit deliverEvent(AUDIT_EVENT, kind, line);
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void ServiceRouter::receiveRequest(const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const std::string& request)
{
    common::Evcode kind = 0;
    if (audit::FindRequestEventKind(majorOpcode, kind)) {
        // A local action to be audited: nothing below the router knows it.
        const std::string line = audit::MakeRequestLine(majorOpcode, minorOpcode, request);
        emit deliverEvent(AUDIT_EVENT, kind, line);
        return;
    }
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
