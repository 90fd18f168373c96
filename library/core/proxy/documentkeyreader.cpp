#include "documentkeyreader.h"

#include <ace/Log_Msg.h>

#include "dbid.h"
#include "dbtimestamp.h"
#include "keyreader.h"

namespace {

// The order in which the permission bits are tested and compared.
constexpr int PERMISSION_ORDER[] = {0, 2, 3, 4, 5, 9, 10, 11, 1, 8, 7, 6};
constexpr std::size_t LAST_PERMISSION_BIT = 11;

int IdOrNull(bool present, int id)
{
    return present ? id : DbId::m_NullId;
}

} // namespace

DocumentKeyReader::DocumentKeyReader(const kvis::data::DocumentKey& key)
    : m_key(key)
{
}

DocumentKeyReader::~DocumentKeyReader() = default;

DocumentKeyReader::operator const kvis::data::DocumentKey&() const
{
    return m_key;
}

const kvis::data::SecurityDescriptor* DocumentKeyReader::descriptor() const
{
    return m_key.has_document_key_security_descriptor() ? &m_key.document_key_security_descriptor() : nullptr;
}

int DocumentKeyReader::documentId() const
{
    return IdOrNull(m_key.has_document_key_document() && m_key.document_key_document().has_document_id(),
                    m_key.document_key_document().document_id());
}

std::string DocumentKeyReader::documentName() const
{
    return m_key.document_key_document().document_name();
}

int DocumentKeyReader::userId() const
{
    return IdOrNull(m_key.has_document_key_user() && m_key.document_key_user().has_user_id(),
                    m_key.document_key_user().user_id());
}

std::string DocumentKeyReader::userLastName() const
{
    return m_key.document_key_user().user_last_name();
}

std::string DocumentKeyReader::userFirstName() const
{
    return m_key.document_key_user().user_first_name();
}

std::string DocumentKeyReader::userMiddleName() const
{
    return m_key.document_key_user().user_middle_name();
}

int DocumentKeyReader::ownerId() const
{
    return IdOrNull(m_key.has_document_key_owner() && m_key.document_key_owner().has_user_id(),
                    m_key.document_key_owner().user_id());
}

std::string DocumentKeyReader::ownerLastName() const
{
    return m_key.document_key_owner().user_last_name();
}

std::string DocumentKeyReader::ownerFirstName() const
{
    return m_key.document_key_owner().user_first_name();
}

std::string DocumentKeyReader::ownerMiddleName() const
{
    return m_key.document_key_owner().user_middle_name();
}

std::string DocumentKeyReader::description() const
{
    return m_key.document_key_description();
}

int DocumentKeyReader::properties() const
{
    return m_key.document_key_properties();
}

bool DocumentKeyReader::property(DocumentKeyProxy::Property n) const
{
    return m_key.has_document_key_properties() && proxy::TestBit(m_key.document_key_properties(), n);
}

std::string DocumentKeyReader::creationDate() const
{
    return m_key.document_key_creation_date();
}

std::string DocumentKeyReader::documentRevision() const
{
    return m_key.document_key_document_revision();
}

bool DocumentKeyReader::active(DocumentKeyProxy::Active n) const
{
    return proxy::ActiveBit(descriptor(), n);
}

// The named day and month getters read a fixed bit, which never needs the
// range check.
bool DocumentKeyReader::activeOnSunday() const { return proxy::ActiveBit(descriptor(), 13); }
bool DocumentKeyReader::activeOnMonday() const { return proxy::ActiveBit(descriptor(), 14); }
bool DocumentKeyReader::activeOnTuesday() const { return proxy::ActiveBit(descriptor(), 15); }
bool DocumentKeyReader::activeOnWednesday() const { return proxy::ActiveBit(descriptor(), 16); }
bool DocumentKeyReader::activeOnThursday() const { return proxy::ActiveBit(descriptor(), 17); }
bool DocumentKeyReader::activeOnFriday() const { return proxy::ActiveBit(descriptor(), 18); }
bool DocumentKeyReader::activeOnSaturday() const { return proxy::ActiveBit(descriptor(), 19); }
bool DocumentKeyReader::activeDuringJanuary() const { return proxy::ActiveBit(descriptor(), 1); }
bool DocumentKeyReader::activeDuringFebruary() const { return proxy::ActiveBit(descriptor(), 2); }
bool DocumentKeyReader::activeDuringMarch() const { return proxy::ActiveBit(descriptor(), 3); }
bool DocumentKeyReader::activeDuringApril() const { return proxy::ActiveBit(descriptor(), 4); }
bool DocumentKeyReader::activeDuringMay() const { return proxy::ActiveBit(descriptor(), 5); }
bool DocumentKeyReader::activeDuringJune() const { return proxy::ActiveBit(descriptor(), 6); }
bool DocumentKeyReader::activeDuringJuly() const { return proxy::ActiveBit(descriptor(), 7); }
bool DocumentKeyReader::activeDuringAugust() const { return proxy::ActiveBit(descriptor(), 8); }
bool DocumentKeyReader::activeDuringSeptember() const { return proxy::ActiveBit(descriptor(), 9); }
bool DocumentKeyReader::activeDuringOctober() const { return proxy::ActiveBit(descriptor(), 10); }
bool DocumentKeyReader::activeDuringNovember() const { return proxy::ActiveBit(descriptor(), 11); }
bool DocumentKeyReader::activeDuringDecember() const { return proxy::ActiveBit(descriptor(), 12); }

bool DocumentKeyReader::activeDuringWeek() const
{
    return proxy::ActiveDuringWeek(descriptor());
}

bool DocumentKeyReader::activeDuringYear() const
{
    return proxy::ActiveDuringYear(descriptor());
}

std::string DocumentKeyReader::activeFrom() const
{
    return m_key.document_key_security_descriptor().active_from();
}

std::string DocumentKeyReader::activeTo() const
{
    return m_key.document_key_security_descriptor().active_to();
}

std::string DocumentKeyReader::activeRegion() const
{
    return m_key.document_key_security_descriptor().active_region();
}

bool DocumentKeyReader::audit(DocumentKeyProxy::Audit n) const
{
    return proxy::AuditBit(descriptor(), n);
}

std::string DocumentKeyReader::password() const
{
    return m_key.document_key_security_descriptor().password();
}

bool DocumentKeyReader::permission(DocumentKeyProxy::Permission n) const
{
    return proxy::PermissionBit(descriptor(), n);
}

bool DocumentKeyReader::noPermissions() const
{
    return proxy::NoPermissions(descriptor(), LAST_PERMISSION_BIT);
}

int DocumentKeyReader::sessionDuration() const
{
    return m_key.document_key_security_descriptor().session_duration();
}

std::string DocumentKeyReader::expirationDate() const
{
    return m_key.document_key_security_descriptor().expiration_date();
}

bool DocumentKeyReader::expirationAction(DocumentKeyProxy::Action n) const
{
    return proxy::ExpirationActionBit(descriptor(), n);
}

bool DocumentKeyReader::inactive() const
{
    return proxy::Inactive(descriptor(), LAST_PERMISSION_BIT);
}

bool DocumentKeyReader::documentRevisionValid() const
{
    if (!m_key.has_document_key_document_revision())
        return false;
    return !DbTimestamp(m_key.document_key_document_revision()).isMaxTimestamp();
}

std::string DocumentKeyReader::creationDateDisplay() const
{
    if (!m_key.has_document_key_creation_date() || m_key.document_key_creation_date().empty())
        return std::string();
    return DbTimestamp(m_key.document_key_creation_date()).toLocalDisplayString();
}

std::string DocumentKeyReader::expirationDateDisplay() const
{
    const kvis::data::SecurityDescriptor* const sd = descriptor();
    if (!sd || !sd->has_expiration_date() || sd->expiration_date().empty())
        return std::string();
    const DbTimestamp timestamp(sd->expiration_date());
    if (!timestamp.isValid())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("timestamp.isValid()")));
    return timestamp.toLocalDisplayString();
}

std::string DocumentKeyReader::documentRevisionDisplay() const
{
    if (!m_key.has_document_key_document_revision())
        return std::string();
    const DbTimestamp timestamp(m_key.document_key_document_revision());
    return timestamp.isMaxTimestamp() ? std::string() : timestamp.toLocalRfcString();
}

std::string DocumentKeyReader::documentRevisionToolTip() const
{
    if (!m_key.has_document_key_document_revision())
        return std::string();
    const DbTimestamp timestamp(m_key.document_key_document_revision());
    return timestamp.isMaxTimestamp() ? std::string() : timestamp.toLocalDisplayString();
}

std::string DocumentKeyReader::userDisplayName() const
{
    return proxy::GetUserDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string DocumentKeyReader::userDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

std::string DocumentKeyReader::ownerDisplayName() const
{
    return proxy::GetUserDisplayName(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string DocumentKeyReader::ownerDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(ownerLastName(), ownerFirstName(), ownerMiddleName());
}

std::string DocumentKeyReader::activeHoursDisplay() const
{
    return proxy::GetActiveHoursDisplay(descriptor());
}

std::string DocumentKeyReader::sessionDurationDisplay() const
{
    return proxy::GetSessionDurationDisplay(descriptor());
}

bool operator==(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs)
{
    if (lhs.documentId() != rhs.documentId() || lhs.userId() != rhs.userId())
        return false;
    if (lhs.userLastName() != rhs.userLastName() || lhs.userFirstName() != rhs.userFirstName()
        || lhs.userMiddleName() != rhs.userMiddleName())
        return false;
    if (lhs.userDisplayName() != rhs.userDisplayName()
        || lhs.userDisplayNameAlphabetical() != rhs.userDisplayNameAlphabetical())
        return false;
    if (lhs.description() != rhs.description() || lhs.documentName() != rhs.documentName())
        return false;
    // The switch, the weekdays Sunday to Saturday, then the months.
    for (int n : {0, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const auto bit = static_cast<DocumentKeyProxy::Active>(n);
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
    for (int n : PERMISSION_ORDER) {
        const auto bit = static_cast<DocumentKeyProxy::Permission>(n);
        if (lhs.permission(bit) != rhs.permission(bit))
            return false;
    }
    return lhs.documentRevision() == rhs.documentRevision();
}

bool operator!=(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs)
{
    return !(lhs == rhs);
}
