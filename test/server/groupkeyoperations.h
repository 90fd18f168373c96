#ifndef QUILLON_STANDIN_GROUPKEYOPERATIONS_H
#define QUILLON_STANDIN_GROUPKEYOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 41: the group keys that `group_key_user_id` holds, each with its whole group
// (narrowed to `group_key_group_id` when set). A user lists only his or her own
// keys; another user's id lists nothing. Without `group_key_user_id` the
// request is refused with SQLSTATE 0A000.
OperationReply SelectGroupKey(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
