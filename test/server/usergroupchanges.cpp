/*
 * Handles the requests that create, change and delete user groups and add or remove their members,
 * working on the test server's SQL store. Each handler passes a lambda to AnswerListing or
 * AnswerChange, which hand it the parsed request and the session's user id. The lambda then runs
 * SQL text built with Number and Quote against environment.store. AnswerChange lambdas return
 * false when nothing was changed (the caller is not the owner, there is nothing to set, or there
 * is no such row) and throw SqlError for refusals that carry a SQLSTATE. Every handler but
 * InsertUserGroup checks ownership with OwnsGroup before it writes anything.
 */
#include "usergroupchanges.h"

#include <string>

#include "buscodes.h"
#include "clock.h"
#include "dbtimestamp.h"

#include "deleteusergroupreply3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserreply3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergrouprequest3.pb.h"
#include "insertusergroupuserreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "updateusergroupreply3.pb.h"
#include "updateusergrouprequest3.pb.h"

#include "changereply.h"
#include "listingreply.h"
#include "sqlerror.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// True when some user_groups row has this group id and this owner. A group that does not exist and
// a group with another owner both give false, because only an empty result is tested.
bool OwnsGroup(const Store& store, int groupId, int userId)
{
    return !store
                .query("SELECT 1 FROM user_groups WHERE user_group_group_id = " + Number(groupId)
                       + " AND user_group_user_id = " + Number(userId))
                .empty();
}

// An empty creation date from the client means now, the current UTC time in the database's text
// form. Any non-empty string is stored as given, unchecked here.
std::string NowOr(const std::string& given)
{
    return given.empty() ? DbTimestamp(utils::Clock::UniversalTime()).toDbString() : given;
}

} // namespace

OperationReply InsertUserGroup(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::InsertUserGroupRequest, kvis::data::InsertUserGroupReply>(
        request, [&environment](const kvis::data::InsertUserGroupRequest& insert, int sessionUserId,
                                kvis::data::InsertUserGroupReply& reply) {
            const kvis::data::UserGroup& group = insert.user_group();
            // When the fault switch is set to 32, this operation's number, the insert fails with
            // SQLSTATE 40001 before anything is read or written.
            if (environment.faults.refuseNextChangeOf == 32)
                throw SqlError("40001", "the change was refused by the fault switch");
            // The owner id in the request is optional, but when present it must be the session's
            // user. The row written below always takes the session's user as owner.
            if (group.has_user_group_user_id() && group.user_group_user_id() != sessionUserId)
                throw SqlError("42501", "permission denied to create a group for another user");
            Store& store = environment.store;
            // The new id is one above the largest id in the table, or 1 for an empty table because
            // coalesce turns the empty max into 0. For example, with ids 3 and 7 present the new
            // id is 8.
            const int id =
                ToInt(store.query("SELECT coalesce(max(user_group_group_id), 0) FROM user_groups").at(0).at(0)) + 1;
            // Nothing is checked before this insert, so a name the owner already uses is left for
            // the store to accept or reject.
            store.query("INSERT INTO user_groups (user_group_group_id, user_group_user_id, user_group_name,"
                        " user_group_description, user_group_creation_date) VALUES ("
                        + Number(id) + ", " + Number(sessionUserId) + ", " + Quote(group.user_group_name()) + ", "
                        + Quote(group.user_group_description()) + ", " + Quote(NowOr(group.user_group_creation_date()))
                        + ")");
            // The reply carries the id computed above, so the client learns the new group's id
            // from it.
            reply.set_user_group_group_id(id);
            reply.set_return_code(1);
        });
}

OperationReply UpdateUserGroup(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::UpdateUserGroupRequest, kvis::data::UpdateUserGroupReply>(
        request, environment, [&environment](const kvis::data::UpdateUserGroupRequest& update, int userId) {
            const kvis::data::UserGroup& group = update.user_group();
            // A missing group and another user's group both end as nothing changed, not as an
            // error.
            if (!OwnsGroup(environment.store, group.user_group_group_id(), userId))
                return false;
            // The SET list holds only the fields present in the message, and the comma goes in
            // only when the name came first. With both present it reads "user_group_name = 'a',
            // user_group_description = 'b'".
            std::string fields;
            if (group.has_user_group_name())
                fields += "user_group_name = " + Quote(group.user_group_name());
            if (group.has_user_group_description())
                fields += std::string(fields.empty() ? "" : ", ") + "user_group_description = "
                          + Quote(group.user_group_description());
            // With neither field present there is nothing to update, so no query is run.
            if (fields.empty())
                return false;
            environment.store.query("UPDATE user_groups SET " + fields
                                    + " WHERE user_group_group_id = " + Number(group.user_group_group_id()));
            return true;
        });
}

OperationReply DeleteUserGroup(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteUserGroupRequest, kvis::data::DeleteUserGroupReply>(
        request, environment, [&environment](const kvis::data::DeleteUserGroupRequest& deletion, int userId) {
            const int groupId = deletion.user_group_group_id();
            if (!OwnsGroup(environment.store, groupId, userId))
                return false;
            // The memberships go first, so no user_group_users row outlives the group it points
            // to.
            environment.store.query("DELETE FROM user_group_users WHERE user_group_group_id = " + Number(groupId));
            environment.store.query("DELETE FROM user_groups WHERE user_group_group_id = " + Number(groupId));
            return true;
        });
}

OperationReply InsertUserGroupUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::InsertUserGroupUserRequest, kvis::data::InsertUserGroupUserReply>(
        request, environment, [&environment](const kvis::data::InsertUserGroupUserRequest& insert, int userId) {
            const kvis::data::UserGroupUser& member = insert.user_group_user();
            const int groupId = member.user_group().user_group_group_id();
            // Here, unlike update and delete, a group the caller does not own, or one that does
            // not exist, is an error with SQLSTATE 42501 rather than false.
            if (!OwnsGroup(environment.store, groupId, userId))
                throw SqlError("42501", "permission denied to change another user's group");
            // The member must be an existing user; otherwise the foreign-key SQLSTATE is thrown
            // before the insert. An existing membership is not looked for here.
            if (environment.store.query("SELECT 1 FROM users WHERE user_id = " + Number(member.user().user_id()))
                    .empty())
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "no such user");
            // The description and the creation date follow the same rules as in InsertUserGroup:
            // an empty date is stored as now.
            environment.store.query(
                "INSERT INTO user_group_users (user_group_group_id, user_id, user_group_user_description,"
                " user_group_user_creation_date) VALUES ("
                + Number(groupId) + ", " + Number(member.user().user_id()) + ", "
                + Quote(member.user_group_user_description()) + ", "
                + Quote(NowOr(member.user_group_user_creation_date())) + ")");
            return true;
        });
}

OperationReply DeleteUserGroupUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteUserGroupUserRequest, kvis::data::DeleteUserGroupUserReply>(
        request, environment, [&environment](const kvis::data::DeleteUserGroupUserRequest& deletion, int userId) {
            const int groupId = deletion.user_group_user_user_group_group_id();
            if (!OwnsGroup(environment.store, groupId, userId))
                return false;
            // The existence check and the delete share one FROM ... WHERE tail, so both address
            // the same group and user pair.
            const std::string where = " FROM user_group_users WHERE user_group_group_id = " + Number(groupId)
                                      + " AND user_id = " + Number(deletion.user_group_user_user_id());
            // A membership that does not exist yields false instead of a delete that touches no
            // row.
            if (environment.store.query("SELECT 1" + where).empty())
                return false;
            environment.store.query("DELETE" + where);
            return true;
        });
}

} // namespace operations
} // namespace standin
