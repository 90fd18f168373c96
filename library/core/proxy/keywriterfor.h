#ifndef QUILLON_CORE_PROXY_KEYWRITERFOR_H
#define QUILLON_CORE_PROXY_KEYWRITERFOR_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "keyreader.h"
#include "keyrecordtraits.h"

// Write view over one user's key to a document or a folder. Each setter
// writes one field or one bit and makes it present, creating the item, the
// holder or the security descriptor on the way when they are absent. The
// owner is never written. DocumentKeyWriter and FolderKeyWriter add what only
// their kind has, name the item after it and decide how dates are stored.
template <typename Record>
class KeyWriterFor : public KeyRecordTraits<Record>::Proxy
{
    using Fields = KeyRecordTraits<Record>;
    using Proxy = typename Fields::Proxy;

public:
    ~KeyWriterFor() override = default;

    void setDescription(const std::string& description) { Fields::setDescription(m_key, description); }
    void setProperties(int properties) { Fields::setProperties(m_key, properties); }
    void setUserId(int id) { Fields::mutableUser(m_key).set_user_id(id); }
    void setUserLastName(const std::string& name) { Fields::mutableUser(m_key).set_user_last_name(name); }
    void setUserFirstName(const std::string& name) { Fields::mutableUser(m_key).set_user_first_name(name); }
    void setUserMiddleName(const std::string& name) { Fields::mutableUser(m_key).set_user_middle_name(name); }
    void setActiveRegion(const std::string& region) { descriptor().set_active_region(region); }
    void setActiveFrom(const std::string& time) { descriptor().set_active_from(time); }
    void setActiveTo(const std::string& time) { descriptor().set_active_to(time); }
    void setPassword(const std::string& password) { descriptor().set_password(password); }
    void setSessionDuration(int seconds) { descriptor().set_session_duration(seconds); }

    // n above 31 throws std::out_of_range and leaves the key untouched: every
    // bit setter computes the new word before it creates anything.
    void setActive(typename Proxy::Active n, bool on) { changeActiveBit(n, on); }
    void setPermission(typename Proxy::Permission n, bool on)
    {
        const std::int32_t word = proxy::ChangeBit(Fields::descriptor(m_key).permissions(), n, on);
        descriptor().set_permissions(word);
    }
    void setAudit(typename Proxy::Audit n, bool on)
    {
        const std::int32_t word = proxy::ChangeBit(Fields::descriptor(m_key).audits(), n, on);
        descriptor().set_audits(word);
    }
    void setProperty(typename Proxy::Property n, bool on)
    {
        const std::int32_t word = proxy::ChangeBit(Fields::properties(m_key), n, on);
        Fields::setProperties(m_key, word);
    }

    void setActiveDuringJanuary(bool on) { changeActiveBit(1, on); }
    void setActiveDuringFebruary(bool on) { changeActiveBit(2, on); }
    void setActiveDuringMarch(bool on) { changeActiveBit(3, on); }
    void setActiveDuringApril(bool on) { changeActiveBit(4, on); }
    void setActiveDuringMay(bool on) { changeActiveBit(5, on); }
    void setActiveDuringJune(bool on) { changeActiveBit(6, on); }
    void setActiveDuringJuly(bool on) { changeActiveBit(7, on); }
    void setActiveDuringAugust(bool on) { changeActiveBit(8, on); }
    void setActiveDuringSeptember(bool on) { changeActiveBit(9, on); }
    void setActiveDuringOctober(bool on) { changeActiveBit(10, on); }
    void setActiveDuringNovember(bool on) { changeActiveBit(11, on); }
    void setActiveDuringDecember(bool on) { changeActiveBit(12, on); }
    void setActiveOnSunday(bool on) { changeActiveBit(13, on); }
    void setActiveOnMonday(bool on) { changeActiveBit(14, on); }
    void setActiveOnTuesday(bool on) { changeActiveBit(15, on); }
    void setActiveOnWednesday(bool on) { changeActiveBit(16, on); }
    void setActiveOnThursday(bool on) { changeActiveBit(17, on); }
    void setActiveOnFriday(bool on) { changeActiveBit(18, on); }
    void setActiveOnSaturday(bool on) { changeActiveBit(19, on); }

protected:
    explicit KeyWriterFor(Record& key) : m_key(key) {}

    // Replaces the whole key by a copy of the source.
    void copyFrom(const Record& source)
    {
        if (&source != &m_key)
            m_key.CopyFrom(source);
    }
    void setItemId(int id) { Fields::setItemId(m_key, id); }
    void setItemName(const std::string& name) { Fields::setItemName(m_key, name); }
    kvis::data::SecurityDescriptor& descriptor() { return Fields::mutableDescriptor(m_key); }
    void changeActiveBit(std::size_t n, bool on)
    {
        const std::int32_t word = proxy::ChangeBit(Fields::descriptor(m_key).active(), n, on);
        descriptor().set_active(word);
    }

    Record& m_key;
};

#endif
