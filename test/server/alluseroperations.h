#ifndef QUILLON_STANDIN_ALLUSEROPERATIONS_H
#define QUILLON_STANDIN_ALLUSEROPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// A user selection (50) that names no user, no group and no user name.
bool SelectsAllUsers(const OperationRequest& request);
// 50 without user_group_id: every user minus each exclude_user_id and (unless
// asked to keep it) the session's user, by last and first name. Records leave
// out the log-on name hash and the password.
OperationReply SelectAllUsers(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
