/*
 * Sends a serialized request through a MessageDispatcher, or through whatever exchange setCurrent
 * installed, and shows each result to the optional auditor. The installed exchange and the auditor
 * are file-scope state shared by every caller. Nothing here owns the installed exchange, so it
 * must outlive its installation.
 */
#include "offbusexchange.h"

#include <QtGlobal>

#include <exception>
#include <utility>


#include "buscodes.h"
#include "messagedispatcher.h"

namespace {

const OffBusExchange* Installed = nullptr;

OffBusExchange::Auditor& InstalledAuditor()
{
    static OffBusExchange::Auditor auditor;
    return auditor;
}

} // namespace

OffBusExchange::~OffBusExchange() = default;

OffBusExchange::Reply OffBusExchange::exchange(int majorOpcode, int minorOpcode, const std::string& request) const
{
    Reply outcome;
    try {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        outcome.arrived = dispatcher.dispatch();
        outcome.majorErcode = dispatcher.getMajorErcode();
        outcome.minorErcode = dispatcher.getMinorErcode();
        if (outcome.arrived)
            outcome.payload = dispatcher.getReply();
    } catch (const std::exception& e) {
        // A cipher failure is a failed exchange like any other; it must not
        // escape into the event loop, but it is worth a line in the log.
        qWarning("OffBusExchange::exchange(%d, %d): %s", majorOpcode, minorOpcode, e.what());
        // A default Reply, with arrived false, the pair (1, 1) and no payload, whatever the
        // dispatcher had read before it threw.
        return Reply();
    }
    return outcome;
}

OffBusExchange::Reply OffBusExchange::Audited(int majorOpcode, int minorOpcode, const std::string& request)
{
    const Reply answer = current().exchange(majorOpcode, minorOpcode, request);
    // Without a reply, the auditor sees the no-reply pair from buscodes, not the dispatcher's pair
    // kept in the Reply.
    if (const Auditor& auditor = InstalledAuditor()) {
        if (answer.arrived)
            auditor(majorOpcode, minorOpcode, request, answer.majorErcode, answer.minorErcode, answer.payload);
        else
            auditor(majorOpcode, minorOpcode, request, common::er::NO_REPLY_MAJOR, common::er::NO_REPLY_MINOR,
                    std::string());
    }
    return answer;
}

void OffBusExchange::setAuditor(Auditor auditor)
{
    InstalledAuditor() = std::move(auditor);
}

const OffBusExchange& OffBusExchange::current()
{
    static const OffBusExchange dispatcher;
    return Installed != nullptr ? *Installed : dispatcher;
}

void OffBusExchange::setCurrent(const OffBusExchange* exchange)
{
    Installed = exchange;
}
