#ifndef QUILLON_COMPONENT_BUSCODES_H
#define QUILLON_COMPONENT_BUSCODES_H

// The codes that identify every request, reply and event on the component bus.
// They are plain int values written where they are used: a major code names
// the operation or event, a minor code is the sender's purpose tag (1 unless
// the sender has a purpose of its own).

namespace common {

typedef int Opcode; // major or minor operation code of a request or reply
typedef int Evcode; // major or minor event code
typedef int Ercode; // major or minor error code of a reply

// Makes the bus types known to Qt by the names the bus signatures use, so that
// a queued connection or a queued invocation can carry them. Direct delivery
// does not need it. Safe to call any number of times.
void RegisterBusTypes();

} // namespace common

#endif
