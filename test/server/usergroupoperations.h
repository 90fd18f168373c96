#ifndef QUILLON_STANDIN_USERGROUPOPERATIONS_H
#define QUILLON_STANDIN_USERGROUPOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 48: the user groups of the owner `user_group_user_id` (or the one group
// `user_group_group_id`), minus every `exclude_group_id`. A user lists only
// his or her own user groups.
OperationReply SelectUserGroup(const OperationRequest& request, OperationEnvironment& environment);
// 49: the members of the user group `user_group_user_user_group_group_id`, when
// the session's user owns it, minus every `exclude_user_id` and, with
// `exclude_session_user_id`, minus the session's user. A selection without the
// group id is refused with SQLSTATE 0A000.
OperationReply SelectUserGroupUser(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
