#ifndef QUILLON_STANDIN_FOLDERKEYOPERATIONS_H
#define QUILLON_STANDIN_FOLDERKEYOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 39: folder key selections, by the selector fields present; a selection
// the stand-in does not serve is refused with SQLSTATE 0A000.
OperationReply SelectFolderKey(const OperationRequest& request, OperationEnvironment& environment);

// 39 by `folder_key_user_id` and `folder_parent_id`: the keys held for the subfolders of a folder. Keys are
// listed only to their holder: another user's id lists nothing.
OperationReply SelectFolderKeysInFolder(const OperationRequest& request, OperationEnvironment& environment);

// 24: a new key to one of the session user's folders, owned by that user.
OperationReply InsertFolderKey(const OperationRequest& request, OperationEnvironment& environment);
// 55: the owner's update of a key (the fields present are written).
OperationReply UpdateFolderKey(const OperationRequest& request, OperationEnvironment& environment);
// 9: the owner deletes the key of one user to one folder.
OperationReply DeleteFolderKey(const OperationRequest& request, OperationEnvironment& environment);
// 39, -37: every key of one of the session user's folders, for its keyring.
OperationReply SelectFolderKeyring(const OperationRequest& request, OperationEnvironment& environment);
// 39, -28 (and a folder id when given): the keys the session's user holds.
OperationReply SelectHeldFolderKeys(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
