#ifndef QUILLON_STANDIN_LISTINGREPLY_H
#define QUILLON_STANDIN_LISTINGREPLY_H

#include <cstdint>
#include <string>
#include <unordered_set>

#include <google/protobuf/repeated_field.h>

#include "diagnostics.h"
#include "buscodes.h"
#include "operationreply.h"
#include "operationrequest.h"
#include "sqlerror.h"

namespace standin {
namespace operations {

// The ids of a request's repeated exclusion field, for lookups.
inline std::unordered_set<int> IdSet(const google::protobuf::RepeatedField<std::int32_t>& ids)
{
    return std::unordered_set<int>(ids.begin(), ids.end());
}

// A selector the server does not serve: reported in the SQL diagnostic, with
// nothing listed, the way a database refuses a query it cannot run.
inline SqlError NotSupported(const std::string& what)
{
    return SqlError("0A000", what + " is not supported");
}

// Parses `Request`, lets `fill(select, sessionUserId, reply)` put the records
// into `Reply` and answers it with the SQL diagnostic of the outcome; a failed
// statement lists nothing. Changes whose reply carries the diagnostic and what
// they made are answered the same way.
template <class Request, class Reply, class Fill>
OperationReply AnswerListing(const OperationRequest& request, Fill fill)
{
    if (!request.session)
        return OperationReply::Error(common::er::SERVICE_BAD_SESSION_ID);
    Request select;
    if (!select.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    Reply reply;
    try {
        fill(select, request.session->userId, reply);
        diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());
    } catch (const SqlError& error) {
        reply.Clear();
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
