#ifndef QUILLON_STANDIN_FOLDERCHANGES_H
#define QUILLON_STANDIN_FOLDERCHANGES_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 25: a new folder of the session's user under one of his or her folders; the
// reply carries its id. Names are unique per parent (23505).
OperationReply InsertFolder(const OperationRequest& request, OperationEnvironment& environment);
// 56: the fields present of one of the user's folders. A move needs a parent
// of the user's and is refused into the folder itself or below it (23514).
OperationReply UpdateFolder(const OperationRequest& request, OperationEnvironment& environment);
// 10: an empty folder of the user; one that holds folders or documents is
// refused (23503).
OperationReply DeleteFolder(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
