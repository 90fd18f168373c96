/*
 * Answers the user listing and the password change. SelectUser hands requests that SelectsAllUsers
 * recognises to SelectAllUsers, and otherwise lists the members of one group through RecordTables.
 * UpdateUser parses and serializes its own messages. On a SqlError it still sends a reply holding
 * the diagnostics, with majorErcode set.
 */
#include "useroperations.h"

#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "updateuserreply3.pb.h"
#include "updateuserrequest3.pb.h"

#include "alluseroperations.h"
#include "diagnostics.h"
#include "buscodes.h"
#include "listingreply.h"
#include "recordtables.h"
#include "sqlerror.h"
#include "sqltext.h"

namespace standin {
namespace operations {

OperationReply SelectUser(const OperationRequest& request, OperationEnvironment& environment)
{
    if (SelectsAllUsers(request))
        return SelectAllUsers(request, environment);
    return AnswerListing<kvis::data::SelectUserRequest, kvis::data::SelectUserReply>(
        request, [&environment](const kvis::data::SelectUserRequest& select, int sessionUserId,
                                kvis::data::SelectUserReply& reply) {
            // A group id is required and a user name is not accepted; either case is refused as
            // not supported.
            if (!select.has_user_group_id() || select.has_user_name())
                throw NotSupported("a user selection without user_group_id");
            auto excluded = IdSet(select.exclude_user_id());
            // The session's user is excluded by default, and do_not_exclude_session_user_id keeps
            // him or her in the list.
            if (!select.do_not_exclude_session_user_id())
                excluded.insert(sessionUserId);
            for (auto& user : RecordTables(environment.store).groupUsers(select.user_group_id(), sessionUserId)) {
                if (excluded.count(user.user_id()) == 0)
                    *reply.add_user() = std::move(user);
            }
        });
}

OperationReply UpdateUser(const OperationRequest& request, OperationEnvironment& environment)
{
    kvis::data::UpdateUserRequest update;
    // An unparseable payload gets only the error code, with no reply message at all.
    if (!update.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    kvis::data::UpdateUserReply reply;
    OperationReply answer;
    try {
        // Only one's own record, and only its password: the client checks a
        // password against what it holds, so the server must be the one that
        // refuses a change to anyone else's account or to anything else.
        if (!request.session || !update.has_user() || update.user().user_id() != request.session->userId)
            throw SqlError("42501", "permission denied for another user's record");
        // A missing security descriptor and an empty password are both refused with 0A000.
        if (!update.user().has_user_security_descriptor()
            || update.user().user_security_descriptor().password().empty())
            throw SqlError("0A000", "a user update without a password");
        // Only the password column is written, and its length is left to the store to accept or
        // reject. Every other field in the message is ignored.
        environment.store.query("UPDATE users SET password = "
                                + sqltext::Quote(update.user().user_security_descriptor().password())
                                + " WHERE user_id = " + std::to_string(update.user().user_id()));
        diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());
        reply.set_return_code(1);
    } catch (const SqlError& error) {
        // On a refusal the diagnostics record the SqlError and only majorErcode is set;
        // minorErcode keeps its default.
        diagnostics::SetError(*reply.mutable_sql_diag_rec(), error);
        answer.majorErcode = common::er::DATABASE_EXECUTE_STATEMENT;
    }
    // Both the success path and the refusal path serialize the reply. A serialization failure
    // replaces the whole answer with an error code.
    if (!reply.SerializeToString(&answer.payload))
        return OperationReply::Error(common::er::PROTO_SERIALIZE_TO_STRING);
    return answer;
}

} // namespace operations
} // namespace standin
