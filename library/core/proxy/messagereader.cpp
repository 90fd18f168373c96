/*
 * Answers questions about one message record held by reference, turning protobuf presence into
 * fixed fallbacks: ids answer the null id when absent, the parent relation -1, dates an empty
 * string, and text and number fields whatever the generated getter gives. Timestamps go through
 * file-local helpers that parse the stored database text and return ISO or display text, or empty
 * text when it does not parse. Folder and permission answers depend on the recipient flag and the
 * security descriptor, read with the same rules MessageWriter uses to store them, so a value set
 * through the writer reads back through the matching question here.
 */
#include "messagereader.h"


#include "dbid.h"
#include "dbtimestamp.h"
#include "keyreader.h"

namespace {

// Empty both when the field is absent and when its text does not parse as a timestamp, so callers
// cannot tell the two cases apart.
std::string IsoForm(bool present, const std::string& text)
{
    if (!present)
        return std::string();
    const DbTimestamp timestamp(text);
    return timestamp.isValid() ? timestamp.toIsoString() : std::string();
}

// Same rule as IsoForm, with the display rendering instead of the ISO one.
std::string DisplayForm(bool present, const std::string& text)
{
    if (!present)
        return std::string();
    const DbTimestamp timestamp(text);
    return timestamp.isValid() ? timestamp.toDisplayString() : std::string();
}

// The presence flag is needed because the getter of an absent submessage answers a default
// instance, whose folder field would otherwise pass as a real id; absence of either the user or
// the field gives the null id.
int FolderIdOf(bool present, const kvis::data::User& user)
{
    return present && user.has_user_folder_id() ? user.user_folder_id() : DbId::m_NullId;
}

// Same two-step presence test as FolderIdOf, for the user's message folder.
int MessageFolderIdOf(bool present, const kvis::data::User& user)
{
    return present && user.has_user_message_folder_id() ? user.user_message_folder_id() : DbId::m_NullId;
}

} // namespace

// Only a reference is kept, so the record must outlive the reader, and any later change to the
// record shows in later answers.
MessageReader::MessageReader(const kvis::data::Message& message)
    : m_message(message)
{
}

MessageReader::~MessageReader() = default;

// Lets a reader stand in wherever the raw record is wanted, as MessageWriter's assignment from a
// reader does.
MessageReader::operator const kvis::data::Message&() const
{
    return m_message;
}

int MessageReader::id() const
{
    // Presence, not value, chooses the fallback: a present id is returned as stored, even when it
    // is the null id.
    return m_message.has_message_id() ? m_message.message_id() : DbId::m_NullId;
}

int MessageReader::userId() const
{
    return m_message.has_message_user_id() ? m_message.message_user_id() : DbId::m_NullId;
}

int MessageReader::parentId() const
{
    return m_message.has_message_parent_id() ? m_message.message_parent_id() : DbId::m_NullId;
}

int MessageReader::folderId() const
{
    // The flag must be both present and true, the same test the writer applies when storing a
    // folder; for example a recipient's copy with 7 in the recipient folder field and 3 in the
    // plain one answers 7.
    if (m_message.has_message_user_is_recipient() && m_message.message_user_is_recipient())
        return m_message.message_user_message_folder_id();
    // Read without a presence check, so an absent folder field answers the getter's default.
    return m_message.message_folder_id();
}

int MessageReader::parentRelation() const
{
    // -1 keeps an absent relation apart from every enum value, including the no-relation value the
    // writer fills in.
    return m_message.has_message_parent_relation() ? static_cast<int>(m_message.message_parent_relation()) : -1;
}

std::string MessageReader::subject() const
{
    return m_message.message_subject();
}

std::string MessageReader::description() const
{
    return m_message.message_description();
}

int MessageReader::properties() const
{
    return m_message.message_properties();
}

std::string MessageReader::creationDate() const
{
    return IsoForm(m_message.has_message_creation_date(), m_message.message_creation_date());
}

std::string MessageReader::creationDateDisplay() const
{
    return DisplayForm(m_message.has_message_creation_date(), m_message.message_creation_date());
}

std::string MessageReader::modificationDate() const
{
    return IsoForm(m_message.has_message_modification_date(), m_message.message_modification_date());
}

std::string MessageReader::modificationDateDisplay() const
{
    return DisplayForm(m_message.has_message_modification_date(), m_message.message_modification_date());
}

std::string MessageReader::body() const
{
    return m_message.message_body();
}

int MessageReader::bodyFormat() const
{
    return m_message.message_body_format();
}

int MessageReader::permissions() const
{
    // An absent descriptor reads as the default instance, so the word falls back to the getter's
    // default instead of failing.
    return m_message.message_security_descriptor().permissions();
}

bool MessageReader::permission(MessageProxy::Permission n) const
{
    // Tests bit n of the word; PermissionReply is bit 8, so a word of 0x100 answers true for it
    // and false for every other permission.
    return proxy::TestBit(permissions(), static_cast<std::size_t>(n));
}

bool MessageReader::messageUserIsSender() const
{
    // An absent flag reads as the getter's default, so this always answers the exact opposite of
    // messageUserIsRecipient.
    return !m_message.message_user_is_recipient();
}

bool MessageReader::messageUserIsRecipient() const
{
    return m_message.message_user_is_recipient();
}

kvis::data::User MessageReader::sender() const
{
    // Returns a copy of the sender submessage, not a view into the record.
    return m_message.message_sender();
}

std::string MessageReader::senderLastName() const
{
    return m_message.message_sender().user_last_name();
}

std::string MessageReader::senderFirstName() const
{
    return m_message.message_sender().user_first_name();
}

std::string MessageReader::senderMiddleName() const
{
    return m_message.message_sender().user_middle_name();
}

int MessageReader::senderFolderId() const
{
    // The sender's presence is passed so that an absent sender gives the null id rather than a
    // default instance's field.
    return FolderIdOf(m_message.has_message_sender(), m_message.message_sender());
}

int MessageReader::senderMessageFolderId() const
{
    return MessageFolderIdOf(m_message.has_message_sender(), m_message.message_sender());
}

std::string MessageReader::senderDisplayName() const
{
    // Built from the three name parts by the shared proxy helper; absent parts arrive as the
    // getters' values.
    return proxy::GetUserDisplayName(senderLastName(), senderFirstName(), senderMiddleName());
}

std::string MessageReader::senderDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(senderLastName(), senderFirstName(), senderMiddleName());
}

kvis::data::User MessageReader::recipient() const
{
    return m_message.message_recipient();
}

std::string MessageReader::recipientLastName() const
{
    return m_message.message_recipient().user_last_name();
}

std::string MessageReader::recipientFirstName() const
{
    return m_message.message_recipient().user_first_name();
}

std::string MessageReader::recipientMiddleName() const
{
    return m_message.message_recipient().user_middle_name();
}

int MessageReader::recipientFolderId() const
{
    // Same presence rule as senderFolderId, applied to the recipient.
    return FolderIdOf(m_message.has_message_recipient(), m_message.message_recipient());
}

int MessageReader::recipientMessageFolderId() const
{
    return MessageFolderIdOf(m_message.has_message_recipient(), m_message.message_recipient());
}

std::string MessageReader::recipientDisplayName() const
{
    return proxy::GetUserDisplayName(recipientLastName(), recipientFirstName(), recipientMiddleName());
}

std::string MessageReader::recipientDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(recipientLastName(), recipientFirstName(), recipientMiddleName());
}

bool MessageReader::isValid() const
{
    // The ids are read without presence checks, so the result rests on what the getters answer for
    // absent fields; a record completed by the writer holds the null id for its id and user id and
    // the root id for its parent.
    return m_message.message_id() != DbId::m_NullId && m_message.message_parent_id() != DbId::m_NullId
        && m_message.message_user_id() != DbId::m_NullId;
}
