#ifndef QUILLON_STANDIN_MESSAGEATTACHMENTSELECT_H
#define QUILLON_STANDIN_MESSAGEATTACHMENTSELECT_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 44 by message_document_message_id: the documents attached to a message the
// user sent or received, in the order they were attached, each with its
// document's id and name.
OperationReply SelectMessageDocument(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
