/*
 * Compares, builds and checks the recipient lists of a message. The three fields live in a
 * three-element array indexed by the field value, which read, users, otherFieldIds and the
 * constructor's To, Cc, Bcc order all rely on. change works on sorted, de-duplicated copies of
 * both sides so that a sorted set difference can yield the inserts and deletes in one pass each.
 * The two request builders only fill protobuf messages. withoutDocumentKey performs the two server
 * reads and hands their replies to withoutKey, which is kept static and pointer-based so it can
 * also be used on replies already at hand.
 */
#include "messagerecipients.h"

#include <algorithm>
#include <iterator>

#include "buscodes.h"
#include "messagefunctions.h"
#include "readjudge.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"

namespace {

// Orders users by id only, so users with equal ids count as equivalent for sorting, uniqueness and
// set difference alike.
bool ById(const kvis::data::User& lhs, const kvis::data::User& rhs)
{
    return lhs.user_id() < rhs.user_id();
}

bool SameId(const kvis::data::User& lhs, const kvis::data::User& rhs)
{
    return lhs.user_id() == rhs.user_id();
}

// The users in ascending id order, each id once (the first listed kept).
std::vector<kvis::data::User> Distinct(const kvis::data::Users& users)
{
    // Copied into a vector because the sorting and erasing below reorder and shrink the list,
    // which the repeated field passed in must not undergo.
    std::vector<kvis::data::User> sorted(users.user().begin(), users.user().end());
    // The stable sort keeps equal ids in their listed order, so std::unique below, which keeps the
    // first of each run, keeps the user listed first.
    std::stable_sort(sorted.begin(), sorted.end(), ById);
    sorted.erase(std::unique(sorted.begin(), sorted.end(), SameId), sorted.end());
    return sorted;
}

// The users of `from` whose id is not among those of `other`; both distinct
// and sorted.
std::vector<kvis::data::User> Missing(const std::vector<kvis::data::User>& from,
                                      const std::vector<kvis::data::User>& other)
{
    std::vector<kvis::data::User> missing;
    // set_difference requires both inputs sorted by the same ById order; Distinct guarantees this,
    // and an unsorted input would give wrong results rather than fail.
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(missing), ById);
    return missing;
}

} // namespace

MessageRecipients::MessageRecipients(const kvis::data::Users& to, const kvis::data::Users& cc,
                                     const kvis::data::Users& bcc)
    : m_fields{to, cc, bcc}
{
}

// Any one field failing to read discards the whole result, since a partly read set would make
// later changes delete recipients that were never seen.
std::optional<MessageRecipients> MessageRecipients::read(const kvis::data::Message& message)
{
    kvis::data::Users fields[3];
    for (const kvis::data::Message_ufield field : {kvis::data::Message::TO, kvis::data::Message::CC,
                                                   kvis::data::Message::BCC})
        if (!SelectMessageUsers(message, field, fields[field]))
            return std::nullopt;
    return MessageRecipients(fields[0], fields[1], fields[2]);
}

const kvis::data::Users& MessageRecipients::users(kvis::data::Message_ufield field) const
{
    return m_fields[field];
}

std::vector<int> MessageRecipients::otherFieldIds(kvis::data::Message_ufield field) const
{
    std::vector<int> ids;
    // Walks the fields by their numeric values from TO to BCC, so the ids come out To first, then
    // Cc, then Bcc, skipping `field`.
    for (int each = kvis::data::Message::TO; each <= kvis::data::Message::BCC; ++each) {
        if (each == field)
            continue;
        for (const kvis::data::User& user : m_fields[each].user())
            ids.push_back(user.user_id());
    }
    return ids;
}

MessageRecipients::Change MessageRecipients::change(kvis::data::Message_ufield field,
                                                    const kvis::data::Users& chosen) const
{
    // Example: chosen 5, 3, 5 becomes 3, 5; a current field of 7, 3 becomes 3, 7. Inserted is then
    // {5} and deleted {7}, while 3 stays untouched.
    const std::vector<kvis::data::User> wanted = Distinct(chosen);
    const std::vector<kvis::data::User> current = Distinct(m_fields[field]);
    return Change{Missing(wanted, current), Missing(current, wanted)};
}

kvis::data::InsertMessageUserRequest MessageRecipients::insertRequest(const kvis::data::Message& message,
                                                                      const kvis::data::User& user,
                                                                      kvis::data::Message_ufield field,
                                                                      const std::string& creationDate)
{
    kvis::data::InsertMessageUserRequest request;
    kvis::data::Message* copy = request.mutable_message();
    copy->set_message_user_message_id(message.message_id());
    copy->set_message_user_user_id(user.user_id());
    copy->set_message_user_message_folder_id(user.user_message_folder_id());
    copy->set_message_user_field(field);
    // A new recipient row starts with no properties set; the folder comes from the user record
    // itself, so callers must pass users whose folder id is filled in.
    copy->set_message_user_properties(0);
    copy->set_message_user_creation_date(creationDate);
    return request;
}

kvis::data::DeleteMessageUserRequest MessageRecipients::deleteRequest(const kvis::data::Message& message,
                                                                      const kvis::data::User& user)
{
    kvis::data::DeleteMessageUserRequest request;
    request.set_message_user_message_id(message.message_id());
    request.set_message_user_user_id(user.user_id());
    return request;
}

kvis::data::Users MessageRecipients::withoutKey(const kvis::data::SelectMessageUserReply* recipients,
                                                const kvis::data::SelectDocumentKeyReply* keys)
{
    kvis::data::Users lacking;
    if (recipients == nullptr)
        return lacking;
    std::vector<int> holders;
    if (keys != nullptr) {
        for (const kvis::data::DocumentKey& key : keys->document_key())
            holders.push_back(key.document_key_user().user_id());
    }
    // Sorted so that each recipient row costs one binary search. Example: keys held by users 9 and
    // 4 give holders 4, 9; rows for recipients 4 and 6 then leave only 6 lacking.
    std::sort(holders.begin(), holders.end());
    // A user with rows in two fields, or listed twice, is added once per row.
    for (const kvis::data::Message& copy : recipients->message()) {
        if (!std::binary_search(holders.begin(), holders.end(), copy.message_recipient().user_id()))
            *lacking.add_user() = copy.message_recipient();
    }
    return lacking;
}

std::optional<kvis::data::Users> MessageRecipients::withoutDocumentKey(int messageId, int documentId)
{
    // A key check on a failed read would pass for "everybody holds a key".
    kvis::data::SelectMessageUserRequest recipientsRequest;
    recipientsRequest.set_message_user_message_id(messageId);
    kvis::data::SelectMessageUserReply recipients;
    if (reads::ReadOffBus(common::op::SELECT_MESSAGE_USER, common::tag::DEFAULT,
                          recipientsRequest.SerializeAsString(), recipients)
        != reads::Outcome::Read)
        return std::nullopt;
    kvis::data::SelectDocumentKeyRequest keysRequest;
    keysRequest.set_document_key_document_id(documentId);
    kvis::data::SelectDocumentKeyReply keys;
    if (reads::ReadOffBus(common::op::SELECT_DOCUMENT_KEY, common::tag::DEFAULT, keysRequest.SerializeAsString(),
                          keys)
        != reads::Outcome::Read)
        return std::nullopt;
    return withoutKey(&recipients, &keys);
}
