#ifndef QUILLON_CLIENT_COMPONENT_AUDITEVENTS_H
#define QUILLON_CLIENT_COMPONENT_AUDITEVENTS_H

#include <string>

#include "buscodes.h"

// What the service router audits: the replies of 21 server operations and the
// ten local audit requests (clipboard, export and print actions). Each audited
// message becomes one audit event, which the router sends up as the audit event
// carrying the event's CEF line.
namespace audit {

// The minor code (the kind) of the audit event of an audited reply or local audit
// request, by the message's major operation code; false when the major is not
// audited.
bool FindReplyEventKind(common::Opcode majorOpcode, common::Evcode& kind);
bool FindRequestEventKind(common::Opcode majorOpcode, common::Evcode& kind);
// True when the reply of the major is audited also when a window reads it
// off the bus.
bool AuditedOffBus(common::Opcode majorOpcode);

// The CEF line of the audit event of an audited reply or local audit request,
// empty when the event is not logged: the event class of the major is built
// with the message's arguments and no parent, and what calling it yields is
// returned (calling it also writes the line to the system log).
std::string MakeReplyLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                          const std::string& request, common::Ercode majorErcode,
                          common::Ercode minorErcode, const std::string& reply);
std::string MakeRequestLine(common::Opcode majorOpcode, common::Opcode minorOpcode,
                            const std::string& request);

} // namespace audit

#endif
