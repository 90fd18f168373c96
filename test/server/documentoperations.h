#ifndef QUILLON_STANDIN_DOCUMENTOPERATIONS_H
#define QUILLON_STANDIN_DOCUMENTOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 37 by `document_id`: every revision of that document (ListDocumentRevisions).
// 37: the current documents of `document_folder_id` that the session's user
// owns, minus every `exclude_document_id`. Other selectors, periods, deleted
// documents and search criteria are refused with SQLSTATE 0A000.
OperationReply SelectDocument(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
