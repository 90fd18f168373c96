/*
 * Tests MessageWriter, which wraps a mutable Message: constructing it completes every missing
 * field with defaults (null ids, empty strings, the current UTC time, a security descriptor whose
 * region comes from the TimeZoneDatabase singleton) without touching fields already present.
 * Setters store values verbatim, setPermission and setActive change single bits, setFolderId picks
 * the field by the holder flag, and assigning a MessageReader copies the whole record. The fixture
 * pins the clock, moves the machine zone away from UTC and sets the singleton's default region to
 * Europe/Berlin, restoring it afterwards, so each expected value is fixed. Results are checked
 * directly on the protobuf and through MessageReader.
 */
#include <stdexcept>
#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <gtest/gtest.h>

#include "message3.pb.h"
#include "messageproxy.h"
#include "messagereader.h"
#include "messagewriter.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "timezonedatabase.h"
#include "user3.pb.h"

namespace {

using kvis::data::Message;
using kvis::data::User;

// The ACE singleton is process-wide, so the default region the fixture changes is seen by every
// later test unless restored.
TimeZoneDatabase& Zones()
{
    return *ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
}

MessageProxy::Permission Bit(int n)
{
    return static_cast<MessageProxy::Permission>(n);
}

class MessageWriterTest : public testing::Test
{
protected:
    // The previous region is captured in the initializer list, before the constructor body
    // replaces it; the destructor puts it back.
    MessageWriterTest() : m_previousRegion(Zones().getDefaultTimeZoneRegion())
    {
        Zones().setDefaultTimeZone("Europe/Berlin");
    }
    ~MessageWriterTest() override { Zones().setDefaultTimeZone(m_previousRegion); }

    // Sydney is far from UTC, so a date written in local time instead of UTC would fail the
    // expectations.
    testing_support::ScopedTimeZone m_zone{"Australia/Sydney"};
    // Pins "now" for the completion's creation and modification dates; set() moves it later.
    testing_support::ScopedClock m_clock{"2024-03-05 14:07:09.250000"};

private:
    std::string m_previousRegion;
};

TEST_F(MessageWriterTest, CompletesAnEmptyRecord)
{
    Message m;
    const MessageWriter writer(m);

    EXPECT_EQ(m.message_id(), -2147483648);
    EXPECT_EQ(m.message_user_id(), -2147483648);
    EXPECT_TRUE(m.has_message_folder_id());
    EXPECT_EQ(m.message_folder_id(), -2147483648);
    // The parent id gets INT_MIN + 1, one above the null value, unlike the other ids.
    EXPECT_EQ(m.message_parent_id(), -2147483647);
    EXPECT_TRUE(m.has_message_parent_relation());
    // Completion stores 0, so a completed record reads relation 0 where an absent field reads -1.
    EXPECT_EQ(m.message_parent_relation(), 0);
    EXPECT_TRUE(m.has_message_subject());
    EXPECT_EQ(m.message_subject(), "");
    EXPECT_TRUE(m.has_message_description());
    EXPECT_TRUE(m.has_message_properties());
    EXPECT_EQ(m.message_properties(), 0);
    // Dates are the pinned UTC clock, not the machine's zone.
    EXPECT_EQ(m.message_creation_date(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(m.message_modification_date(), "2024-03-05 14:07:09.250000");
    EXPECT_TRUE(m.has_message_body());
    EXPECT_EQ(m.message_body(), "");
    EXPECT_TRUE(m.has_message_body_format());
    EXPECT_EQ(m.message_body_format(), 0);

    ASSERT_TRUE(m.has_message_security_descriptor());
    const auto& d = m.message_security_descriptor();
    // Only bit 0 is set in active; equal from and to times mean no hour window; the region is the
    // singleton's default set by the fixture.
    EXPECT_EQ(d.active(), 1);
    EXPECT_EQ(d.active_region(), "Europe/Berlin");
    EXPECT_EQ(d.active_from(), "00:00:00");
    EXPECT_EQ(d.active_to(), "00:00:00");
    EXPECT_TRUE(d.has_audits());
    EXPECT_EQ(d.audits(), 0);
    EXPECT_TRUE(d.has_password());
    EXPECT_EQ(d.password(), "");
    EXPECT_TRUE(d.has_permissions());
    EXPECT_EQ(d.permissions(), 0);
    EXPECT_TRUE(d.has_session_duration());
    EXPECT_EQ(d.session_duration(), 0);
    EXPECT_EQ(d.expiration_date(), "9999-12-31 00:00:00");
    EXPECT_TRUE(d.has_expiration_action());
    EXPECT_EQ(d.expiration_action(), 0);

    // Who sent it and who holds it is not the completion's business.
    EXPECT_FALSE(m.has_message_sender());
    EXPECT_FALSE(m.has_message_recipient());
    EXPECT_FALSE(m.has_message_user_is_recipient());
    EXPECT_FALSE(m.has_message_user_message_folder_id());
    EXPECT_FALSE(m.has_message_user_message_id());
    EXPECT_FALSE(m.has_message_user_user_id());
    EXPECT_FALSE(m.has_message_user_field());
    EXPECT_FALSE(m.has_message_user_properties());
    EXPECT_FALSE(m.has_message_user_creation_date());

    // The completed record is what a new message looks like to a reader.
    EXPECT_FALSE(MessageReader(m).isValid());
    EXPECT_EQ(MessageReader(m).parentRelation(), 0);
}

TEST_F(MessageWriterTest, CompletionNeverChangesAPresentField)
{
    Message m;
    m.set_message_id(41);
    m.set_message_subject("");
    m.set_message_creation_date("2020-01-01 00:00:00");
    // A descriptor with some fields set is completed field by field: present values stay and
    // active_from is still filled in.
    m.mutable_message_security_descriptor()->set_active(0x3FFF);
    m.mutable_message_security_descriptor()->set_active_region("");
    m.mutable_message_security_descriptor()->set_expiration_date("2030-01-01 00:00:00");
    const MessageWriter writer(m);
    EXPECT_EQ(m.message_id(), 41);
    // A present empty string counts as present and is not replaced.
    EXPECT_EQ(m.message_subject(), "");
    EXPECT_EQ(m.message_creation_date(), "2020-01-01 00:00:00");
    // The modification date was absent, so it takes the pinned clock.
    EXPECT_EQ(m.message_modification_date(), "2024-03-05 14:07:09.250000");
    EXPECT_EQ(m.message_security_descriptor().active(), 0x3FFF);
    EXPECT_EQ(m.message_security_descriptor().active_region(), "");
    EXPECT_EQ(m.message_security_descriptor().expiration_date(), "2030-01-01 00:00:00");
    EXPECT_EQ(m.message_security_descriptor().active_from(), "00:00:00");

    // A second completion has nothing left to do, even a day later.
    const std::string completed = m.SerializeAsString();
    // Moving the clock a day shows the second writer writes no dates: every field is already
    // present.
    m_clock.set("2024-03-06 00:00:00");
    const MessageWriter again(m);
    EXPECT_EQ(m.SerializeAsString(), completed);
}

struct FolderCase
{
    const char* name;
    bool flagPresent;
    bool isRecipient;
    bool senderFolderPresent;
    // Input: which of the flag and the two folder fields are set before construction.
    bool recipientFolderPresent;
    // After the completion:
    bool senderFolderNull;
    bool recipientFolderNull;
};

class MessageWriterFolderTest : public MessageWriterTest, public testing::WithParamInterface<FolderCase>
{
};

TEST_P(MessageWriterFolderTest, NullFolderGoesWhereTheHolderKeepsIt)
{
    const FolderCase c = GetParam();
    Message m;
    if (c.flagPresent)
        m.set_message_user_is_recipient(c.isRecipient);
    if (c.senderFolderPresent)
        m.set_message_folder_id(5);
    if (c.recipientFolderPresent)
        m.set_message_user_message_folder_id(6);
    const MessageWriter writer(m);

    // After completion each folder field is present only if it was set before or the completion
    // filled it with the null id.
    EXPECT_EQ(m.has_message_folder_id(), c.senderFolderPresent || c.senderFolderNull);
    EXPECT_EQ(m.has_message_user_message_folder_id(), c.recipientFolderPresent || c.recipientFolderNull);
    if (c.senderFolderNull) {
        EXPECT_EQ(m.message_folder_id(), -2147483648);
    }
    if (c.recipientFolderNull) {
        EXPECT_EQ(m.message_user_message_folder_id(), -2147483648);
    }
    if (c.senderFolderPresent) {
        EXPECT_EQ(m.message_folder_id(), 5);
    }
    if (c.recipientFolderPresent) {
        EXPECT_EQ(m.message_user_message_folder_id(), 6);
    }
}

// The null folder goes into message_folder_id when the flag is absent or false, and into
// message_user_message_folder_id for a recipient; if either folder field is already set, neither
// gets a null.
INSTANTIATE_TEST_SUITE_P(ProxiesFolders, MessageWriterFolderTest,
    testing::Values(
        //        name                          flag   recip  sndF   rcpF   sndNull rcpNull
        FolderCase{"SenderCopy", false, false, false, false, true, false},
        FolderCase{"FlagFalse", true, false, false, false, true, false},
        FolderCase{"RecipientCopy", true, true, false, false, false, true},
        FolderCase{"RecipientFolderAlreadySet", false, false, false, true, false, false},
        FolderCase{"SenderFolderAlreadySet", true, true, true, false, false, false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST_F(MessageWriterTest, SetFolderIdFollowsTheHolder)
{
    Message m;
    MessageWriter writer(m);
    // With no recipient flag the folder goes to message_folder_id, the field the reader's folderId
    // reads for a sender.
    writer.setFolderId(8);
    EXPECT_EQ(m.message_folder_id(), 8);
    EXPECT_FALSE(m.has_message_user_message_folder_id());
    EXPECT_EQ(MessageReader(m).folderId(), 8);

    // The flag is changed after the writer was built; setFolderId reads it on each call, so the
    // second value goes to the holder's own field and the first stays.
    m.set_message_user_is_recipient(true);
    writer.setFolderId(9);
    EXPECT_EQ(m.message_folder_id(), 8);
    EXPECT_EQ(m.message_user_message_folder_id(), 9);
    EXPECT_EQ(MessageReader(m).folderId(), 9);
}

TEST_F(MessageWriterTest, SenderConstructor)
{
    User sender;
    sender.set_user_id(21);
    sender.set_user_first_name("F");
    sender.set_user_last_name("L");

    Message fresh;
    const MessageWriter freshWriter(fresh, sender);
    EXPECT_EQ(fresh.message_user_id(), 21);
    // The whole sender is copied into message_sender, and its id becomes the message's user id
    // when that is absent.
    EXPECT_EQ(fresh.message_sender().SerializeAsString(), sender.SerializeAsString());
    EXPECT_EQ(MessageReader(fresh).senderDisplayName(), "F L");

    // The sender replaces an earlier one wholly; a present user id stays.
    Message reply;
    reply.set_message_user_id(12);
    reply.mutable_message_sender()->set_user_middle_name("M");
    const MessageWriter replyWriter(reply, sender);
    EXPECT_EQ(reply.message_user_id(), 12);
    // The middle name of the earlier sender is gone, so the copy replaces rather than merges.
    EXPECT_FALSE(reply.message_sender().has_user_middle_name());
    EXPECT_EQ(reply.message_sender().user_id(), 21);

    // A sender without an id gives 0, not the null id.
    Message anonymous;
    const MessageWriter anonymousWriter(anonymous, User());
    // The user id is written from the sender even when the sender has none, giving 0.
    EXPECT_TRUE(anonymous.has_message_user_id());
    EXPECT_EQ(anonymous.message_user_id(), 0);
    EXPECT_TRUE(anonymous.has_message_sender());

    // The sender read from a record that has none is the shared empty user,
    // the same object the new message's own absent sender reads as; it is
    // still copied, so the message gets its (empty) sender.
    const Message original;
    Message copied;
    // A default-instance sender still counts as given, so message_sender becomes present.
    const MessageWriter copiedWriter(copied, original.message_sender());
    EXPECT_TRUE(copied.has_message_sender());
    EXPECT_EQ(copied.message_user_id(), 0);

    // The record's own sender given back keeps every field.
    Message own;
    own.mutable_message_sender()->CopyFrom(sender);
    // The sender passed in is the message's own field, so source and destination alias; the fields
    // must survive the copy.
    const MessageWriter ownWriter(own, own.message_sender());
    EXPECT_EQ(own.message_sender().SerializeAsString(), sender.SerializeAsString());
    EXPECT_EQ(own.message_user_id(), 21);
}

TEST_F(MessageWriterTest, SetPermissionChangesOneBitAndRejectsBadBitsFirst)
{
    Message m;
    MessageWriter writer(m);
    // Clearing the descriptor the completion added shows that setPermission creates it only on
    // success.
    m.clear_message_security_descriptor();

    EXPECT_THROW(writer.setPermission(Bit(32), true), std::out_of_range);
    EXPECT_FALSE(m.has_message_security_descriptor());

    writer.setPermission(MessageProxy::PermissionReply, true);
    ASSERT_TRUE(m.has_message_security_descriptor());
    // Reply is bit 8 (256) and view contents bit 0, giving 257; clearing Reply leaves 1.
    EXPECT_EQ(m.message_security_descriptor().permissions(), 256);
    writer.setPermission(MessageProxy::PermissionViewMessageContents, true);
    EXPECT_EQ(m.message_security_descriptor().permissions(), 257);
    writer.setPermission(MessageProxy::PermissionReply, false);
    EXPECT_EQ(m.message_security_descriptor().permissions(), 1);
    // A rejected bit number leaves the stored permissions untouched.
    EXPECT_THROW(writer.setPermission(Bit(32), true), std::out_of_range);
    EXPECT_EQ(m.message_security_descriptor().permissions(), 1);
    writer.setPermission(Bit(31), true);
    // Bit 31 is the sign bit of the int field, hence the cast from an unsigned literal.
    EXPECT_EQ(m.message_security_descriptor().permissions(), static_cast<int>(0x80000001u));
    EXPECT_TRUE(MessageReader(m).permission(Bit(31)));
}

TEST_F(MessageWriterTest, SetActiveTouchesBitZeroOnly)
{
    Message m;
    MessageWriter writer(m);
    m.mutable_message_security_descriptor()->set_active(0x3FFF);
    writer.setActive(false);
    // Only bit 0 changes: 0x3FFF becomes 0x3FFE and back, the month and weekday bits stay.
    EXPECT_EQ(m.message_security_descriptor().active(), 0x3FFE);
    writer.setActive(true);
    EXPECT_EQ(m.message_security_descriptor().active(), 0x3FFF);

    m.clear_message_security_descriptor();
    // On a cleared descriptor setActive(false) creates it with active explicitly 0.
    writer.setActive(false);
    EXPECT_TRUE(m.message_security_descriptor().has_active());
    EXPECT_EQ(m.message_security_descriptor().active(), 0);
}

// The setters do no checking: non-standard hours, text that is not a date, a negative session
// duration and a short expiration date are stored as given.
TEST_F(MessageWriterTest, SettersStoreValuesVerbatim)
{
    Message m;
    MessageWriter writer(m);
    writer.setId(1);
    writer.setUserId(2);
    writer.setParentId(3);
    writer.setParentRelation(kvis::data::Message::PARENT_RELATION_REPLY_ALL);
    writer.setSubject("Re: Plan");
    writer.setDescription("d");
    writer.setProperties(4);
    writer.setCreationDate("2024-03-05T14:07:09");
    writer.setModificationDate("not a date");
    writer.setBody("<p>b</p>");
    // A raw 0 cast to TextFormat, since only its numeric value is checked.
    writer.setBodyFormat(MessageProxy::TextFormat(0));
    writer.setActiveRegion("Asia/Tokyo");
    writer.setActiveFrom("8:0:0");
    writer.setActiveTo("17:00:00");
    writer.setAudits(5);
    writer.setPassword(std::string(64, 'C'));
    writer.setPermissions(0x7F9);
    writer.setSessionDuration(-1);
    writer.setExpirationDate("2030-01-01");
    writer.setExpirationAction(6);

    EXPECT_EQ(m.message_id(), 1);
    EXPECT_EQ(m.message_user_id(), 2);
    EXPECT_EQ(m.message_parent_id(), 3);
    EXPECT_EQ(m.message_parent_relation(), 2);
    EXPECT_EQ(m.message_subject(), "Re: Plan");
    EXPECT_EQ(m.message_description(), "d");
    EXPECT_EQ(m.message_properties(), 4);
    EXPECT_EQ(m.message_creation_date(), "2024-03-05T14:07:09");
    EXPECT_EQ(m.message_modification_date(), "not a date");
    EXPECT_EQ(m.message_body(), "<p>b</p>");
    const auto& d = m.message_security_descriptor();
    EXPECT_EQ(d.active_region(), "Asia/Tokyo");
    EXPECT_EQ(d.active_from(), "8:0:0");
    EXPECT_EQ(d.active_to(), "17:00:00");
    EXPECT_EQ(d.audits(), 5);
    EXPECT_EQ(d.password(), std::string(64, 'C'));
    EXPECT_EQ(d.permissions(), 0x7F9);
    EXPECT_EQ(d.session_duration(), -1);
    EXPECT_EQ(d.expiration_date(), "2030-01-01");
    EXPECT_EQ(d.expiration_action(), 6);
}

TEST_F(MessageWriterTest, AssigningAReaderCopiesTheWholeRecord)
{
    Message source;
    source.set_message_subject("original");
    source.set_message_user_is_recipient(true);
    source.mutable_message_recipient()->set_user_last_name("R");

    Message target;
    MessageWriter writer(target);
    // Assignment copies the whole record, recipient flag and recipient included, and does not
    // complete it: the absent id stays absent.
    writer = MessageReader(source);
    EXPECT_EQ(target.SerializeAsString(), source.SerializeAsString());
    EXPECT_FALSE(target.has_message_id());

    // Assigning a record to itself keeps it.
    const std::string before = target.SerializeAsString();
    // Assigning a reader over the writer's own message leaves the record unchanged.
    writer = MessageReader(target);
    EXPECT_EQ(target.SerializeAsString(), before);
}

} // namespace
