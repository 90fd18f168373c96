/*
 * Edits a message record in place through a held reference and completes it with defaults when
 * constructed. Both constructors end in initialize, which fills only absent fields, so running it
 * again or on a full record changes nothing; the two-argument constructor installs the sender
 * first so that the user id can come from it. Folder ids go to the plain or the recipient field
 * according to the recipient flag, the rule MessageReader reads them by, and every security setter
 * creates the descriptor on first use. Assignment from a reader copies a whole record without
 * completing it.
 */
#include "messagewriter.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "clock.h"
#include "dbid.h"
#include "dbtimestamp.h"
#include "keyreader.h"
#include "messagereader.h"
#include "timezonedatabase.h"

namespace {

// Presence and value are both required, so a record with the flag absent counts as the sender's
// copy.
bool IsRecipientCopy(const kvis::data::Message& message)
{
    return message.has_message_user_is_recipient() && message.message_user_is_recipient();
}

} // namespace

// The record must outlive the writer; it is already complete when the constructor returns.
MessageWriter::MessageWriter(kvis::data::Message& message)
    : m_message(message)
{
    initialize();
}

MessageWriter::MessageWriter(kvis::data::Message& message, const kvis::data::User& sender)
    : m_message(message)
{
    // An absent sender reads as the shared empty user, which may be the very
    // object given here; only the record's own present sender is skipped.
    if (!m_message.has_message_sender() || &m_message.message_sender() != &sender)
        m_message.mutable_message_sender()->CopyFrom(sender);
    // An existing user id wins over the sender's; only an absent one is taken from the sender, and
    // this has to happen before initialize, which would otherwise fill it with the null id.
    if (!m_message.has_message_user_id())
        m_message.set_message_user_id(sender.user_id());
    initialize();
}

MessageWriter::~MessageWriter() = default;

MessageWriter& MessageWriter::operator=(const MessageReader& reader)
{
    // The reader converts to its record; comparing addresses skips copying a record onto itself
    // when reader and writer share it.
    const kvis::data::Message& source = reader;
    if (&source != &m_message)
        m_message.CopyFrom(source);
    return *this;
}

void MessageWriter::setId(int id)
{
    m_message.set_message_id(id);
}

void MessageWriter::setUserId(int userId)
{
    m_message.set_message_user_id(userId);
}

void MessageWriter::setFolderId(int folderId)
{
    // Same test as MessageReader::folderId; with the flag absent or false the plain folder field
    // is written and the recipient field is left untouched.
    if (IsRecipientCopy(m_message))
        m_message.set_message_user_message_folder_id(folderId);
    else
        m_message.set_message_folder_id(folderId);
}

void MessageWriter::setParentId(int parentId)
{
    m_message.set_message_parent_id(parentId);
}

void MessageWriter::setParentRelation(kvis::data::Message_rfield relation)
{
    m_message.set_message_parent_relation(relation);
}

void MessageWriter::setSubject(const std::string& subject)
{
    m_message.set_message_subject(subject);
}

void MessageWriter::setDescription(const std::string& description)
{
    m_message.set_message_description(description);
}

void MessageWriter::setProperties(int properties)
{
    m_message.set_message_properties(properties);
}

void MessageWriter::setCreationDate(const std::string& date)
{
    m_message.set_message_creation_date(date);
}

void MessageWriter::setModificationDate(const std::string& date)
{
    m_message.set_message_modification_date(date);
}

void MessageWriter::setBody(const std::string& body)
{
    m_message.set_message_body(body);
}

void MessageWriter::setBodyFormat(MessageProxy::TextFormat format)
{
    m_message.set_message_body_format(format);
}

void MessageWriter::setActive(bool active)
{
    // The mutable getter creates the descriptor when it is absent, so this call always leaves a
    // descriptor behind.
    kvis::data::SecurityDescriptor* descriptor = m_message.mutable_message_security_descriptor();
    // An absent field gets exactly 1 or 0 with no other bit set, unlike the 0xFFFF that
    // SecurityDescriptorWriter's allow mode writes.
    if (descriptor->has_active())
        descriptor->set_active(proxy::ChangeBit(descriptor->active(), 0, active));
    else
        descriptor->set_active(active ? 1 : 0);
}

void MessageWriter::setActiveRegion(const std::string& region)
{
    m_message.mutable_message_security_descriptor()->set_active_region(region);
}

void MessageWriter::setActiveFrom(const std::string& from)
{
    m_message.mutable_message_security_descriptor()->set_active_from(from);
}

void MessageWriter::setActiveTo(const std::string& to)
{
    m_message.mutable_message_security_descriptor()->set_active_to(to);
}

void MessageWriter::setAudits(int audits)
{
    m_message.mutable_message_security_descriptor()->set_audits(audits);
}

void MessageWriter::setPassword(const std::string& password)
{
    m_message.mutable_message_security_descriptor()->set_password(password);
}

void MessageWriter::setPermissions(int permissions)
{
    m_message.mutable_message_security_descriptor()->set_permissions(permissions);
}

void MessageWriter::setPermission(MessageProxy::Permission n, bool on)
{
    // The new word first: a bad bit number must not leave a created descriptor.
    const int word = proxy::ChangeBit(m_message.message_security_descriptor().permissions(),
                                      static_cast<std::size_t>(n), on);
    m_message.mutable_message_security_descriptor()->set_permissions(word);
}

void MessageWriter::setSessionDuration(int seconds)
{
    m_message.mutable_message_security_descriptor()->set_session_duration(seconds);
}

void MessageWriter::setExpirationDate(const std::string& date)
{
    m_message.mutable_message_security_descriptor()->set_expiration_date(date);
}

void MessageWriter::setExpirationAction(int action)
{
    m_message.mutable_message_security_descriptor()->set_expiration_action(action);
}

void MessageWriter::initialize()
{
    kvis::data::Message& m = m_message;

    // Each field is filled only when absent, so a value set earlier, by a caller or by the sender
    // constructor, is never overwritten.
    if (!m.has_message_id())
        m.set_message_id(DbId::m_NullId);
    if (!m.has_message_user_id())
        m.set_message_user_id(DbId::m_NullId);
    // Both folder fields are tested so that a copy holding either keeps it; setFolderId picks the
    // field by the recipient flag, which therefore has to be set before construction for the null
    // id to land in the right one.
    if (!m.has_message_folder_id() && !m.has_message_user_message_folder_id())
        setFolderId(DbId::m_NullId);
    // A new message answers no other message.
    if (!m.has_message_parent_id())
        m.set_message_parent_id(DbId::m_RootId);
    if (!m.has_message_parent_relation())
        m.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_NONE);
    if (!m.has_message_subject())
        m.set_message_subject("");
    if (!m.has_message_description())
        m.set_message_description("");
    if (!m.has_message_properties())
        m.set_message_properties(0);
    // Each date is the current universal time in database text form; the two dates come from
    // separate clock reads, so they need not be identical.
    if (!m.has_message_creation_date())
        m.set_message_creation_date(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
    if (!m.has_message_modification_date())
        m.set_message_modification_date(DbTimestamp(utils::Clock::UniversalTime()).toDbString());
    if (!m.has_message_body())
        m.set_message_body("");
    if (!m.has_message_body_format())
        m.set_message_body_format(0);

    // Creating the descriptor here is what gives every completed message a descriptor, even when
    // none of its fields was ever set.
    kvis::data::SecurityDescriptor* d = m.mutable_message_security_descriptor();
    // Goes through setActive so that an absent word becomes exactly 1.
    if (!d->has_active())
        setActive(true);
    // The region comes from the process-wide time zone database singleton, whereas
    // SecurityDescriptorWriter writes an empty region.
    if (!d->has_active_region())
        d->set_active_region(ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getDefaultTimeZoneRegion());
    // The same 00:00:00 pair that SecurityDescriptorWriter writes for no daily window.
    if (!d->has_active_from())
        d->set_active_from("00:00:00");
    if (!d->has_active_to())
        d->set_active_to("00:00:00");
    if (!d->has_audits())
        d->set_audits(0);
    if (!d->has_password())
        d->set_password("");
    // No permission bits, so a completed message answers false for every Permission until bits are
    // set.
    if (!d->has_permissions())
        d->set_permissions(0);
    if (!d->has_session_duration())
        d->set_session_duration(0);
    // The maximum timestamp, so a new message's descriptor does not expire by date.
    if (!d->has_expiration_date())
        d->set_expiration_date(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString());
    if (!d->has_expiration_action())
        d->set_expiration_action(0);
}
