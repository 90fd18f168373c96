#ifndef QUILLON_STANDIN_USEROPERATIONS_H
#define QUILLON_STANDIN_USEROPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 50: the users of the group `user_group_id`, when the session's user holds a
// key to it, minus every `exclude_user_id` and, unless
// `do_not_exclude_session_user_id`, minus the session's user. The records
// carry no log-on name and no password. A selection by `user_id` or
// `user_name` is refused with SQLSTATE 0A000.
OperationReply SelectUser(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
