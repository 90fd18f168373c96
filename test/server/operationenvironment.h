#ifndef QUILLON_STANDIN_OPERATIONENVIRONMENT_H
#define QUILLON_STANDIN_OPERATIONENVIRONMENT_H

#include "faultswitches.h"
#include "rsakey.h"
#include "store.h"

namespace standin {

// What an operation may use: the records, the log-on key pair and the faults
// that the test switched on for this reply.
struct OperationEnvironment
{
    Store& store;
    const RsaKey& serverPrivateKey;
    const RsaKey& clientPublicKey;
    const FaultSwitches& faults;
};

} // namespace standin

#endif
