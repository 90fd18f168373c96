#ifndef QUILLON_STANDIN_FOLDEROPERATIONS_H
#define QUILLON_STANDIN_FOLDEROPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 40: the subfolders of `folder_parent_id` that the session's user owns, minus
// every `exclude_folder_id`; by `folder_id` alone, that folder when it is the
// user's, the home folder included. Another selector is refused with SQLSTATE
// 0A000.
OperationReply SelectFolder(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
