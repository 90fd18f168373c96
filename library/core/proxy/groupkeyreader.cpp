/*
 * Reads a group key record held by reference and answers empty text, or the null record id, for
 * absent fields. Names are combined through the shared proxy formatters. The creation date is cut
 * down to its calendar day with Boost date parsing. Equality compares the group, the holder and
 * the description field by field.
 */
#include "groupkeyreader.h"

#include <exception>
#include <locale>
#include <sstream>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "dbid.h"
#include "keyreader.h"

GroupKeyReader::GroupKeyReader(const kvis::data::GroupKey& key)
    : m_key(key)
{
}

GroupKeyReader::~GroupKeyReader() = default;

GroupKeyReader::operator const kvis::data::GroupKey&() const
{
    return m_key;
}

int GroupKeyReader::groupId() const
{
    // Both the group message and its id must be present; the null id stands for either one
    // missing.
    if (!m_key.has_group_key_group() || !m_key.group_key_group().has_group_id())
        return DbId::m_NullId;
    return m_key.group_key_group().group_id();
}

std::string GroupKeyReader::groupName() const
{
    // Text fields need no presence check, because an absent message or field reads as the empty
    // string in protobuf.
    return m_key.group_key_group().group_name();
}

int GroupKeyReader::userId() const
{
    if (!m_key.has_group_key_user() || !m_key.group_key_user().has_user_id())
        return DbId::m_NullId;
    return m_key.group_key_user().user_id();
}

std::string GroupKeyReader::userLastName() const
{
    return m_key.group_key_user().user_last_name();
}

std::string GroupKeyReader::userFirstName() const
{
    return m_key.group_key_user().user_first_name();
}

std::string GroupKeyReader::userMiddleName() const
{
    return m_key.group_key_user().user_middle_name();
}

std::string GroupKeyReader::description() const
{
    return m_key.group_key_description();
}

std::string GroupKeyReader::creationDate() const
{
    return m_key.group_key_creation_date();
}

std::string GroupKeyReader::creationDateDisplay() const
{
    const std::string& text = m_key.group_key_creation_date();
    if (text.empty())
        return std::string();
    // Only the leading year, month and day count; the time of day that follows
    // is ignored. A record from the server must not take down the list that
    // shows it, so a date that does not exist reads as no date.
    try {
        // A day past the end of its month makes the parse throw, and the catch turns that into no
        // date; special values such as not-a-date also answer empty text.
        const boost::gregorian::date date = boost::date_time::parse_date<boost::gregorian::date>(text);
        if (date.is_special())
            return std::string();
        std::ostringstream stream;
        // The classic locale with a %Y-%m-%d facet fixes the output to a four-digit year, then
        // month and day, whatever the user's locale; the locale takes ownership of the facet.
        stream.imbue(std::locale(std::locale::classic(), new boost::gregorian::date_facet("%Y-%m-%d")));
        stream << date;
        return stream.str();
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string GroupKeyReader::userDisplayName() const
{
    return proxy::GetUserDisplayName(userLastName(), userFirstName(), userMiddleName());
}

std::string GroupKeyReader::userDisplayNameAlphabetical() const
{
    return proxy::GetUserDisplayNameAlphabetical(userLastName(), userFirstName(), userMiddleName());
}

bool operator==(const GroupKeyReader& lhs, const GroupKeyReader& rhs)
{
    // The display names are compared too, although they derive from the three name parts that are
    // already compared.
    return lhs.groupId() == rhs.groupId() && lhs.userId() == rhs.userId()
           && lhs.userLastName() == rhs.userLastName() && lhs.userFirstName() == rhs.userFirstName()
           && lhs.userMiddleName() == rhs.userMiddleName() && lhs.userDisplayName() == rhs.userDisplayName()
           && lhs.userDisplayNameAlphabetical() == rhs.userDisplayNameAlphabetical()
           && lhs.description() == rhs.description() && lhs.groupName() == rhs.groupName();
}

bool operator!=(const GroupKeyReader& lhs, const GroupKeyReader& rhs)
{
    return !(lhs == rhs);
}
