#ifndef QUILLON_STANDIN_MESSAGEFOLDEROPERATIONS_H
#define QUILLON_STANDIN_MESSAGEFOLDEROPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 45 by message_folder_user_id (the session user's own) and message_folder_parent_id.
OperationReply SelectMessageFolder(const OperationRequest& request, OperationEnvironment& environment);
// 29: a folder of the session user under one of his folders; the reply names the new id.
OperationReply InsertMessageFolder(const OperationRequest& request, OperationEnvironment& environment);
// 60: renames one of the session user's folders.
OperationReply UpdateMessageFolder(const OperationRequest& request, OperationEnvironment& environment);
// 14: deletes an empty folder of the session user; one that holds folders,
// messages or recipient copies is refused with SQLSTATE 23503.
OperationReply DeleteMessageFolder(const OperationRequest& request, OperationEnvironment& environment);

// Whether `folderId` is one of the user's message folders, the root included.
bool OwnsMessageFolder(const Store& store, int userId, int folderId);

} // namespace operations
} // namespace standin

#endif
