#ifndef QUILLON_STANDIN_DOCUMENTOPERATIONS_H
#define QUILLON_STANDIN_DOCUMENTOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 37 by `document_id`: every revision of that document (ListDocumentRevisions).
// 37: the current documents of `document_folder_id` that the session's user
// owns, minus every `exclude_document_id`; with criteria, a search of that
// folder (and its subtree with `search_subfolders`); with
// `select_deleted_documents`, the user's deleted documents of a period, or
// every revision of one of them. Other selectors and revisions are refused
// with SQLSTATE 0A000.
OperationReply SelectDocument(const OperationRequest& request, OperationEnvironment& environment);
// 36 with search fields (`logical_operator`, `search_subfolders`), by
// `document_key_user_id` (the session's user) and `document_folder_id`: the
// documents under the user's key to that folder that match the criteria.
OperationReply SearchDocumentKeys(const OperationRequest& request, OperationEnvironment& environment);
// 22: a new document of the session's user in one of his or her folders,
// also the restore of a deleted one (-51); the id, the dates and the period
// are the server's. Another user's name: 42501; a name taken: 23505.
OperationReply InsertDocument(const OperationRequest& request, OperationEnvironment& environment);
// 7: deletes a current document of the session's user; its last revision
// stays, ended at the deletion.
OperationReply DeleteDocument(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
