#include "servicerouter.h"

#include <exception>

#include <QtGlobal>

#include "auditevents.h"

namespace {

// Runs `make` for the line of an audit event. Whatever building or writing
// the event throws (memory exhausted, a failing system call) costs the line
// only: the slot is called from the bus, where an exception would take the
// reply with it.
template <class Make>
std::string GuardedLine(const char* where, Make make)
{
    try {
        return make();
    } catch (const std::exception& e) {
        qWarning("%s: %s", where, e.what());
    } catch (...) {
        qWarning("%s: unknown exception", where);
    }
    return std::string();
}

} // namespace

ServiceRouter::ServiceRouter(QObject* parent) : AbstractServiceRouter(parent) {}

ServiceRouter::~ServiceRouter() = default;

void ServiceRouter::receiveReply(const common::Opcode majorOpcode,
                                 const common::Opcode minorOpcode, const std::string& request,
                                 const common::Ercode majorErcode,
                                 const common::Ercode minorErcode, const std::string& reply)
{
    // Failed operations are audited too, the client's own no-reply pair included;
    // the event goes up even when it is not logged, so that the windows see
    // one event per audited reply, always before the reply.
    common::Evcode kind = 0;
    if (audit::FindReplyEventKind(majorOpcode, kind)) {
        const std::string line = GuardedLine("ServiceRouter::receiveReply", [&] {
            return audit::MakeReplyLine(majorOpcode, minorOpcode, request, majorErcode,
                                        minorErcode, reply);
        });
        emit deliverEvent(common::ev::AUDIT, kind, line);
    }
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void ServiceRouter::auditOffBusReply(const common::Opcode majorOpcode,
                                     const common::Opcode minorOpcode, const std::string& request,
                                     const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string& reply)
{
    if (!audit::AuditedOffBus(majorOpcode))
        return;
    common::Evcode kind = 0;
    if (!audit::FindReplyEventKind(majorOpcode, kind))
        return;
    const std::string line = GuardedLine("ServiceRouter::auditOffBusReply", [&] {
        return audit::MakeReplyLine(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                    reply);
    });
    emit deliverEvent(common::ev::AUDIT, kind, line);
}

void ServiceRouter::receiveRequest(const common::Opcode majorOpcode,
                                   const common::Opcode minorOpcode, const std::string& request)
{
    common::Evcode kind = 0;
    if (audit::FindRequestEventKind(majorOpcode, kind)) {
        // A local action to be audited: nothing below the router knows it.
        const std::string line = GuardedLine("ServiceRouter::receiveRequest", [&] {
            return audit::MakeRequestLine(majorOpcode, minorOpcode, request);
        });
        emit deliverEvent(common::ev::AUDIT, kind, line);
        return;
    }
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
