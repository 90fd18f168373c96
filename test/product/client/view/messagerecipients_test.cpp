// The message editor's recipient bookkeeping as tables: what one field's
// change inserts and deletes, whom the other fields exclude, and which
// recipients lack a key to an attached document.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messagerecipients.h"

namespace {

using Ids = std::vector<int>;

// Last name and message folder both derive from the id, so a check can confirm a whole record
// arrived and not just its id: id 7 gives "Last7" and folder 107.
kvis::data::User UserOf(int id)
{
    kvis::data::User user;
    user.set_user_id(id);
    user.set_user_last_name("Last" + std::to_string(id));
    user.set_user_message_folder_id(100 + id);
    return user;
}

kvis::data::Users UsersOf(const Ids& ids)
{
    kvis::data::Users users;
    for (int id : ids)
        *users.add_user() = UserOf(id);
    return users;
}

// Ids keep the users' order, so every expectation compares ordered vectors and order is part of
// what each row asserts.
Ids IdsOf(const std::vector<kvis::data::User>& users)
{
    Ids ids;
    for (const kvis::data::User& user : users)
        ids.push_back(user.user_id());
    return ids;
}

Ids IdsOf(const kvis::data::Users& users)
{
    // The repeated field is copied into a vector to reuse the overload above.
    return IdsOf(std::vector<kvis::data::User>(users.user().begin(), users.user().end()));
}

// A case's name for the test list: its description in camel case.
template <class Row>
std::string CaseName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    bool upper = true;
    // Each non-alphanumeric byte is dropped and capitalizes the next kept one, so "a first
    // recipient" becomes "AFirstRecipient" and "fields' users" becomes "FieldsUsers"; descriptions
    // must still differ after this.
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        // The cast to unsigned char keeps isalnum and toupper defined for bytes above 127.
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

constexpr kvis::data::Message_ufield TO = kvis::data::Message::TO;
constexpr kvis::data::Message_ufield CC = kvis::data::Message::CC;
constexpr kvis::data::Message_ufield BCC = kvis::data::Message::BCC;

// One case: the three fields' current recipients, the field edited, the ids the dialog returned,
// and the ids expected to be inserted and deleted.
struct ChangeRow
{
    const char* what;
    Ids to, cc, bcc;
    kvis::data::Message_ufield field;
    Ids chosen;
    Ids inserted, deleted;
};

// Expected ids are ascending and unique: in "a removed recipient listed twice" BCC holds 5, 8, 5
// and the dialog returns 8, so 5 is deleted once and 8 is kept.
const ChangeRow ChangeRows[] = {
    {"a first recipient", {}, {}, {}, TO, {3}, {3}, {}},
    {"one recipient replaced by another", {2}, {}, {}, TO, {5}, {5}, {2}},
    {"the same users in another order", {4, 2}, {}, {}, TO, {2, 4}, {}, {}},
    {"new users inserted in ascending id order", {1}, {}, {}, TO, {9, 3, 1}, {3, 9}, {}},
    {"removed users deleted in ascending id order", {7, 3, 5}, {}, {}, TO, {5}, {}, {3, 7}},
    {"nobody before, nobody chosen", {}, {}, {}, TO, {}, {}, {}},
    {"every recipient of the field removed", {7, 3}, {}, {}, TO, {}, {}, {3, 7}},
    {"only the field changed is compared", {1}, {2}, {3}, CC, {2, 4}, {4}, {}},
    {"the other fields' users are not deleted", {1}, {2}, {3}, BCC, {}, {}, {3}},
    {"a user chosen twice is inserted once", {}, {}, {}, CC, {6, 6}, {6}, {}},
    // The server listing a recipient twice must neither delete a user who
    // stays chosen nor delete one user twice.
    {"a kept recipient listed twice", {5, 5}, {}, {}, TO, {5}, {}, {}},
    {"a removed recipient listed twice", {}, {}, {5, 8, 5}, BCC, {8}, {}, {5}},
    {"an unset id counts as 0", {0}, {}, {}, TO, {0}, {}, {}},
};

class MessageRecipientsChange : public testing::TestWithParam<ChangeRow>
{
};

TEST_P(MessageRecipientsChange, InsertsWhatIsMissingAndDeletesWhatIsTooMuch)
{
    const ChangeRow& row = GetParam();
    const MessageRecipients recipients(UsersOf(row.to), UsersOf(row.cc), UsersOf(row.bcc));
    // Only row.field is compared with the chosen users: in "only the field changed is compared" CC
    // holds 2 and 2, 4 are chosen, so just 4 is inserted while TO's 1 and BCC's 3 are ignored.
    const MessageRecipients::Change change = recipients.change(row.field, UsersOf(row.chosen));
    EXPECT_EQ(IdsOf(change.inserted), row.inserted) << row.what;
    EXPECT_EQ(IdsOf(change.deleted), row.deleted) << row.what;
    // An inserted user keeps the record the dialog gave, message folder included.
    for (const kvis::data::User& user : change.inserted)
        EXPECT_EQ(user.user_message_folder_id(), 100 + user.user_id()) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, MessageRecipientsChange, testing::ValuesIn(ChangeRows), CaseName<ChangeRow>);

// otherFieldIds joins the two fields not asked for in TO, CC, BCC order: asking for CC gives TO's
// 1, 2 then BCC's 4.
TEST(MessageRecipientsTest, ExcludesTheUsersOfTheOtherTwoFieldsInFieldOrder)
{
    const MessageRecipients recipients(UsersOf({1, 2}), UsersOf({3}), UsersOf({4}));
    EXPECT_EQ(recipients.otherFieldIds(TO), (Ids{3, 4}));
    EXPECT_EQ(recipients.otherFieldIds(CC), (Ids{1, 2, 4}));
    EXPECT_EQ(recipients.otherFieldIds(BCC), (Ids{1, 2, 3}));
    EXPECT_EQ(IdsOf(recipients.users(CC)), (Ids{3}));

    // With every field empty, each field's exclusion list is empty too.
    const MessageRecipients none{kvis::data::Users(), kvis::data::Users(), kvis::data::Users()};
    for (kvis::data::Message_ufield field : {TO, CC, BCC})
        EXPECT_TRUE(none.otherFieldIds(field).empty());
}

// recipientsRead and keysRead decide whether the reply is passed or nullptr is passed in its
// place, standing for a read that failed.
struct KeyRow
{
    const char* what;
    bool recipientsRead;
    Ids recipients;
    bool keysRead;
    Ids holders;
    Ids lacking;
};

// In "a holder with two keys" holders 3, 3 cover recipient 3 once, leaving 6 as the only recipient
// lacking a key.
const KeyRow KeyRows[] = {
    {"every recipient holds a key", true, {4, 2}, true, {2, 4}, {}},
    {"one recipient without a key", true, {4, 2, 9}, true, {2, 9}, {4}},
    {"the recipients' order is kept", true, {9, 1, 5}, true, {}, {9, 1, 5}},
    {"holders who receive nothing do not count", true, {3}, true, {1, 3, 7}, {}},
    {"a holder with two keys", true, {3, 6}, true, {3, 3}, {6}},
    {"no recipients", true, {}, true, {1}, {}},
    {"the keys could not be read: every recipient lacks one", true, {8, 2}, false, {}, {8, 2}},
    {"the recipients could not be read: nobody", false, {}, true, {}, {}},
};

class MessageRecipientsWithoutKey : public testing::TestWithParam<KeyRow>
{
};

TEST_P(MessageRecipientsWithoutKey, ListsTheRecipientsNoKeyIsHeldBy)
{
    const KeyRow& row = GetParam();
    kvis::data::SelectMessageUserReply recipients;
    // Each recipient row carries the id both as message_user_user_id and inside the full recipient
    // record.
    for (int id : row.recipients) {
        kvis::data::Message* copy = recipients.add_message();
        copy->set_message_user_user_id(id);
        *copy->mutable_message_recipient() = UserOf(id);
    }
    kvis::data::SelectDocumentKeyReply keys;
    for (int id : row.holders)
        *keys.add_document_key()->mutable_document_key_user() = UserOf(id);
    // Without a key reply every recipient lacks a key, in their order; without a recipient reply
    // the result is empty whatever keys were read.
    const kvis::data::Users lacking = MessageRecipients::withoutKey(row.recipientsRead ? &recipients : nullptr,
                                                                    row.keysRead ? &keys : nullptr);
    EXPECT_EQ(IdsOf(lacking), row.lacking) << row.what;
    // The whole user goes to the key wizard, not only the id.
    for (const kvis::data::User& user : lacking.user())
        EXPECT_EQ(user.user_last_name(), "Last" + std::to_string(user.user_id())) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, MessageRecipientsWithoutKey, testing::ValuesIn(KeyRows), CaseName<KeyRow>);

TEST(MessageRecipientsTest, BuildsTheRecipientRowsOfTheMessage)
{
    kvis::data::Message message;
    message.set_message_id(42);
    // The date string is passed through unchanged as the row's creation date.
    const kvis::data::InsertMessageUserRequest insert =
        MessageRecipients::insertRequest(message, UserOf(7), CC, "2026-03-01 10:00:00");
    const kvis::data::Message& row = insert.message();
    EXPECT_EQ(row.message_user_message_id(), 42);
    EXPECT_EQ(row.message_user_user_id(), 7);
    // The copy lands in the recipient's own message folder.
    EXPECT_EQ(row.message_user_message_folder_id(), 107);
    EXPECT_EQ(row.message_user_field(), CC);
    // has_message_user_properties shows the properties are set explicitly to 0, not merely left at
    // their default.
    EXPECT_TRUE(row.has_message_user_properties());
    EXPECT_EQ(row.message_user_properties(), 0);
    EXPECT_EQ(row.message_user_creation_date(), "2026-03-01 10:00:00");
    // Nothing of the message itself travels with the row.
    EXPECT_FALSE(row.has_message_id());

    // The delete request names the row by message id and user id alone.
    const kvis::data::DeleteMessageUserRequest remove = MessageRecipients::deleteRequest(message, UserOf(7));
    EXPECT_EQ(remove.message_user_message_id(), 42);
    EXPECT_EQ(remove.message_user_user_id(), 7);
}

} // namespace
