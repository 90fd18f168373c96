/*
 * Serves two dictionary operations on the environment's store for the session user. A payload that
 * fails to parse gets the parse-error reply. An SqlError from the store becomes the reply's SQL
 * diagnostic instead of an error reply.
 */
#include "dictionaryoperations.h"

#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"
#include "selectdictionaryrequest3.pb.h"

#include "diagnostics.h"
#include "buscodes.h"
#include "sqlerror.h"

namespace standin {
namespace operations {

OperationReply SelectDictionary(const OperationRequest& request, OperationEnvironment& environment)
{
    kvis::data::SelectDictionaryRequest select;
    if (!select.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    kvis::data::SelectDictionaryReply reply;
    try {
        std::optional<std::string> word;
        // The optional stays empty when no word is sent, so the store receives no word filter.
        if (select.has_dictionary_word())
            word = select.dictionary_word();
        // A dictionary is its owner's alone: another user's id lists nothing.
        if (request.session && select.dictionary_user_id() == request.session->userId) {
            for (const auto& entry : environment.store.selectDictionary(select.dictionary_user_id(), word))
                *reply.add_dictionary() = entry;
        }
        diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());
    } catch (const SqlError& error) {
        // Entries added before the failure are cleared, so a failed reply carries only the
        // diagnostic.
        reply.clear_dictionary();
        diagnostics::SetError(*reply.mutable_sql_diag_rec(), error);
    }
    OperationReply answer;
    if (!reply.SerializeToString(&answer.payload))
        return OperationReply::Error(common::er::PROTO_SERIALIZE_TO_STRING);
    return answer;
}

OperationReply InsertDictionary(const OperationRequest& request, OperationEnvironment& environment)
{
    kvis::data::InsertDictionaryRequest insert;
    if (!insert.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);

    kvis::data::SQLDiagRec diagnostic;
    int returnCode = 0;
    try {
        // Nobody adds words to another user's dictionary.
        if (!request.session || insert.dictionary().dictionary_user_id() != request.session->userId)
            throw SqlError("42501", "permission denied for another user's dictionary");
        environment.store.insertDictionary(insert.dictionary());
        diagnostics::SetSuccess(diagnostic);
        // return_code becomes 1 only when the insert returns without throwing; any SqlError, the
        // ownership refusal included, leaves it at 0.
        returnCode = 1;
    } catch (const SqlError& error) {
        diagnostics::SetError(diagnostic, error);
    }
    OperationReply answer;
    // A payload is built in every case, so a refused insert reaches the client as a diagnostic,
    // not as an error reply.
    answer.payload = diagnostics::EncodeStatusReply(diagnostic, returnCode);
    return answer;
}

} // namespace operations
} // namespace standin
