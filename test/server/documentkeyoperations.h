#ifndef QUILLON_STANDIN_DOCUMENTKEYOPERATIONS_H
#define QUILLON_STANDIN_DOCUMENTKEYOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 36: document key selections, by the selector fields present; a selection
// the stand-in does not serve is refused with SQLSTATE 0A000.
OperationReply SelectDocumentKey(const OperationRequest& request, OperationEnvironment& environment);

// 36 by `document_key_user_id` and `document_folder_id`: the keys held for the documents of a folder. Keys are
// listed only to their holder: another user's id lists nothing.
OperationReply SelectDocumentKeysInFolder(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
