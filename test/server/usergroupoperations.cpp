/*
 * Answers the two user-group listings. Each passes AnswerListing a lambda that reads rows from
 * RecordTables over environment.store and moves the rows that pass the request's filters into the
 * reply. The rows are always read for the session's user, then filtered by the requested ids and
 * by an exclusion set built with IdSet.
 */
#include "usergroupoperations.h"

#include "selectusergroupreply3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"

#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

OperationReply SelectUserGroup(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectUserGroupRequest, kvis::data::SelectUserGroupReply>(
        request, [&environment](const kvis::data::SelectUserGroupRequest& select, int sessionUserId,
                                kvis::data::SelectUserGroupReply& reply) {
            // A request with neither an owner nor a group id is refused as not supported rather
            // than listing every group.
            if (!select.has_user_group_user_id() && !select.has_user_group_group_id())
                throw NotSupported("a user group selection without an owner or a group id");
            // Asking for another owner's groups gives an empty reply, not an error.
            if (select.has_user_group_user_id() && select.user_group_user_id() != sessionUserId)
                return;
            const auto excluded = IdSet(select.exclude_group_id());
            // Rows come only from the session user's groups, so a group id alone cannot reach
            // another owner's group. Asking for group 5 owned by someone else lists nothing.
            for (auto& group : RecordTables(environment.store).userGroups(sessionUserId)) {
                if (select.has_user_group_group_id() && group.user_group_group_id() != select.user_group_group_id())
                    continue;
                // Each row is moved into the reply. This is done once per row and the range is not
                // read again.
                if (excluded.count(group.user_group_group_id()) == 0)
                    *reply.add_user_group() = std::move(group);
            }
        });
}

OperationReply SelectUserGroupUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectUserGroupUserRequest, kvis::data::SelectUserGroupUserReply>(
        request, [&environment](const kvis::data::SelectUserGroupUserRequest& select, int sessionUserId,
                                kvis::data::SelectUserGroupUserReply& reply) {
            // Without the group id there is nothing to list, so the request is refused as not
            // supported.
            if (!select.has_user_group_user_user_group_group_id())
                throw NotSupported("a member selection without user_group_user_user_group_group_id");
            auto excluded = IdSet(select.exclude_user_id());
            // The flag adds the session's user to the exclusion set, so the reply lists only the
            // other members.
            if (select.exclude_session_user_id())
                excluded.insert(sessionUserId);
            // The session's user id goes to RecordTables as well, so who may see a group's members
            // is settled there, not here.
            for (auto& member : RecordTables(environment.store)
                                    .userGroupUsers(select.user_group_user_user_group_group_id(), sessionUserId)) {
                if (select.has_user_group_user_user_id()
                    && member.user().user_id() != select.user_group_user_user_id())
                    continue;
                if (excluded.count(member.user().user_id()) == 0)
                    *reply.add_user_group_user() = std::move(member);
            }
        });
}

} // namespace operations
} // namespace standin
