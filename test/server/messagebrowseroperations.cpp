/*
 * Lists a user's sent messages and received copies, inserts, updates and deletes messages, and
 * updates or removes recipient copies. Messages live in messages, and each recipient's copy lives
 * in message_users, keyed by message and user. MessageColumns and MessageOf share one fixed column
 * layout, which the copy listing extends by five columns. Changes go through AnswerChange or
 * AnswerListing, except DeleteMessage, which builds its own reply so it can set a major error
 * code.
 */
#include "messagebrowseroperations.h"

#include <set>

#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"

#include "buscodes.h"
#include "changereply.h"
#include "clock.h"
#include "dbtimestamp.h"
#include "diagnostics.h"
#include "listingreply.h"
#include "messagefolderoperations.h"
#include "sqltext.h"

namespace standin {
namespace operations {

namespace {

using sqltext::Number;
using sqltext::Quote;
using sqltext::ToInt;

// The smallest int, stored where a message has no folder or parent. It is spelled as a subtraction
// because the literal 2147483648 does not fit in an int.
constexpr int NullId = -2147483647 - 1;

// Current UTC time in the store's timestamp text, unquoted; callers apply Quote.
std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// Seventeen columns, indices 0 to 16, read by MessageOf; the copy listing appends its own columns
// from index 17.
const char MessageColumns[] =
    "SELECT m.message_id, m.message_user_id, m.message_folder_id, m.message_parent_id, m.message_parent_relation,"
    " m.message_subject, m.message_description, m.message_properties, m.message_creation_date,"
    " m.message_modification_date, m.message_body, m.message_body_format, m.permissions,"
    " u.user_id, u.user_last_name, u.user_first_name, u.user_middle_name";

// Decodes the MessageColumns layout by position. Only the permissions field of the security
// descriptor is filled.
kvis::data::Message MessageOf(const std::vector<std::string>& row)
{
    kvis::data::Message message;
    message.set_message_id(ToInt(row[0]));
    message.set_message_user_id(ToInt(row[1]));
    message.set_message_folder_id(ToInt(row[2]));
    message.set_message_parent_id(ToInt(row[3]));
    message.set_message_parent_relation(ToInt(row[4]));
    message.set_message_subject(row[5]);
    message.set_message_description(row[6]);
    message.set_message_properties(ToInt(row[7]));
    message.set_message_creation_date(row[8]);
    message.set_message_modification_date(row[9]);
    message.set_message_body(row[10]);
    message.set_message_body_format(ToInt(row[11]));
    message.mutable_message_security_descriptor()->set_permissions(ToInt(row[12]));
    kvis::data::User* sender = message.mutable_message_sender();
    sender->set_user_id(ToInt(row[13]));
    sender->set_user_last_name(row[14]);
    sender->set_user_first_name(row[15]);
    sender->set_user_middle_name(row[16]);
    return message;
}

// True only when messageId exists and the user is its sender.
bool OwnsMessage(const Store& store, int userId, int messageId)
{
    return !store
                .query("SELECT 1 FROM messages WHERE message_id = " + Number(messageId)
                       + " AND message_user_id = " + Number(userId))
                .empty();
}

// An answer needs a parent its writer sent or received.
void CheckParentSeen(const Store& store, int userId, const kvis::data::Message& message)
{
    // The null and the root id both say that the message answers nothing.
    if (!message.has_message_parent_id() || message.message_parent_id() <= NullId + 1)
        return;
    // The parent counts as seen if the user sent it or holds a copy of it. Otherwise the insert is
    // refused with a foreign key violation, even when the parent exists.
    const std::string id = Number(message.message_parent_id());
    if (store
            .query("SELECT 1 FROM messages WHERE message_id = " + id + " AND (message_user_id = " + Number(userId)
                   + " OR EXISTS (SELECT 1 FROM message_users WHERE message_user_message_id = " + id
                   + " AND message_user_user_id = " + Number(userId) + "))")
            .empty())
        throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the parent message does not exist");
}

// Every recipient copy names an existing user, each user once; checked
// before anything is written, so a refusal leaves no half-made message.
void CheckRecipients(const Store& store, const kvis::data::InsertMessageRequest& insert)
{
    // A repeated id throws a unique violation at its second occurrence, and an unknown id throws a
    // foreign key violation at its first.
    std::set<int> users;
    for (const kvis::data::Message& copy : insert.message_user()) {
        if (!users.insert(copy.message_user_user_id()).second)
            throw SqlError(common::sqlstate::UNIQUE_VIOLATION, "a recipient is named twice");
        if (store.query("SELECT 1 FROM users WHERE user_id = " + Number(copy.message_user_user_id())).empty())
            throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the recipient does not exist");
    }
}

} // namespace

// Lists only the session user's own sent messages: a request naming another user returns nothing
// rather than an error. An optional folder filter narrows the list, and rows come in message id
// order.
void SelectMessagesOfUser(const kvis::data::SelectMessageRequest& select, int sessionUserId, const Store& store,
                          kvis::data::SelectMessageReply& reply)
{
    if (select.message_user_id() != sessionUserId)
        return;
    std::string sql = std::string(MessageColumns)
                      + " FROM messages m JOIN users u ON u.user_id = m.message_user_id WHERE m.message_user_id = "
                      + Number(sessionUserId);
    if (select.has_message_folder_id())
        sql += " AND m.message_folder_id = " + Number(select.message_folder_id());
    for (const auto& row : store.query(sql + " ORDER BY m.message_id"))
        *reply.add_message() = MessageOf(row);
}

// Same rule for received copies: only the session user's copies are listed, optionally limited to
// one copy folder.
void SelectCopiesOfUser(const kvis::data::SelectMessageUserRequest& select, int sessionUserId, const Store& store,
                        kvis::data::SelectMessageUserReply& reply)
{
    if (select.message_user_user_id() != sessionUserId)
        return;
    std::string sql = std::string(MessageColumns)
                      + ", mu.message_user_user_id, mu.message_user_message_folder_id, mu.message_user_field,"
                        " mu.message_user_properties, mu.message_user_creation_date"
                        " FROM message_users mu JOIN messages m ON m.message_id = mu.message_user_message_id"
                        " JOIN users u ON u.user_id = m.message_user_id WHERE mu.message_user_user_id = "
                      + Number(sessionUserId);
    if (select.has_message_user_message_folder_id())
        sql += " AND mu.message_user_message_folder_id = " + Number(select.message_user_message_folder_id());
    // Each copy carries the sent message plus the copy's columns at indices 17 to 21.
    // message_user_message_id is set from the message id itself.
    for (const auto& row : store.query(sql + " ORDER BY m.message_id")) {
        kvis::data::Message copy = MessageOf(row);
        copy.set_message_user_is_recipient(true);
        copy.set_message_user_message_id(copy.message_id());
        copy.set_message_user_user_id(ToInt(row[17]));
        copy.set_message_user_message_folder_id(ToInt(row[18]));
        copy.set_message_user_field(ToInt(row[19]));
        copy.set_message_user_properties(ToInt(row[20]));
        copy.set_message_user_creation_date(row[21]);
        *reply.add_message() = std::move(copy);
    }
}

// Uses AnswerListing rather than AnswerChange so the reply can carry the new id. Return code 0
// stays when the message names another sender, and it becomes 1 only after every row is written.
OperationReply InsertMessage(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerListing<kvis::data::InsertMessageRequest, kvis::data::InsertMessageReply>(
        request, [&environment](const kvis::data::InsertMessageRequest& insert, int sessionUserId,
                                kvis::data::InsertMessageReply& reply) {
            const kvis::data::Message& message = insert.message();
            reply.set_return_code(0);
            // A fault switch set to 30 refuses this insert with SQLSTATE 40001 before any other
            // check.
            if (environment.faults.refuseNextChangeOf == 30)
                throw SqlError("40001", "the change was refused by the fault switch");
            if (message.message_user_id() != sessionUserId)
                return;
            // An absent folder is stored as NullId and skips the ownership check.
            const int folderId = message.has_message_folder_id() ? message.message_folder_id() : NullId;
            if (folderId != NullId && !OwnsMessageFolder(environment.store, sessionUserId, folderId))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the message folder does not exist");
            // Both checks run before the insert, so a refused request leaves no message behind.
            CheckParentSeen(environment.store, sessionUserId, message);
            CheckRecipients(environment.store, insert);
            const std::string now = Quote(Now());
            const Store::Rows rows = environment.store.query(
                "INSERT INTO messages (message_user_id, message_folder_id, message_parent_id, message_parent_relation,"
                " message_subject, message_description, message_properties, message_creation_date,"
                " message_modification_date, message_body, message_body_format, permissions) VALUES ("
                + Number(sessionUserId) + ", " + Number(folderId) + ", "
                + Number(message.has_message_parent_id() ? message.message_parent_id() : NullId) + ", "
                + Number(message.message_parent_relation()) + ", " + Quote(message.message_subject()) + ", "
                + Quote(message.message_description()) + ", " + Number(message.message_properties()) + ", " + now
                + ", " + now + ", " + Quote(message.message_body()) + ", " + Number(message.message_body_format())
                + ", " + Number(message.message_security_descriptor().permissions()) + ") RETURNING message_id");
            // RETURNING supplies the new id; an empty result is reported as SQLSTATE XX000.
            if (rows.empty())
                throw SqlError("XX000", "an insert returned no id");
            const int id = ToInt(rows.front().front());
            // Only each copy's user id and field are taken from the request. The copy's folder
            // comes from users.user_message_folder_id, and its properties are set to 1.
            for (const kvis::data::Message& copy : insert.message_user()) {
                // A new copy is unread and lies in its recipient's root folder.
                environment.store.query(
                    "INSERT INTO message_users (message_user_message_id, message_user_user_id,"
                    " message_user_message_folder_id, message_user_field, message_user_properties,"
                    " message_user_creation_date) SELECT "
                    + Number(id) + ", user_id, user_message_folder_id, " + Number(copy.message_user_field())
                    + ", 1, " + now + " FROM users WHERE user_id = " + Number(copy.message_user_user_id()));
            }
            // A SqlError from any copy insert makes AnswerListing clear the reply, so the id is
            // never sent together with a failure.
            reply.set_message_id(id);
            reply.set_return_code(1);
        });
}

// Returns false unless the session user sent the message. Only the fields present in the request
// are changed, together with the modification date on every update.
OperationReply UpdateMessage(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::UpdateMessageRequest, kvis::data::UpdateMessageReply>(
        request, environment, [&environment](const kvis::data::UpdateMessageRequest& update, int sessionUserId) {
            const kvis::data::Message& message = update.message();
            if (!OwnsMessage(environment.store, sessionUserId, message.message_id()))
                return false;
            // A folder of NullId is written without an ownership check, which stores the no-folder
            // marker.
            if (message.has_message_folder_id() && message.message_folder_id() != NullId
                && !OwnsMessageFolder(environment.store, sessionUserId, message.message_folder_id()))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the message folder does not exist");
            std::string set = "message_modification_date = " + Quote(Now());
            if (message.has_message_folder_id())
                set += ", message_folder_id = " + Number(message.message_folder_id());
            if (message.has_message_subject())
                set += ", message_subject = " + Quote(message.message_subject());
            if (message.has_message_description())
                set += ", message_description = " + Quote(message.message_description());
            if (message.has_message_body())
                set += ", message_body = " + Quote(message.message_body());
            if (message.has_message_body_format())
                set += ", message_body_format = " + Number(message.message_body_format());
            if (message.has_message_security_descriptor() && message.message_security_descriptor().has_permissions())
                set += ", permissions = " + Number(message.message_security_descriptor().permissions());
            environment.store.query("UPDATE messages SET " + set + " WHERE message_id = "
                                    + Number(message.message_id()));
            return true;
        });
}

// Only the copy's recipient changes it, and only the folder and properties columns. A request with
// neither field returns false, even though the copy exists.
OperationReply UpdateMessageUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::UpdateMessageUserRequest, kvis::data::UpdateMessageUserReply>(
        request, environment, [&environment](const kvis::data::UpdateMessageUserRequest& update, int sessionUserId) {
            const kvis::data::Message& copy = update.message();
            if (copy.message_user_user_id() != sessionUserId)
                return false;
            const std::string where = " WHERE message_user_message_id = " + Number(copy.message_user_message_id())
                                      + " AND message_user_user_id = " + Number(sessionUserId);
            if (environment.store.query("SELECT 1 FROM message_users" + where).empty())
                return false;
            // The target folder must be one of the recipient's own message folders.
            if (copy.has_message_user_message_folder_id()
                && !OwnsMessageFolder(environment.store, sessionUserId, copy.message_user_message_folder_id()))
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the message folder does not exist");
            std::string set;
            if (copy.has_message_user_message_folder_id())
                set += "message_user_message_folder_id = " + Number(copy.message_user_message_folder_id());
            if (copy.has_message_user_properties())
                set += std::string(set.empty() ? "" : ", ") + "message_user_properties = "
                       + Number(copy.message_user_properties());
            if (set.empty())
                return false;
            environment.store.query("UPDATE message_users SET " + set + where);
            return true;
        });
}

// A recipient may remove their own copy, and the sender may remove any copy of the message; anyone
// else gets false.
OperationReply DeleteMessageUser(const OperationRequest& request, OperationEnvironment& environment)
{
    return AnswerChange<kvis::data::DeleteMessageUserRequest, kvis::data::DeleteMessageUserReply>(
        request, environment, [&environment](const kvis::data::DeleteMessageUserRequest& remove, int sessionUserId) {
            const std::string messageId = Number(remove.message_user_message_id());
            const std::string userId = Number(remove.message_user_user_id());
            if (remove.message_user_user_id() != sessionUserId
                && !OwnsMessage(environment.store, sessionUserId, remove.message_user_message_id()))
                return false;
            const std::string where =
                " WHERE message_user_message_id = " + messageId + " AND message_user_user_id = " + userId;
            if (environment.store.query("SELECT 1 FROM message_users" + where).empty())
                return false;
            // If the recipient has sent a message with this one as its parent, the copy is kept
            // and the removal throws a foreign key violation.
            if (!environment.store
                     .query("SELECT 1 FROM messages WHERE message_parent_id = " + messageId
                            + " AND message_user_id = " + userId)
                     .empty())
                throw SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "the recipient has answered the message");
            environment.store.query("DELETE FROM message_users" + where);
            return true;
        });
}

// Builds its own reply instead of using AnswerChange so that the refusal for existing answers can
// also set majorErcode. There are three outcomes: the fault switch, that refusal, and the delete
// itself.
OperationReply DeleteMessage(const OperationRequest& request, OperationEnvironment& environment)
{
    if (!request.session)
        return OperationReply::Error(common::er::SERVICE_BAD_SESSION_ID);
    kvis::data::DeleteMessageRequest remove;
    if (!remove.ParseFromString(request.payload))
        return OperationReply::Error(common::er::PROTO_PARSE_FROM_STRING);
    const std::string id = Number(remove.message_id());
    OperationReply answer;
    kvis::data::DeleteMessageReply reply;
    // Here the fault switch is compared with the request's major opcode rather than a fixed
    // number.
    if (environment.faults.refuseNextChangeOf == request.majorOpcode) {
        reply.set_return_code(0);
        diagnostics::SetError(*reply.mutable_sql_diag_rec(),
                              SqlError("40001", "the change was refused by the fault switch"));
    } else if (!environment.store.query("SELECT 1 FROM messages WHERE message_parent_id = " + id).empty()) {
        // A real server reports this refusal as a failed statement.
        answer.majorErcode = common::er::DATABASE_EXECUTE_STATEMENT;
        // Answers are checked before ownership, so this refusal is returned whether or not the
        // session user sent the message.
        reply.set_return_code(0);
        diagnostics::SetError(*reply.mutable_sql_diag_rec(), SqlError(common::sqlstate::FOREIGN_KEY_VIOLATION, "another message answers it"));
    } else {
        // A message the user did not send, or one that does not exist, gives return code 0 with a
        // success diagnostic.
        const bool owned = OwnsMessage(environment.store, request.session->userId, remove.message_id());
        if (owned) {
            // Copies are removed before the message, so no message_users row is left naming a
            // deleted message.
            environment.store.query("DELETE FROM message_users WHERE message_user_message_id = " + id);
            environment.store.query("DELETE FROM messages WHERE message_id = " + id);
        }
        reply.set_return_code(owned ? 1 : 0);
        diagnostics::SetSuccess(*reply.mutable_sql_diag_rec());
    }
    // On every path the reply is serialized into the answer, which also keeps majorErcode when it
    // was set.
    if (!reply.SerializeToString(&answer.payload))
        return OperationReply::Error(common::er::PROTO_SERIALIZE_TO_STRING);
    return answer;
}

} // namespace operations
} // namespace standin
