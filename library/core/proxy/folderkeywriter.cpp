#include "folderkeywriter.h"

#include "folderkeyreader.h"
#include "keyreader.h"

FolderKeyWriter::FolderKeyWriter(kvis::data::FolderKey& key)
    : m_key(key)
{
}

FolderKeyWriter::~FolderKeyWriter() = default;

FolderKeyWriter& FolderKeyWriter::operator=(const FolderKeyReader& reader)
{
    const kvis::data::FolderKey& source = reader;
    if (&source != &m_key)
        m_key.CopyFrom(source);
    return *this;
}

kvis::data::SecurityDescriptor& FolderKeyWriter::descriptor()
{
    return *m_key.mutable_folder_key_security_descriptor();
}

void FolderKeyWriter::setDescription(const std::string& description)
{
    m_key.set_folder_key_description(description);
}

void FolderKeyWriter::setProperties(int properties)
{
    m_key.set_folder_key_properties(properties);
}

void FolderKeyWriter::setCreationDate(const std::string& timestamp)
{
    m_key.set_folder_key_creation_date(timestamp);
}

void FolderKeyWriter::setFolderId(int id)
{
    m_key.mutable_folder_key_folder()->set_folder_id(id);
}

void FolderKeyWriter::setFolderName(const std::string& name)
{
    m_key.mutable_folder_key_folder()->set_folder_name(name);
}

void FolderKeyWriter::setUserId(int id)
{
    m_key.mutable_folder_key_user()->set_user_id(id);
}

void FolderKeyWriter::setUserLastName(const std::string& name)
{
    m_key.mutable_folder_key_user()->set_user_last_name(name);
}

void FolderKeyWriter::setUserFirstName(const std::string& name)
{
    m_key.mutable_folder_key_user()->set_user_first_name(name);
}

void FolderKeyWriter::setUserMiddleName(const std::string& name)
{
    m_key.mutable_folder_key_user()->set_user_middle_name(name);
}

void FolderKeyWriter::setActiveRegion(const std::string& region)
{
    descriptor().set_active_region(region);
}

void FolderKeyWriter::setActiveFrom(const std::string& time)
{
    descriptor().set_active_from(time);
}

void FolderKeyWriter::setActiveTo(const std::string& time)
{
    descriptor().set_active_to(time);
}

void FolderKeyWriter::setPassword(const std::string& password)
{
    descriptor().set_password(password);
}

void FolderKeyWriter::setSessionDuration(int seconds)
{
    descriptor().set_session_duration(seconds);
}

void FolderKeyWriter::setExpirationDate(const std::string& timestamp)
{
    descriptor().set_expiration_date(timestamp);
}

void FolderKeyWriter::setExpirationAction(FolderKeyProxy::ExpirationAction action)
{
    descriptor().set_expiration_action(action);
}

// Every bit setter computes the new word before it creates anything, so that
// a bit number out of range throws with the key still as it was.
void FolderKeyWriter::changeActiveBit(std::size_t n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.folder_key_security_descriptor().active(), n, on);
    descriptor().set_active(word);
}

void FolderKeyWriter::setActive(bool on)
{
    changeActiveBit(0, on);
}

void FolderKeyWriter::setActive(FolderKeyProxy::Active n, bool on)
{
    changeActiveBit(n, on);
}

void FolderKeyWriter::setPermission(FolderKeyProxy::Permission n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.folder_key_security_descriptor().permissions(), n, on);
    descriptor().set_permissions(word);
}

void FolderKeyWriter::setAudit(FolderKeyProxy::Audit n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.folder_key_security_descriptor().audits(), n, on);
    descriptor().set_audits(word);
}

void FolderKeyWriter::setProperty(FolderKeyProxy::Property n, bool on)
{
    const std::int32_t word = proxy::ChangeBit(m_key.folder_key_properties(), n, on);
    m_key.set_folder_key_properties(word);
}

void FolderKeyWriter::setActiveDuringJanuary(bool on) { changeActiveBit(1, on); }
void FolderKeyWriter::setActiveDuringFebruary(bool on) { changeActiveBit(2, on); }
void FolderKeyWriter::setActiveDuringMarch(bool on) { changeActiveBit(3, on); }
void FolderKeyWriter::setActiveDuringApril(bool on) { changeActiveBit(4, on); }
void FolderKeyWriter::setActiveDuringMay(bool on) { changeActiveBit(5, on); }
void FolderKeyWriter::setActiveDuringJune(bool on) { changeActiveBit(6, on); }
void FolderKeyWriter::setActiveDuringJuly(bool on) { changeActiveBit(7, on); }
void FolderKeyWriter::setActiveDuringAugust(bool on) { changeActiveBit(8, on); }
void FolderKeyWriter::setActiveDuringSeptember(bool on) { changeActiveBit(9, on); }
void FolderKeyWriter::setActiveDuringOctober(bool on) { changeActiveBit(10, on); }
void FolderKeyWriter::setActiveDuringNovember(bool on) { changeActiveBit(11, on); }
void FolderKeyWriter::setActiveDuringDecember(bool on) { changeActiveBit(12, on); }
void FolderKeyWriter::setActiveOnSunday(bool on) { changeActiveBit(13, on); }
void FolderKeyWriter::setActiveOnMonday(bool on) { changeActiveBit(14, on); }
void FolderKeyWriter::setActiveOnTuesday(bool on) { changeActiveBit(15, on); }
void FolderKeyWriter::setActiveOnWednesday(bool on) { changeActiveBit(16, on); }
void FolderKeyWriter::setActiveOnThursday(bool on) { changeActiveBit(17, on); }
void FolderKeyWriter::setActiveOnFriday(bool on) { changeActiveBit(18, on); }
void FolderKeyWriter::setActiveOnSaturday(bool on) { changeActiveBit(19, on); }
