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

// 65: stores the session user's new encoded password, and nothing else of the
// record. Another user's id is refused with SQLSTATE 42501, an encoding that
// is not 64 characters by the users table's check; a refusal carries the
// error pair (4, 0), success (0, 0).
OperationReply UpdateUser(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
