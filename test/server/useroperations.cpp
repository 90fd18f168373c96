#include "useroperations.h"

#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include "alluseroperations.h"
#include "listingreply.h"
#include "recordtables.h"

namespace standin {
namespace operations {

OperationReply SelectUser(const OperationRequest& request, OperationEnvironment& environment)
{
    if (SelectsAllUsers(request))
        return SelectAllUsers(request, environment);
    return AnswerListing<kvis::data::SelectUserRequest, kvis::data::SelectUserReply>(
        request, [&environment](const kvis::data::SelectUserRequest& select, int sessionUserId,
                                kvis::data::SelectUserReply& reply) {
            if (!select.has_user_group_id() || select.has_user_name())
                throw NotSupported("a user selection without user_group_id");
            auto excluded = IdSet(select.exclude_user_id());
            if (!select.do_not_exclude_session_user_id())
                excluded.insert(sessionUserId);
            for (auto& user : RecordTables(environment.store).groupUsers(select.user_group_id(), sessionUserId)) {
                if (excluded.count(user.user_id()) == 0)
                    *reply.add_user() = std::move(user);
            }
        });
}

} // namespace operations
} // namespace standin
