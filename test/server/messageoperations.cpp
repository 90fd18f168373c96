/*
 * Routes the two message selections to a reader chosen by which selector fields the request
 * carries. Both lambdas run under AnswerListing and fill the typed reply with Message entries,
 * each moved out of the reader's result. Searches go to messagesearch and single-user listings to
 * the browser functions. Chain, single-message and per-field recipient lookups go to a
 * MessageTables built on the session's store.
 */
#include "messageoperations.h"

#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

#include "listingreply.h"
#include "messagebrowseroperations.h"
#include "messagerecipients.h"
#include "messagesearch.h"
#include "messagetables.h"

namespace standin {
namespace operations {

namespace {

// Appends, in the order returned, each message the lookup yields for this id and session user; an
// empty lookup leaves the reply empty.
void SelectMessageById(const kvis::data::SelectMessageRequest& select, int sessionUserId, Store& store,
                       kvis::data::SelectMessageReply& reply)
{
    for (auto& message : MessageTables(store).message(select.message_id(), sessionUserId))
        *reply.add_message() = std::move(message);
}

} // namespace

OperationReply SelectMessage(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectMessageRequest, kvis::data::SelectMessageReply>(
        request, [&environment](const kvis::data::SelectMessageRequest& select, int sessionUserId,
                                kvis::data::SelectMessageReply& reply) {
            // The tests run in a fixed order: a search wins over everything, and message_user_id
            // or message_id are used only while no chain id is present. So a request carrying both
            // message_user_id and message_id gets the user's listing.
            if (messagesearch::IsSearch(select))
                return messagesearch::SearchMessages(select, sessionUserId, environment.store, reply);
            if (select.has_message_user_id() && !select.has_message_chain_id())
                return SelectMessagesOfUser(select, sessionUserId, environment.store, reply);
            if (select.has_message_id() && !select.has_message_chain_id())
                return SelectMessageById(select, sessionUserId, environment.store, reply);
            if (!select.has_message_chain_id())
                throw NotSupported("a message selection without message_chain_id");
            for (auto& message : MessageTables(environment.store).chain(select.message_chain_id(), sessionUserId))
                *reply.add_message() = std::move(message);
        });
}

OperationReply SelectMessageUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::SelectMessageUserRequest, kvis::data::SelectMessageUserReply>(
        request, [&environment](const kvis::data::SelectMessageUserRequest& select, int sessionUserId,
                                kvis::data::SelectMessageUserReply& reply) {
            // The same fixed order applies: search, then the user's own copies when no message id
            // is given, then every field of one message when no field is given. Only a request
            // with both message id and field reaches the per-field lookup.
            if (messagesearch::IsSearch(select))
                return messagesearch::SearchMessageUsers(select, sessionUserId, environment.store, reply);
            if (select.has_message_user_user_id() && !select.has_message_user_message_id())
                return SelectCopiesOfUser(select, sessionUserId, environment.store, reply);
            if (select.has_message_user_message_id() && !select.has_message_user_field())
                return ListEveryRecipient(select.message_user_message_id(), sessionUserId, environment.store, reply);
            if (!select.has_message_user_message_id() || !select.has_message_user_field())
                throw NotSupported("a recipient selection without message_user_message_id and message_user_field");
            for (auto& copy : MessageTables(environment.store)
                                  .recipients(select.message_user_message_id(), select.message_user_field(),
                                              sessionUserId))
                *reply.add_message() = std::move(copy);
        });
}

} // namespace operations
} // namespace standin
