#ifndef QUILLON_STANDIN_DOCUMENTSELECTS_H
#define QUILLON_STANDIN_DOCUMENTSELECTS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// (37, -35): one of the session user's documents by `document_id`, with its
// body and descriptor; nothing for anyone else's.
OperationReply SelectOneDocument(const OperationRequest& request, OperationEnvironment& environment);
// (37, -4): the revision of one of the user's documents that began at
// `sys_period.from`, the current one included.
OperationReply SelectOneRevision(const OperationRequest& request, OperationEnvironment& environment);
// (36, -35): the key the session user holds to `document_key_document_id`,
// with the whole document; a key that pins a revision carries that
// revision's body.
OperationReply SelectHeldDocumentKey(const OperationRequest& request, OperationEnvironment& environment);
// (52, -33): the holder of a key changes its properties, nothing else;
// other minors are refused.
OperationReply UpdateHeldDocumentKey(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
