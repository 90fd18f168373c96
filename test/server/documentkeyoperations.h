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

// 21: a new key to one of the session user's documents, owned by that user.
OperationReply InsertDocumentKey(const OperationRequest& request, OperationEnvironment& environment);
// 52: the owner's update of a key (the fields present are written).
OperationReply UpdateDocumentKey(const OperationRequest& request, OperationEnvironment& environment);
// 6: the owner deletes the key of one user to one document.
OperationReply DeleteDocumentKey(const OperationRequest& request, OperationEnvironment& environment);
// 36, -34: every key of one of the session user's documents, for its keyring.
OperationReply SelectDocumentKeyring(const OperationRequest& request, OperationEnvironment& environment);
// 36, -27 (and -35 with a document id): the keys the session's user holds.
OperationReply SelectHeldDocumentKeys(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
