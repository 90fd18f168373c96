#ifndef QUILLON_STANDIN_MESSAGEATTACHMENTS_H
#define QUILLON_STANDIN_MESSAGEATTACHMENTS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// The documents attached to a message. Only the message's sender attaches or
// detaches, and only documents of his or her own.

// 28: one document to one message; a missing or foreign message or document is
// refused with 23503, a second attachment of the same document with 23505.
OperationReply InsertMessageDocument(const OperationRequest& request, OperationEnvironment& environment);
// 13: one attachment off; return code 0 when there was none.
OperationReply DeleteMessageDocument(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
