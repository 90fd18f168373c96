/*
 * Answers a user selection that names no user, group or user name. SelectsAllUsers tells whether a
 * request is of that kind. SelectAllUsers hands the session check, the parsing and the reply
 * framing to AnswerListing, and gives it a callback. The callback reads every user row from the
 * store in name order and adds to the reply each user that is not excluded.
 */
#include "alluseroperations.h"

#include <cstdlib>

#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "listingreply.h"

namespace standin {
namespace operations {

// A payload that does not parse answers false, so a malformed request is never sent to
// SelectAllUsers.
bool SelectsAllUsers(const OperationRequest& request)
{
    kvis::data::SelectUserRequest select;
    return select.ParseFromString(request.payload) && !select.has_user_id() && !select.has_user_group_id()
           && !select.has_user_name();
}

OperationReply SelectAllUsers(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectUserRequest, kvis::data::SelectUserReply>(
        request, [&environment](const kvis::data::SelectUserRequest& select, int sessionUserId,
                                kvis::data::SelectUserReply& reply) {
            // Repeated ids in exclude_user_id collapse into one entry of the set.
            auto excluded = IdSet(select.exclude_user_id());
            // The session's own user is left out unless the request sets
            // do_not_exclude_session_user_id.
            if (!select.do_not_exclude_session_user_id())
                excluded.insert(sessionUserId);
            // user_id is the last sort key, so two users with the same last and first name still
            // come out in a fixed order.
            const Store::Rows rows = environment.store.query(
                "SELECT user_id, user_group_id, user_last_name, user_first_name, user_middle_name, user_folder_id,"
                " user_message_folder_id FROM users ORDER BY user_last_name, user_first_name, user_id");
            for (const auto& row : rows) {
                // Columns are read by position in the SELECT list, row[0] to row[6]; strtol turns
                // text that is not a number into 0.
                const int id = static_cast<int>(std::strtol(row[0].c_str(), nullptr, 10));
                if (excluded.count(id) != 0)
                    continue;
                kvis::data::User* user = reply.add_user();
                user->set_user_id(id);
                user->set_user_group_id(static_cast<int>(std::strtol(row[1].c_str(), nullptr, 10)));
                user->set_user_last_name(row[2]);
                user->set_user_first_name(row[3]);
                user->set_user_middle_name(row[4]);
                user->set_user_folder_id(static_cast<int>(std::strtol(row[5].c_str(), nullptr, 10)));
                user->set_user_message_folder_id(static_cast<int>(std::strtol(row[6].c_str(), nullptr, 10)));
            }
        });
}

} // namespace operations
} // namespace standin
