#ifndef QUILLON_STANDIN_DOCUMENTCHANGES_H
#define QUILLON_STANDIN_DOCUMENTCHANGES_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 53: the fields present (name, description, properties, body, its format,
// folder) of one of the session user's documents. The revision it replaces
// is kept in document_revisions, ended now. Names stay unique per folder
// (23505); a move needs a folder of the user's.
OperationReply UpdateDocument(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
