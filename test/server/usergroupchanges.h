#ifndef QUILLON_STANDIN_USERGROUPCHANGES_H
#define QUILLON_STANDIN_USERGROUPCHANGES_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// Only the owner changes a user group or its members. A second group of the
// same name for one owner is refused with 23505, as the table's unique key
// makes it; so is a member added twice.

// 32: a new group of the session's user; the reply carries its new id.
OperationReply InsertUserGroup(const OperationRequest& request, OperationEnvironment& environment);
// 63: the name and the description, each only when present.
OperationReply UpdateUserGroup(const OperationRequest& request, OperationEnvironment& environment);
// 17: the group and its memberships.
OperationReply DeleteUserGroup(const OperationRequest& request, OperationEnvironment& environment);
// 33: one member into `user_group_user.user_group`.
OperationReply InsertUserGroupUser(const OperationRequest& request, OperationEnvironment& environment);
// 18: one member out of a group.
OperationReply DeleteUserGroupUser(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
