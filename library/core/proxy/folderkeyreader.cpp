#include "folderkeyreader.h"

#include <ace/Log_Msg.h>

#include "dbid.h"
#include "dbtimestamp.h"
#include "keyreader.h"

namespace {

// Folder keys use bits 0 (view) and 6 (search); 1 to 5 still count.
constexpr std::size_t LAST_PERMISSION_BIT = 6;

int IdOrNull(bool present, int id)
{
    return present ? id : DbId::m_NullId;
}

} // namespace

FolderKeyReader::FolderKeyReader(const kvis::data::FolderKey& key)
    : m_key(key)
{
}

FolderKeyReader::~FolderKeyReader() = default;

FolderKeyReader::operator const kvis::data::FolderKey&() const
{
    return m_key;
}

const kvis::data::SecurityDescriptor* FolderKeyReader::descriptor() const
{
    return m_key.has_folder_key_security_descriptor() ? &m_key.folder_key_security_descriptor() : nullptr;
}

int FolderKeyReader::folderId() const
{
    return IdOrNull(m_key.has_folder_key_folder() && m_key.folder_key_folder().has_folder_id(),
                    m_key.folder_key_folder().folder_id());
}

std::string FolderKeyReader::folderName() const
{
    return m_key.folder_key_folder().folder_name();
}

int FolderKeyReader::userId() const
{
    return IdOrNull(m_key.has_folder_key_user() && m_key.folder_key_user().has_user_id(),
                    m_key.folder_key_user().user_id());
}

std::string FolderKeyReader::userLastName() const
{
    return m_key.folder_key_user().user_last_name();
}

std::string FolderKeyReader::userFirstName() const
{
    return m_key.folder_key_user().user_first_name();
}

std::string FolderKeyReader::userMiddleName() const
{
    return m_key.folder_key_user().user_middle_name();
}

int FolderKeyReader::ownerId() const
{
    return IdOrNull(m_key.has_folder_key_owner() && m_key.folder_key_owner().has_user_id(),
                    m_key.folder_key_owner().user_id());
}

std::string FolderKeyReader::ownerLastName() const
{
    return m_key.folder_key_owner().user_last_name();
}

std::string FolderKeyReader::ownerFirstName() const
{
    return m_key.folder_key_owner().user_first_name();
}

std::string FolderKeyReader::ownerMiddleName() const
{
    return m_key.folder_key_owner().user_middle_name();
}

std::string FolderKeyReader::description() const
{
    return m_key.folder_key_description();
}

int FolderKeyReader::properties() const
{
    return m_key.folder_key_properties();
}

bool FolderKeyReader::property(FolderKeyProxy::Property n) const
{
    return m_key.has_folder_key_properties() && proxy::TestBit(m_key.folder_key_properties(), n);
}

std::string FolderKeyReader::creationDate() const
{
    return m_key.folder_key_creation_date();
}

bool FolderKeyReader::active(FolderKeyProxy::Active n) const
{
    return proxy::ActiveBit(descriptor(), n);
}

// The named day and month getters read a fixed bit, which never needs the
// range check.
bool FolderKeyReader::activeOnSunday() const { return proxy::ActiveBit(descriptor(), 13); }
bool FolderKeyReader::activeOnMonday() const { return proxy::ActiveBit(descriptor(), 14); }
bool FolderKeyReader::activeOnTuesday() const { return proxy::ActiveBit(descriptor(), 15); }
bool FolderKeyReader::activeOnWednesday() const { return proxy::ActiveBit(descriptor(), 16); }
bool FolderKeyReader::activeOnThursday() const { return proxy::ActiveBit(descriptor(), 17); }
bool FolderKeyReader::activeOnFriday() const { return proxy::ActiveBit(descriptor(), 18); }
bool FolderKeyReader::activeOnSaturday() const { return proxy::ActiveBit(descriptor(), 19); }
bool FolderKeyReader::activeDuringJanuary() const { return proxy::ActiveBit(descriptor(), 1); }
bool FolderKeyReader::activeDuringFebruary() const { return proxy::ActiveBit(descriptor(), 2); }
bool FolderKeyReader::activeDuringMarch() const { return proxy::ActiveBit(descriptor(), 3); }
bool FolderKeyReader::activeDuringApril() const { return proxy::ActiveBit(descriptor(), 4); }
bool FolderKeyReader::activeDuringMay() const { return proxy::ActiveBit(descriptor(), 5); }
bool FolderKeyReader::activeDuringJune() const { return proxy::ActiveBit(descriptor(), 6); }
bool FolderKeyReader::activeDuringJuly() const { return proxy::ActiveBit(descriptor(), 7); }
bool FolderKeyReader::activeDuringAugust() const { return proxy::ActiveBit(descriptor(), 8); }
bool FolderKeyReader::activeDuringSeptember() const { return proxy::ActiveBit(descriptor(), 9); }
bool FolderKeyReader::activeDuringOctober() const { return proxy::ActiveBit(descriptor(), 10); }
bool FolderKeyReader::activeDuringNovember() const { return proxy::ActiveBit(descriptor(), 11); }
bool FolderKeyReader::activeDuringDecember() const { return proxy::ActiveBit(descriptor(), 12); }

bool FolderKeyReader::activeDuringWeek() const
{
    return proxy::ActiveDuringWeek(descriptor());
}

bool FolderKeyReader::activeDuringYear() const
{
    return proxy::ActiveDuringYear(descriptor());
}

std::string FolderKeyReader::activeFrom() const
{
    return m_key.folder_key_security_descriptor().active_from();
}

std::string FolderKeyReader::activeTo() const
{
    return m_key.folder_key_security_descriptor().active_to();
}

std::string FolderKeyReader::activeRegion() const
{
    return m_key.folder_key_security_descriptor().active_region();
}

bool FolderKeyReader::audit(FolderKeyProxy::Audit n) const
{
    return proxy::AuditBit(descriptor(), n);
}

std::string FolderKeyReader::password() const
{
    return m_key.folder_key_security_descriptor().password();
}

bool FolderKeyReader::permission(FolderKeyProxy::Permission n) const
{
    return proxy::PermissionBit(descriptor(), n);
}

bool FolderKeyReader::noPermissions() const
{
    return proxy::NoPermissions(descriptor(), LAST_PERMISSION_BIT);
}

int FolderKeyReader::sessionDuration() const
{
    return m_key.folder_key_security_descriptor().session_duration();
}

std::string FolderKeyReader::expirationDate() const
{
    return m_key.folder_key_security_descriptor().expiration_date();
}

bool FolderKeyReader::expirationAction(FolderKeyProxy::Action n) const
{
    return proxy::ExpirationActionBit(descriptor(), n);
}

bool FolderKeyReader::inactive() const
{
    return proxy::Inactive(descriptor(), LAST_PERMISSION_BIT);
}

std::string FolderKeyReader::creationDateDisplay() const
{
    if (!m_key.has_folder_key_creation_date() || m_key.folder_key_creation_date().empty())
        return std::string();
    return DbTimestamp(m_key.folder_key_creation_date()).toLocalDisplayString();
}

std::string FolderKeyReader::expirationDateDisplay() const
{
    const kvis::data::SecurityDescriptor* const sd = descriptor();
    if (!sd || !sd->has_expiration_date() || sd->expiration_date().empty())
        return std::string();
    const DbTimestamp timestamp(sd->expiration_date());
    if (!timestamp.isValid())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("timestamp.isValid()")));
    // To the second: the key lists show no fraction here.
    return timestamp.toLocalRfcString();
}

std::string FolderKeyReader::userDisplayName() const
{
    return proxy::GetUserDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string FolderKeyReader::userDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

std::string FolderKeyReader::ownerDisplayName() const
{
    return proxy::GetUserDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string FolderKeyReader::ownerDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string FolderKeyReader::activeHoursDisplay() const
{
    return proxy::GetActiveHoursDisplay(descriptor());
}

std::string FolderKeyReader::sessionDurationDisplay() const
{
    return proxy::GetSessionDurationDisplay(descriptor());
}

bool operator==(const FolderKeyReader& lhs, const FolderKeyReader& rhs)
{
    if (lhs.folderId() != rhs.folderId() || lhs.userId() != rhs.userId())
        return false;
    if (lhs.userLastName() != rhs.userLastName() || lhs.userFirstName() != rhs.userFirstName()
        || lhs.userMiddleName() != rhs.userMiddleName())
        return false;
    if (lhs.userDisplayName() != rhs.userDisplayName()
        || lhs.userDisplayNameAlphabetical() != rhs.userDisplayNameAlphabetical())
        return false;
    if (lhs.description() != rhs.description() || lhs.folderName() != rhs.folderName())
        return false;
    // The switch, the weekdays Sunday to Saturday, then the months.
    for (int n : {0, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const auto bit = static_cast<FolderKeyProxy::Active>(n);
        if (lhs.active(bit) != rhs.active(bit))
            return false;
    }
    if (lhs.activeFrom() != rhs.activeFrom() || lhs.activeTo() != rhs.activeTo()
        || lhs.activeRegion() != rhs.activeRegion())
        return false;
    if (lhs.sessionDuration() != rhs.sessionDuration())
        return false;
    if (lhs.expirationDate() != rhs.expirationDate() || lhs.password() != rhs.password())
        return false;
    for (std::size_t n = 0; n <= LAST_PERMISSION_BIT; ++n) {
        const auto bit = static_cast<FolderKeyProxy::Permission>(n);
        if (lhs.permission(bit) != rhs.permission(bit))
            return false;
    }
    return true;
}

bool operator!=(const FolderKeyReader& lhs, const FolderKeyReader& rhs)
{
    return !(lhs == rhs);
}
