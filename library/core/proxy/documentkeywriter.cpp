#include "documentkeywriter.h"

#include <ace/Log_Msg.h>

#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "keyreader.h"

namespace {

// The database form of a timestamp text; "" (and a log line) for a text that
// is no timestamp.
std::string DbText(const std::string& text)
{
    const DbTimestamp dbTimestamp(text);
    if (!dbTimestamp.isValid())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("dbTimestamp.isValid()")));
    return dbTimestamp.toDbString();
}

} // namespace

DocumentKeyWriter::DocumentKeyWriter(kvis::data::DocumentKey& key, DocumentKeyProxy::Initialization)
    : m_key(key)
{
}

DocumentKeyWriter::~DocumentKeyWriter() = default;

DocumentKeyWriter& DocumentKeyWriter::operator=(const DocumentKeyReader& reader)
{
    const kvis::data::DocumentKey& source = reader;
    if (&source != &m_key)
        m_key.CopyFrom(source);
    return *this;
}

kvis::data::SecurityDescriptor& DocumentKeyWriter::descriptor()
{
    return *m_key.mutable_document_key_security_descriptor();
}

void DocumentKeyWriter::setDescription(const std::string& description)
{
    m_key.set_document_key_description(description);
}

void DocumentKeyWriter::setProperties(int properties)
{
    m_key.set_document_key_properties(properties);
}

void DocumentKeyWriter::setDocumentRevision(const std::string& revision)
{
    m_key.set_document_key_document_revision(revision);
}

void DocumentKeyWriter::setDocumentId(int id)
{
    m_key.mutable_document_key_document()->set_document_id(id);
}

void DocumentKeyWriter::setDocumentName(const std::string& name)
{
    m_key.mutable_document_key_document()->set_document_name(name);
}

void DocumentKeyWriter::setUserId(int id)
{
    m_key.mutable_document_key_user()->set_user_id(id);
}

void DocumentKeyWriter::setUserLastName(const std::string& name)
{
    m_key.mutable_document_key_user()->set_user_last_name(name);
}

void DocumentKeyWriter::setUserFirstName(const std::string& name)
{
    m_key.mutable_document_key_user()->set_user_first_name(name);
}

void DocumentKeyWriter::setUserMiddleName(const std::string& name)
{
    m_key.mutable_document_key_user()->set_user_middle_name(name);
}

void DocumentKeyWriter::setActiveRegion(const std::string& region)
{
    descriptor().set_active_region(region);
}

void DocumentKeyWriter::setActiveFrom(const std::string& time)
{
    descriptor().set_active_from(time);
}

void DocumentKeyWriter::setActiveTo(const std::string& time)
{
    descriptor().set_active_to(time);
}

void DocumentKeyWriter::setPassword(const std::string& password)
{
    descriptor().set_password(password);
}

void DocumentKeyWriter::setSessionDuration(int seconds)
{
    descriptor().set_session_duration(seconds);
}

void DocumentKeyWriter::setExpirationAction(DocumentKeyProxy::Action action)
{
    descriptor().set_expiration_action(action);
}

void DocumentKeyWriter::setCreationDate(const std::string& timestamp)
{
    m_key.set_document_key_creation_date(DbText(timestamp));
}

void DocumentKeyWriter::setExpirationDate(const std::string& timestamp)
{
    const std::string text = DbText(timestamp);
    descriptor().set_expiration_date(text);
}

// Every bit setter computes the new word before it creates anything, so that
// a bit number out of range throws with the key still as it was.
void DocumentKeyWriter::changeActiveBit(std::size_t n, bool on)
{
    const kvis::data::SecurityDescriptor& current = m_key.document_key_security_descriptor();
    const std::int32_t word = proxy::ChangeBit(current.active(), n, on);
    descriptor().set_active(word);
}

void DocumentKeyWriter::setActive(DocumentKeyProxy::Active n, bool on)
{
    changeActiveBit(n, on);
}

void DocumentKeyWriter::setPermission(DocumentKeyProxy::Permission n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.document_key_security_descriptor().permissions(), n, on);
    descriptor().set_permissions(word);
}

void DocumentKeyWriter::setAudit(DocumentKeyProxy::Audit n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.document_key_security_descriptor().audits(), n, on);
    descriptor().set_audits(word);
}

void DocumentKeyWriter::setProperty(DocumentKeyProxy::Property n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.document_key_properties(), n, on);
    m_key.set_document_key_properties(word);
}

void DocumentKeyWriter::setActiveDuringJanuary(bool on) { changeActiveBit(1, on); }
void DocumentKeyWriter::setActiveDuringFebruary(bool on) { changeActiveBit(2, on); }
void DocumentKeyWriter::setActiveDuringMarch(bool on) { changeActiveBit(3, on); }
void DocumentKeyWriter::setActiveDuringApril(bool on) { changeActiveBit(4, on); }
void DocumentKeyWriter::setActiveDuringMay(bool on) { changeActiveBit(5, on); }
void DocumentKeyWriter::setActiveDuringJune(bool on) { changeActiveBit(6, on); }
void DocumentKeyWriter::setActiveDuringJuly(bool on) { changeActiveBit(7, on); }
void DocumentKeyWriter::setActiveDuringAugust(bool on) { changeActiveBit(8, on); }
void DocumentKeyWriter::setActiveDuringSeptember(bool on) { changeActiveBit(9, on); }
void DocumentKeyWriter::setActiveDuringOctober(bool on) { changeActiveBit(10, on); }
void DocumentKeyWriter::setActiveDuringNovember(bool on) { changeActiveBit(11, on); }
void DocumentKeyWriter::setActiveDuringDecember(bool on) { changeActiveBit(12, on); }
void DocumentKeyWriter::setActiveOnSunday(bool on) { changeActiveBit(13, on); }
void DocumentKeyWriter::setActiveOnMonday(bool on) { changeActiveBit(14, on); }
void DocumentKeyWriter::setActiveOnTuesday(bool on) { changeActiveBit(15, on); }
void DocumentKeyWriter::setActiveOnWednesday(bool on) { changeActiveBit(16, on); }
void DocumentKeyWriter::setActiveOnThursday(bool on) { changeActiveBit(17, on); }
void DocumentKeyWriter::setActiveOnFriday(bool on) { changeActiveBit(18, on); }
void DocumentKeyWriter::setActiveOnSaturday(bool on) { changeActiveBit(19, on); }
