#ifndef QUILLON_STANDIN_CHANGEREPLY_H
#define QUILLON_STANDIN_CHANGEREPLY_H

#include <type_traits>

#include "diagnostics.h"
#include "buscodes.h"
#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"
#include "sqlerror.h"

namespace standin {
namespace operations {

// The change fault switch for the changes that answer in the shape of a
// listing (documents and folders): throws the refusal AnswerChange makes.
inline void RefuseWhenSwitched(const OperationEnvironment& environment, int majorOpcode)
{
    if (environment.faults.refuseNextChangeOf == majorOpcode)
        throw SqlError("40001", "the change was refused by the fault switch");
}

// Parses `Request` and lets `apply(change, sessionUserId)` make the change:
// it answers true when a row changed. An `apply(change, sessionUserId, reply)`
// may also fill the reply's own fields. The reply carries return code 1 for a
// change and 0 for none, and the SQL diagnostic of the outcome; a refused
// statement, and a change the fault switch refuses, carry their SQLSTATE with
// the error pair (0, 0), as a database refusal does.
template <class Request, class Reply, class Apply>
OperationReply AnswerChange(const OperationRequest& request, const OperationEnvironment& environment, Apply apply)
{
    if (!request.session)
        return OperationReply::Error(common::er::SERVICE_BAD_SESSION_ID);
    Request change;
    if (!change.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    Reply reply;
    try {
        if (environment.faults.refuseNextChangeOf == request.majorOpcode)
            throw SqlError("40001", "the change was refused by the fault switch");
        bool changed = false;
        if constexpr (std::is_invocable_v<Apply, const Request&, int, Reply&>)
            changed = apply(change, request.session->userId, reply);
        else
            changed = apply(change, request.session->userId);
        reply.set_return_code(changed ? 1 : 0);
        diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());
    } catch (const SqlError& error) {
        reply.Clear();
        reply.set_return_code(0);
        diagnostics::SetError(*reply.mutable_sql_diag_rec(), error);
    }
    OperationReply answer;
    if (!reply.SerializeToString(&answer.payload))
        return OperationReply::Error(common::er::PROTO_SERIALIZE_TO_STRING);
    return answer;
}

} // namespace operations
} // namespace standin

#endif
