#ifndef QUILLON_CORE_PROXY_KEYREADERFOR_H
#define QUILLON_CORE_PROXY_KEYREADERFOR_H

#include <string>

#include "buscodes.h"
#include "keyreader.h"
#include "keyrecordtraits.h"

// Read-only view over one user's key to a document or a folder: the holder,
// the owner, the item the key opens and the key's access conditions. Absent
// fields answer the zero value of their type (the null record id for ids).
// DocumentKeyReader and FolderKeyReader add what only their kind has and name
// the item after it.
template <typename Record>
class KeyReaderFor : public KeyRecordTraits<Record>::Proxy
{
public:
    using Fields = KeyRecordTraits<Record>;
    using Proxy = typename Fields::Proxy;

    explicit KeyReaderFor(const Record& key) : m_key(key) {}
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    KeyReaderFor(const Record&&) = delete;
    ~KeyReaderFor() override = default;

    operator const Record&() const { return m_key; }

    int userId() const { return IdOrNull(Fields::hasUser(m_key) && user().has_user_id(), user().user_id()); }
    std::string userLastName() const { return user().user_last_name(); }
    std::string userFirstName() const { return user().user_first_name(); }
    std::string userMiddleName() const { return user().user_middle_name(); }
    int ownerId() const { return IdOrNull(Fields::hasOwner(m_key) && owner().has_user_id(), owner().user_id()); }
    std::string ownerLastName() const { return owner().user_last_name(); }
    std::string ownerFirstName() const { return owner().user_first_name(); }
    std::string ownerMiddleName() const { return owner().user_middle_name(); }
    std::string description() const { return Fields::description(m_key); }
    int properties() const { return Fields::properties(m_key); }
    bool property(typename Proxy::Property n) const
    {
        return Fields::hasProperties(m_key) && proxy::TestBit(Fields::properties(m_key), n);
    }
    std::string creationDate() const { return Fields::creationDate(m_key); }

    // Bit tests of the security descriptor: false when the descriptor or the
    // field is absent; a present field and n above 31 throw std::out_of_range.
    // The named day and month getters read a fixed bit, which never needs the
    // range check.
    bool active(typename Proxy::Active n) const { return proxy::ActiveBit(descriptor(), n); }
    bool activeOnSunday() const { return proxy::ActiveBit(descriptor(), 13); }
    bool activeOnMonday() const { return proxy::ActiveBit(descriptor(), 14); }
    bool activeOnTuesday() const { return proxy::ActiveBit(descriptor(), 15); }
    bool activeOnWednesday() const { return proxy::ActiveBit(descriptor(), 16); }
    bool activeOnThursday() const { return proxy::ActiveBit(descriptor(), 17); }
    bool activeOnFriday() const { return proxy::ActiveBit(descriptor(), 18); }
    bool activeOnSaturday() const { return proxy::ActiveBit(descriptor(), 19); }
    bool activeDuringJanuary() const { return proxy::ActiveBit(descriptor(), 1); }
    bool activeDuringFebruary() const { return proxy::ActiveBit(descriptor(), 2); }
    bool activeDuringMarch() const { return proxy::ActiveBit(descriptor(), 3); }
    bool activeDuringApril() const { return proxy::ActiveBit(descriptor(), 4); }
    bool activeDuringMay() const { return proxy::ActiveBit(descriptor(), 5); }
    bool activeDuringJune() const { return proxy::ActiveBit(descriptor(), 6); }
    bool activeDuringJuly() const { return proxy::ActiveBit(descriptor(), 7); }
    bool activeDuringAugust() const { return proxy::ActiveBit(descriptor(), 8); }
    bool activeDuringSeptember() const { return proxy::ActiveBit(descriptor(), 9); }
    bool activeDuringOctober() const { return proxy::ActiveBit(descriptor(), 10); }
    bool activeDuringNovember() const { return proxy::ActiveBit(descriptor(), 11); }
    bool activeDuringDecember() const { return proxy::ActiveBit(descriptor(), 12); }
    bool activeDuringWeek() const { return proxy::ActiveDuringWeek(descriptor()); }
    bool activeDuringYear() const { return proxy::ActiveDuringYear(descriptor()); }
    std::string activeFrom() const { return Fields::descriptor(m_key).active_from(); }
    std::string activeTo() const { return Fields::descriptor(m_key).active_to(); }
    std::string activeRegion() const { return Fields::descriptor(m_key).active_region(); }
    bool audit(typename Proxy::Audit n) const { return proxy::AuditBit(descriptor(), n); }
    std::string password() const { return Fields::descriptor(m_key).password(); }
    bool permission(typename Proxy::Permission n) const { return proxy::PermissionBit(descriptor(), n); }
    // None of the permission bits that count for the kind is set.
    bool noPermissions() const { return proxy::NoPermissions(descriptor(), Fields::LastPermissionBit); }
    int sessionDuration() const { return Fields::descriptor(m_key).session_duration(); }
    std::string expirationDate() const { return Fields::descriptor(m_key).expiration_date(); }
    bool expirationAction(typename Proxy::Action n) const { return proxy::ExpirationActionBit(descriptor(), n); }
    bool inactive() const { return proxy::Inactive(descriptor(), Fields::LastPermissionBit); }

    // The creation date in the machine's local time; "" when absent or empty.
    std::string creationDateDisplay() const
    {
        return Fields::hasCreationDate(m_key) ? proxy::GetLocalDateDisplay(Fields::creationDate(m_key)) : std::string();
    }
    std::string userDisplayName() const
    {
        return proxy::GetUserDisplayName(userLastName(), userFirstName(), userMiddleName());
    }
    std::string userDisplayNameAlphabetical() const
    {
        return proxy::GetUserDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
    }
    std::string ownerDisplayName() const
    {
        return proxy::GetUserDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
    }
    std::string ownerDisplayNameAlphabetical() const
    {
        return proxy::GetUserDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
    }
    std::string activeHoursDisplay() const { return proxy::GetActiveHoursDisplay(descriptor()); }
    std::string sessionDurationDisplay() const { return proxy::GetSessionDurationDisplay(descriptor()); }

    // Whether both keys grant the same user the same item under the same
    // conditions; the owner, the properties, the creation date, the audit bits
    // and the expiration action take no part.
    bool sameGrant(const KeyReaderFor& other) const;

protected:
    int itemId() const { return IdOrNull(Fields::hasItemId(m_key), Fields::itemId(m_key)); }
    std::string itemName() const { return Fields::itemName(m_key); }
    // Null when the key carries no descriptor.
    const kvis::data::SecurityDescriptor* descriptor() const
    {
        return Fields::hasDescriptor(m_key) ? &Fields::descriptor(m_key) : nullptr;
    }

    const Record& m_key;

private:
    static int IdOrNull(bool present, int id) { return present ? id : common::NULL_ID; }
    const kvis::data::User& user() const { return Fields::user(m_key); }
    const kvis::data::User& owner() const { return Fields::owner(m_key); }
};

template <typename Record>
bool KeyReaderFor<Record>::sameGrant(const KeyReaderFor& other) const
{
    if (itemId() != other.itemId() || userId() != other.userId())
        return false;
    if (userLastName() != other.userLastName() || userFirstName() != other.userFirstName()
        || userMiddleName() != other.userMiddleName())
        return false;
    if (userDisplayName() != other.userDisplayName()
        || userDisplayNameAlphabetical() != other.userDisplayNameAlphabetical())
        return false;
    if (description() != other.description() || itemName() != other.itemName())
        return false;
    // The switch, the weekdays Sunday to Saturday, then the months.
    for (int n : {0, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const auto bit = static_cast<typename Proxy::Active>(n);
        if (active(bit) != other.active(bit))
            return false;
    }
    if (activeFrom() != other.activeFrom() || activeTo() != other.activeTo() || activeRegion() != other.activeRegion())
        return false;
    if (sessionDuration() != other.sessionDuration())
        return false;
    if (expirationDate() != other.expirationDate() || password() != other.password())
        return false;
    for (std::size_t n = 0; n <= Fields::LastPermissionBit; ++n) {
        const auto bit = static_cast<typename Proxy::Permission>(n);
        if (permission(bit) != other.permission(bit))
            return false;
    }
    return true;
}

#endif
