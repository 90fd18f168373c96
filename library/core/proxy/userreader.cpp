/*
 * Read-only view over one user record held by reference. Ids fall back to the null id when absent
 * and dates to empty text, and display names are formatted here with boost::format from the three
 * name parts. Validity demands present, non-null ids and non-empty first and last names.
 */
#include "userreader.h"

#include <boost/format.hpp>

#include "dbid.h"
#include "dbtimestamp.h"

namespace {

// The null id held as a DbId and converted back to int wherever an id is absent.
const DbId NullId(DbId::m_NullId);

} // namespace

UserReader::UserReader(const kvis::data::User& user)
    : m_user(user)
{
}

UserReader::~UserReader() = default;

UserReader::operator const kvis::data::User&() const
{
    return m_user;
}

int UserReader::id() const
{
    return m_user.has_user_id() ? m_user.user_id() : static_cast<int>(NullId);
}

int UserReader::groupId() const
{
    return m_user.has_user_group_id() ? m_user.user_group_id() : static_cast<int>(NullId);
}

std::string UserReader::userName() const
{
    return m_user.user_name();
}

std::string UserReader::lastName() const
{
    return m_user.user_last_name();
}

std::string UserReader::firstName() const
{
    return m_user.user_first_name();
}

std::string UserReader::middleName() const
{
    return m_user.user_middle_name();
}

std::string UserReader::description() const
{
    return m_user.user_description();
}

int UserReader::properties() const
{
    return m_user.user_properties();
}

std::string UserReader::creationDate() const
{
    // Empty when absent or when the text does not parse, the same rule the message reader applies
    // to its dates.
    if (!m_user.has_user_creation_date())
        return std::string();
    const DbTimestamp timestamp(m_user.user_creation_date());
    return timestamp.isValid() ? timestamp.toIsoString() : std::string();
}

std::string UserReader::creationDateDisplay() const
{
    if (!m_user.has_user_creation_date())
        return std::string();
    const DbTimestamp timestamp(m_user.user_creation_date());
    return timestamp.isValid() ? timestamp.toDisplayString() : std::string();
}

bool UserReader::isValid() const
{
    // Stricter than MessageReader::isValid: absent ids fail here instead of being read through the
    // getters.
    if (!m_user.has_user_id() || !m_user.has_user_group_id())
        return false;
    if (m_user.user_id() == DbId::m_NullId || m_user.user_group_id() == DbId::m_NullId)
        return false;
    return !m_user.user_last_name().empty() && !m_user.user_first_name().empty();
}

std::string UserReader::displayName() const
{
    // Presence, not content, is tested: both names must be present, even if empty, or the result
    // is empty.
    if (!m_user.has_user_last_name() || !m_user.has_user_first_name())
        return std::string();
    // A present but empty middle name still takes its slot and leaves two spaces between first and
    // last name; otherwise the order is first, middle, last, as in "Ann B Cole".
    if (m_user.has_user_middle_name())
        return (boost::format("%1% %2% %3%") % m_user.user_first_name() % m_user.user_middle_name()
                % m_user.user_last_name()).str();
    return (boost::format("%1% %2%") % m_user.user_first_name() % m_user.user_last_name()).str();
}

std::string UserReader::displayNameAlphabetical() const
{
    // Last name first with a comma, so last Cole, first Ann and middle B give "Cole, Ann B"; the
    // presence rules are those of displayName.
    if (!m_user.has_user_last_name() || !m_user.has_user_first_name())
        return std::string();
    if (m_user.has_user_middle_name())
        return (boost::format("%1%, %2% %3%") % m_user.user_last_name() % m_user.user_first_name()
                % m_user.user_middle_name()).str();
    return (boost::format("%1%, %2%") % m_user.user_last_name() % m_user.user_first_name()).str();
}
