/*
 * Reads the logged-on user's messages from the bus, each read under a wait cursor, to find a known
 * message again or one just created. ReadOwnMessages selects by user and folder. OwnMessageIds
 * takes the ids it returns, and FindCreated reads again and keeps the matches whose ids were not
 * in that set. ReadMessage reads received copies through the message-user select and other
 * messages through the message select, matching rows with SameMessage.
 */
#include "messagelookups.h"

#include "buscodes.h"
#include "loggedonuser.h"
#include "readjudge.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "waitcursor.h"

namespace op = common::op;
namespace tag = common::tag;

using loggedonuser::IsReceivedCopy;
using loggedonuser::MessageIdOf;
using loggedonuser::UserId;

namespace messagelookups {

bool ReadOwnMessages(int folderId, data::ArenaReply<kvis::data::SelectMessageReply>& messages)
{
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectMessageRequest select;
    select.set_message_user_id(UserId());
    select.set_message_folder_id(folderId);
    return reads::ReadOffBus(op::SELECT_MESSAGE, tag::DEFAULT, select.SerializeAsString(), messages)
           == reads::Outcome::Read;
}

// The id must match. The user id is compared only when both sides have one, and a creation date
// that differs is still accepted when the subjects are equal. A row with no creation date on
// either side matches on id and user alone.
bool SameMessage(const kvis::data::Message& found, const kvis::data::Message& known)
{
    if (MessageIdOf(found) != MessageIdOf(known))
        return false;
    if (known.has_message_user_id() && found.has_message_user_id()
        && known.message_user_id() != found.message_user_id())
        return false;
    // A row made from this client's own insert carries the client's time,
    // not the server's: its subject tells it then.
    return !known.has_message_creation_date() || !found.has_message_creation_date()
           || known.message_creation_date() == found.message_creation_date()
           || known.message_subject() == found.message_subject();
}

bool ReadMessage(const kvis::data::Message& message, std::optional<int> folderId,
                 std::optional<kvis::data::Message>& fresh)
{
    // Read as the listings read it, which is how the list shows a message.
    const utils::WaitCursor waitCursor(true);
    // Cleared first: false means the read failed, while true with nothing set means the read
    // worked and no row matched.
    fresh.reset();
    if (IsReceivedCopy(message)) {
        kvis::data::SelectMessageUserRequest select;
        select.set_message_user_user_id(UserId());
        if (folderId)
            select.set_message_user_message_folder_id(*folderId);
        data::ArenaReply<kvis::data::SelectMessageUserReply> copies;
        if (reads::ReadOffBus(op::SELECT_MESSAGE_USER, tag::DEFAULT, select.SerializeAsString(), copies)
            != reads::Outcome::Read)
            return false;
        // The loop does not stop at a match, so the last matching row is kept.
        for (const kvis::data::Message& copy : copies->message()) {
            if (SameMessage(copy, message))
                fresh = copy;
        }
        return true;
    }
    kvis::data::SelectMessageRequest select;
    select.set_message_user_id(UserId());
    if (folderId)
        select.set_message_folder_id(*folderId);
    data::ArenaReply<kvis::data::SelectMessageReply> messages;
    if (reads::ReadOffBus(op::SELECT_MESSAGE, tag::DEFAULT, select.SerializeAsString(), messages)
        != reads::Outcome::Read)
        return false;
    for (const kvis::data::Message& found : messages->message()) {
        if (SameMessage(found, message))
            fresh = found;
    }
    return true;
}

// nullopt when the read failed, which callers can tell apart from a folder with no messages.
std::optional<QSet<int>> OwnMessageIds(int folderId)
{
    data::ArenaReply<kvis::data::SelectMessageReply> messages;
    if (!ReadOwnMessages(folderId, messages))
        return std::nullopt;
    QSet<int> ids;
    for (const kvis::data::Message& message : messages->message())
        ids.insert(MessageIdOf(message));
    return ids;
}

changes::Found FindCreated(int folderId, const std::function<bool(const kvis::data::Message&)>& same,
                           const std::optional<QSet<int>>& before, std::optional<kvis::data::Message>& created)
{
    created.reset();
    data::ArenaReply<kvis::data::SelectMessageReply> messages;
    if (!ReadOwnMessages(folderId, messages))
        return changes::Found::Unknown;
    // Told apart from the alike messages that were there before by their
    // ids; the newest, should more have come meanwhile.
    bool older = false;
    for (const kvis::data::Message& message : messages->message()) {
        if (!same(message))
            continue;
        // Rows whose ids were present before are old ones. With before {3, 5} and matches 5, 7 and
        // 9, 5 is skipped and 9, the highest id, is kept as Made.
        if (before && before->contains(MessageIdOf(message)))
            continue;
        // Without `before` every match sets this, so such a call ends only in NotMade or Unknown,
        // never Made.
        if (!before)
            older = true;
        if (!created || MessageIdOf(message) > MessageIdOf(*created))
            created = message;
    }
    if (!created)
        return changes::Found::NotMade;
    // Without the ids known before, one of that subject may be older.
    if (older) {
        created.reset();
        return changes::Found::Unknown;
    }
    return changes::Found::Made;
}

} // namespace messagelookups
