/*
 * Handles recipient copies of messages: checking who sent a message, letting the sender add one
 * copy, and listing every copy of a message field by field. Insertion checks the sender with
 * SendsMessage, writes the row, then reads it back through StoredCopy, so the reply shows what the
 * store holds.
 */
#include "messagerecipients.h"

#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "messagetables.h"
#include "sqlerror.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// The copy as a recipient sees it: the message's fields, then the copy's own.
kvis::data::Message StoredCopy(Store& store, int messageId, int userId)
{
    // The join pairs the copy with its message, so the result is empty when either row is missing;
    // only the first row is used.
    const Store::Rows rows = store.query(
        "SELECT m.message_id, m.message_user_id, m.message_folder_id, m.message_parent_id,"
        " m.message_parent_relation, m.message_subject, m.message_creation_date, m.message_modification_date,"
        " m.permissions, mu.message_user_user_id, mu.message_user_message_folder_id, mu.message_user_field,"
        " mu.message_user_properties, mu.message_user_creation_date"
        " FROM message_users mu JOIN messages m ON m.message_id = mu.message_user_message_id"
        " WHERE mu.message_user_message_id = "
        + Number(messageId) + " AND mu.message_user_user_id = " + Number(userId));
    kvis::data::Message copy;
    // With no matching row the caller gets a default Message with no fields set.
    if (rows.empty())
        return copy;
    const auto& row = rows.front();
    copy.set_message_id(ToInt(row[0]));
    copy.set_message_user_id(ToInt(row[1]));
    copy.set_message_folder_id(ToInt(row[2]));
    copy.set_message_parent_id(ToInt(row[3]));
    copy.set_message_parent_relation(ToInt(row[4]));
    copy.set_message_subject(row[5]);
    copy.set_message_creation_date(row[6]);
    copy.set_message_modification_date(row[7]);
    copy.mutable_message_security_descriptor()->set_permissions(ToInt(row[8]));
    // The copy's message id comes from the message itself, and the entry is flagged as a recipient
    // copy.
    copy.set_message_user_message_id(copy.message_id());
    copy.set_message_user_user_id(ToInt(row[9]));
    copy.set_message_user_message_folder_id(ToInt(row[10]));
    copy.set_message_user_field(ToInt(row[11]));
    copy.set_message_user_properties(ToInt(row[12]));
    copy.set_message_user_creation_date(row[13]);
    copy.set_message_user_is_recipient(true);
    return copy;
}

} // namespace

// True only when the message exists and this user sent it; a missing message and another user's
// message both give false.
bool SendsMessage(const Store& store, int userId, int messageId)
{
    return !store
                .query("SELECT 1 FROM messages WHERE message_id = " + Number(messageId)
                       + " AND message_user_id = " + Number(userId))
                .empty();
}

OperationReply InsertMessageUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::InsertMessageUserRequest, kvis::data::InsertMessageUserReply>(
        request, environment,
        [&environment](const kvis::data::InsertMessageUserRequest& insert, int sessionUserId,
                       kvis::data::InsertMessageUserReply& reply) {
            const kvis::data::Message& copy = insert.message();
            const int messageId = copy.message_user_message_id();
            const int userId = copy.message_user_user_id();
            Store& store = environment.store;
            // Only the sender may add copies, and this check runs before any write. The insert
            // below files the copy in the recipient's user_message_folder_id, or in -2147483648
            // when no users row matches, with properties 1 and the current UTC time.
            if (!SendsMessage(store, sessionUserId, messageId))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "no message of the session's user has this id");
            // A unique violation for a second copy, a foreign-key one for an unknown user.
            store.query("INSERT INTO message_users (message_user_message_id, message_user_user_id,"
                        " message_user_message_folder_id, message_user_field, message_user_properties,"
                        " message_user_creation_date) SELECT "
                        + Number(messageId) + ", " + Number(userId) + ", COALESCE((SELECT user_message_folder_id"
                        " FROM users WHERE user_id = " + Number(userId) + "), -2147483648), "
                        + Number(copy.message_user_field()) + ", 1, "
                        + Quote(DbTimestamp(utils::Clock::UniversalTime()).toDbString()));
            *reply.mutable_message_user_message() = StoredCopy(store, messageId, userId);
            return true;
        });
}

void ListEveryRecipient(int messageId, int sessionUserId, Store& store, kvis::data::SelectMessageUserReply& reply)
{
    const MessageTables messages(store);
    // Fields 0, 1 and 2 are read in turn, so the reply groups copies by field in that order;
    // copies with any other field value are not listed.
    for (int field = 0; field <= 2; ++field) {
        for (auto& copy : messages.recipients(messageId, field, sessionUserId))
            *reply.add_message() = std::move(copy);
    }
}

} // namespace operations
} // namespace standin
