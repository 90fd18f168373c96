/*
 * Tests MessageReader, a read-only view over a kvis::data::Message that turns raw protobuf fields
 * into answers: null-id defaults for an empty record, the folder of whoever holds the record,
 * display names built from name parts, ISO and display dates, permission bits and validity. The
 * reader keeps a reference, not a copy, so several tests change the message after building the
 * reader and expect the new values. -2147483648 (INT_MIN) serves as the null id throughout.
 */
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "message3.pb.h"
#include "messageproxy.h"
#include "messagereader.h"
#include "scopedtimezone.h"

namespace {

using kvis::data::Message;

// Casts a raw bit number to Permission so tests can reach bits with no named enumerator, including
// the out-of-range 32.
MessageProxy::Permission Bit(int n)
{
    return static_cast<MessageProxy::Permission>(n);
}

TEST(MessageReader, EmptyRecordAnswersDefaults)
{
    const Message message;
    const MessageReader reader(message);
    // An absent id reads as INT_MIN, the null id, yet absent folder id reads as 0 below.
    EXPECT_EQ(reader.id(), -2147483648);
    EXPECT_EQ(reader.userId(), -2147483648);
    EXPECT_EQ(reader.parentId(), -2147483648);
    EXPECT_EQ(reader.folderId(), 0);
    // An absent parent relation reads as -1, while MessageWriter's completion stores 0.
    EXPECT_EQ(reader.parentRelation(), -1);
    EXPECT_EQ(reader.properties(), 0);
    EXPECT_EQ(reader.bodyFormat(), 0);
    EXPECT_EQ(reader.permissions(), 0);
    // Without the is-recipient flag the holder counts as the sender.
    EXPECT_TRUE(reader.messageUserIsSender());
    EXPECT_FALSE(reader.messageUserIsRecipient());
    for (const std::string& text :
         {reader.subject(), reader.description(), reader.body(), reader.creationDate(), reader.creationDateDisplay(),
          reader.modificationDate(), reader.modificationDateDisplay(), reader.senderLastName(),
          reader.senderFirstName(), reader.senderMiddleName(), reader.senderDisplayName(),
          reader.senderDisplayNameAlphabetical(), reader.recipientLastName(), reader.recipientFirstName(),
          reader.recipientMiddleName(), reader.recipientDisplayName(), reader.recipientDisplayNameAlphabetical()})
        EXPECT_EQ(text, "");
    EXPECT_EQ(reader.senderFolderId(), -2147483648);
    EXPECT_EQ(reader.senderMessageFolderId(), -2147483648);
    EXPECT_EQ(reader.recipientFolderId(), -2147483648);
    EXPECT_EQ(reader.recipientMessageFolderId(), -2147483648);
    EXPECT_EQ(reader.sender().ByteSizeLong(), 0u);
    EXPECT_EQ(reader.recipient().ByteSizeLong(), 0u);
    // Both ends of the accepted range, 0 and 31, answer false when there is no security
    // descriptor.
    EXPECT_FALSE(reader.permission(Bit(0)));
    EXPECT_FALSE(reader.permission(Bit(31)));
    // An empty record passes even though its ids read as null; only ids explicitly set to INT_MIN
    // fail, as ValidityRejectsNullIdsOnly shows.
    EXPECT_TRUE(reader.isValid());
    // The reader converts to the very Message it was built on.
    EXPECT_EQ(&static_cast<const Message&>(reader), &message);
}

struct FolderCase
{
    const char* name;
    // std::optional lets a case leave a field unset, which differs from setting it to false or 0.
    std::optional<bool> isRecipient;
    std::optional<int> senderFolder;    // message_folder_id
    std::optional<int> recipientFolder; // message_user_message_folder_id
    int expected;
};

class MessageReaderFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(MessageReaderFolderTest, FolderOfWhoeverHoldsTheRecord)
{
    const FolderCase c = GetParam();
    Message message;
    // Set only when present, so "absent" and "false" are both exercised.
    if (c.isRecipient)
        message.set_message_user_is_recipient(*c.isRecipient);
    if (c.senderFolder)
        message.set_message_folder_id(*c.senderFolder);
    if (c.recipientFolder)
        message.set_message_user_message_folder_id(*c.recipientFolder);
    const MessageReader reader(message);
    EXPECT_EQ(reader.folderId(), c.expected);
    EXPECT_EQ(reader.messageUserIsRecipient(), c.isRecipient.value_or(false));
    EXPECT_EQ(reader.messageUserIsSender(), !c.isRecipient.value_or(false));
}

// The folder is message_folder_id unless the holder is the recipient, then
// message_user_message_folder_id; when the chosen field is absent the answer is 0 even if the
// other one is set. The lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(ProxiesFolders, MessageReaderFolderTest,
                         testing::Values(FolderCase{"FlagAbsent", std::nullopt, 7, 9, 7},
                                         FolderCase{"FlagFalse", false, 7, 9, 7},
                                         FolderCase{"Recipient", true, 7, 9, 9},
                                         FolderCase{"RecipientWithoutOwnFolder", true, 7, std::nullopt, 0},
                                         FolderCase{"SenderWithoutFolder", false, std::nullopt, 9, 0}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(MessageReader, SenderAndRecipientNames)
{
    Message message;
    auto* sender = message.mutable_message_sender();
    sender->set_user_last_name("L");
    sender->set_user_first_name("F");
    sender->set_user_middle_name("");
    sender->set_user_folder_id(11);
    sender->set_user_message_folder_id(12);
    auto* recipient = message.mutable_message_recipient();
    recipient->set_user_last_name("R");
    recipient->set_user_first_name("Q");
    recipient->set_user_middle_name("M");

    const MessageReader reader(message);
    // Display name is "first middle last"; the alphabetical form is "last, first middle"; an empty
    // middle name adds no extra space.
    EXPECT_EQ(reader.senderDisplayName(), "F L");
    EXPECT_EQ(reader.senderDisplayNameAlphabetical(), "L, F");
    EXPECT_EQ(reader.recipientDisplayName(), "Q M R");
    EXPECT_EQ(reader.recipientDisplayNameAlphabetical(), "R, Q M");
    EXPECT_EQ(reader.senderFolderId(), 11);
    EXPECT_EQ(reader.senderMessageFolderId(), 12);
    // An unset recipient folder reads as the null id, like the ids of an empty record.
    EXPECT_EQ(reader.recipientFolderId(), -2147483648);
    EXPECT_EQ(reader.sender().user_folder_id(), 11);
    EXPECT_EQ(reader.recipient().user_middle_name(), "M");

    // The change is seen through the existing reader because it reads the message live.
    sender->set_user_middle_name("M");
    EXPECT_EQ(reader.senderDisplayName(), "F M L");
    EXPECT_EQ(reader.senderDisplayNameAlphabetical(), "L, F M");

    // An empty first name blanks both display forms, even with last and middle names present.
    sender->set_user_first_name("");
    EXPECT_EQ(reader.senderDisplayName(), "");
    EXPECT_EQ(reader.senderDisplayNameAlphabetical(), "");
}

TEST(MessageReader, DatesInIsoAndDisplayFormsInUtc)
{
    // A machine zone far from UTC shows the stored dates are taken as UTC and not shifted: the ISO
    // form is compact with a trailing Z, and the fraction appears only when stored.
    const testing_support::ScopedTimeZone zone("America/Los_Angeles");
    Message message;
    message.set_message_creation_date("2024-03-05 14:07:09.250000");
    message.set_message_modification_date("2024-03-05 14:07:09");
    const MessageReader reader(message);
    EXPECT_EQ(reader.creationDate(), "20240305T140709.250000Z");
    EXPECT_EQ(reader.creationDateDisplay(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(reader.modificationDate(), "20240305T140709Z");
    EXPECT_EQ(reader.modificationDateDisplay(), "2024-03-05 14:07:09");

    // Text that cannot be read as a date, and an empty date, both give empty strings in each form.
    message.set_message_creation_date("tomorrow");
    message.set_message_modification_date("");
    EXPECT_EQ(reader.creationDate(), "");
    EXPECT_EQ(reader.creationDateDisplay(), "");
    EXPECT_EQ(reader.modificationDate(), "");
    EXPECT_EQ(reader.modificationDateDisplay(), "");
}

TEST(MessageReader, PermissionBits)
{
    Message message;
    const MessageReader reader(message);
    // A bad bit number is refused even without a descriptor.
    EXPECT_THROW(reader.permission(Bit(32)), std::out_of_range);

    // 0x80000101 sets bits 0 (view contents), 8 (reply) and 31; the cast is needed because the
    // value exceeds INT_MAX.
    message.mutable_message_security_descriptor()->set_permissions(static_cast<int>(0x80000101u));
    EXPECT_EQ(reader.permissions(), static_cast<int>(0x80000101u));
    EXPECT_TRUE(reader.permission(MessageProxy::PermissionViewMessageContents));
    EXPECT_TRUE(reader.permission(MessageProxy::PermissionReply));
    EXPECT_FALSE(reader.permission(MessageProxy::PermissionReplyAll));
    EXPECT_FALSE(reader.permission(MessageProxy::PermissionForward));
    EXPECT_TRUE(reader.permission(Bit(31)));
    EXPECT_THROW(reader.permission(Bit(32)), std::out_of_range);
}

TEST(MessageReader, ValidityRejectsNullIdsOnly)
{
    Message message;
    message.set_message_id(5);
    message.set_message_user_id(6);
    // One above the null value is an ordinary id; MessageWriter's completion stores exactly this
    // as the parent id.
    message.set_message_parent_id(-2147483647);
    const MessageReader reader(message);
    EXPECT_TRUE(reader.isValid());

    // Each of the three ids is made null in turn while the others are restored, so each alone
    // makes the record invalid.
    message.set_message_parent_id(-2147483647 - 1);
    EXPECT_FALSE(reader.isValid());
    message.set_message_parent_id(0);
    message.set_message_user_id(-2147483647 - 1);
    EXPECT_FALSE(reader.isValid());
    message.set_message_user_id(6);
    message.set_message_id(-2147483647 - 1);
    EXPECT_FALSE(reader.isValid());
}

TEST(MessageReader, FieldsReadAsStored)
{
    Message message;
    message.set_message_id(1);
    message.set_message_user_id(2);
    message.set_message_parent_id(3);
    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_FORWARD);
    message.set_message_subject("Re: Plan");
    message.set_message_description("d");
    message.set_message_properties(4);
    message.set_message_body("<p>b</p>");
    message.set_message_body_format(1);
    const MessageReader reader(message);
    EXPECT_EQ(reader.id(), 1);
    EXPECT_EQ(reader.userId(), 2);
    EXPECT_EQ(reader.parentId(), 3);
    // parentRelation returns the enum's number: FORWARD is 3 and NONE is 0.
    EXPECT_EQ(reader.parentRelation(), 3);
    EXPECT_EQ(reader.subject(), "Re: Plan");
    EXPECT_EQ(reader.description(), "d");
    EXPECT_EQ(reader.properties(), 4);
    EXPECT_EQ(reader.body(), "<p>b</p>");
    EXPECT_EQ(reader.bodyFormat(), 1);

    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_NONE);
    EXPECT_EQ(reader.parentRelation(), 0);
}

} // namespace
