/*
 * Reads and writes messages and their per-recipient copies through SQL on the shared Store. It
 * enforces the rule that only a message's sender or a user with a copy row may see it. The public
 * readers (chain, message, recipients) each gate on maySee. The private read builds a Message with
 * its sender from one joined row, and chain follows parent ids through read, skipping hidden
 * messages. The inserts stamp the current UTC time, and insertMessage returns the new id.
 */
#include "messagetables.h"

#include <optional>
#include <set>

#include "clock.h"
#include "dbtimestamp.h"

#include "sqlerror.h"
#include "sqltext.h"

namespace standin {

namespace {

using sqltext::Quote;
using sqltext::ToInt;

// This is the smallest int, written this way because 2147483648 does not fit in an int literal.
// chain stops when a parent id equals it.
constexpr int NullId = -2147483647 - 1;
// A broken parent link must not walk forever.
constexpr int ChainLimit = 10000;

std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

} // namespace

MessageTables::MessageTables(Store& store)
    : m_store(store)
{
}

int MessageTables::insertMessage(int senderId, int parentId, const std::string& subject, const std::string& body,
                                 int permissions)
{
    // One timestamp is used for both the creation and the modification date, so a new message has
    // them equal.
    const std::string now = Quote(Now());
    const Store::Rows rows = m_store.query(
        "INSERT INTO messages (message_user_id, message_parent_id, message_subject, message_creation_date,"
        " message_modification_date, message_body, permissions) VALUES ("
        + std::to_string(senderId) + ", " + std::to_string(parentId) + ", " + Quote(subject) + ", " + now + ", "
        + now + ", " + Quote(body) + ", " + std::to_string(permissions) + ") RETURNING message_id");
    // RETURNING should yield one row holding the id. Anything else becomes an SqlError rather than
    // an out-of-range read.
    if (rows.size() != 1 || rows.front().empty())
        throw SqlError("XX000", "an insert returned no id");
    return ToInt(rows.front().front());
}

void MessageTables::insertMessageUser(int messageId, int userId, int field)
{
    m_store.query("INSERT INTO message_users (message_user_message_id, message_user_user_id, message_user_field,"
                  " message_user_creation_date) VALUES ("
                  + std::to_string(messageId) + ", " + std::to_string(userId) + ", " + std::to_string(field) + ", "
                  + Quote(Now()) + ")");
}

bool MessageTables::maySee(int messageId, int viewerId) const
{
    const std::string id = std::to_string(messageId);
    const std::string viewer = std::to_string(viewerId);
    // True only if the message exists and the viewer is its sender or has a message_users row for
    // it, whatever the field. A missing message gives false, so callers cannot tell "absent" from
    // "hidden".
    return !m_store
                .query("SELECT 1 FROM messages WHERE message_id = " + id + " AND (message_user_id = " + viewer
                       + " OR EXISTS (SELECT 1 FROM message_users WHERE message_user_message_id = " + id
                       + " AND message_user_user_id = " + viewer + "))")
                .empty();
}

std::optional<kvis::data::Message> MessageTables::read(int messageId) const
{
    const Store::Rows rows = m_store.query(
        "SELECT m.message_id, m.message_user_id, m.message_parent_id, m.message_parent_relation,"
        " m.message_subject, m.message_creation_date, m.message_modification_date, m.message_body,"
        " m.permissions, u.user_id, u.user_last_name, u.user_first_name, u.user_middle_name"
        " FROM messages m JOIN users u ON u.user_id = m.message_user_id WHERE m.message_id = "
        + std::to_string(messageId));
    // The inner join drops a message whose sender has no users row, so such a message reads as
    // absent.
    if (rows.empty())
        return std::nullopt;
    const auto& row = rows.front();
    kvis::data::Message message;
    message.set_message_id(ToInt(row[0]));
    message.set_message_user_id(ToInt(row[1]));
    message.set_message_parent_id(ToInt(row[2]));
    message.set_message_parent_relation(ToInt(row[3]));
    message.set_message_subject(row[4]);
    message.set_message_creation_date(row[5]);
    message.set_message_modification_date(row[6]);
    message.set_message_body(row[7]);
    message.mutable_message_security_descriptor()->set_permissions(ToInt(row[8]));
    kvis::data::User* sender = message.mutable_message_sender();
    sender->set_user_id(ToInt(row[9]));
    sender->set_user_last_name(row[10]);
    sender->set_user_first_name(row[11]);
    sender->set_user_middle_name(row[12]);
    return message;
}

std::vector<kvis::data::Message> MessageTables::chain(int messageId, int viewerId) const
{
    std::vector<kvis::data::Message> messages;
    std::set<int> seen;
    int id = messageId;
    // Three conditions end the walk: a parent id equal to NullId, an id seen before (a parent
    // loop), or more than ChainLimit ids. The insert happens before the size check, so at most
    // ChainLimit messages are read. A missing message also ends it.
    while (id != NullId && seen.insert(id).second && static_cast<int>(seen.size()) <= ChainLimit) {
        std::optional<kvis::data::Message> message = read(id);
        if (!message)
            break;
        // The parent id is taken before the message may be moved into the result, and the walk
        // continues through messages the viewer cannot see. A hidden middle message therefore does
        // not cut off visible ancestors.
        const int parentId = message->message_parent_id();
        if (maySee(id, viewerId))
            messages.push_back(std::move(*message));
        id = parentId;
    }
    return messages;
}

std::vector<kvis::data::Message> MessageTables::message(int messageId, int viewerId) const
{
    std::vector<kvis::data::Message> messages;
    // The visibility check comes first, so a hidden message is never read.
    if (maySee(messageId, viewerId)) {
        if (std::optional<kvis::data::Message> found = read(messageId))
            messages.push_back(std::move(*found));
    }
    return messages;
}

std::vector<kvis::data::Message> MessageTables::recipients(int messageId, int field, int viewerId) const
{
    std::vector<kvis::data::Message> copies;
    if (!maySee(messageId, viewerId))
        return copies;
    // rowid ordering lists the copies in insertion order. An unknown field or a message with no
    // copies gives an empty list.
    const Store::Rows rows = m_store.query(
        "SELECT mu.message_user_message_id, mu.message_user_user_id, mu.message_user_field,"
        " mu.message_user_creation_date, u.user_id, u.user_last_name, u.user_first_name, u.user_middle_name"
        " FROM message_users mu JOIN users u ON u.user_id = mu.message_user_user_id"
        " WHERE mu.message_user_message_id = "
        + std::to_string(messageId) + " AND mu.message_user_field = " + std::to_string(field) + " ORDER BY mu.rowid");
    for (const auto& row : rows) {
        kvis::data::Message copy;
        copy.set_message_id(ToInt(row[0]));
        // A copy carries the message id twice, as the message and as the copy's own message, and
        // message_user_is_recipient is always set.
        copy.set_message_user_message_id(ToInt(row[0]));
        copy.set_message_user_user_id(ToInt(row[1]));
        copy.set_message_user_field(ToInt(row[2]));
        copy.set_message_user_creation_date(row[3]);
        copy.set_message_user_is_recipient(true);
        kvis::data::User* recipient = copy.mutable_message_recipient();
        recipient->set_user_id(ToInt(row[4]));
        recipient->set_user_last_name(row[5]);
        recipient->set_user_first_name(row[6]);
        recipient->set_user_middle_name(row[7]);
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace standin
