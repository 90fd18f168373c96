#ifndef QUILLON_CORE_PROXY_GROUPKEYREADER_H
#define QUILLON_CORE_PROXY_GROUPKEYREADER_H

#include <string>

#include "groupkey3.pb.h"
#include "groupkeyproxy.h"

// Read-only view over one user's key to a group: the group, the holder, the
// description and the creation date. The key's security descriptor is not
// read. Absent fields answer "" and, for ids, the null record id.
class GroupKeyReader : public GroupKeyProxy
{
public:
    explicit GroupKeyReader(const kvis::data::GroupKey& key);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    GroupKeyReader(const kvis::data::GroupKey&&) = delete;
    ~GroupKeyReader() override;

    operator const kvis::data::GroupKey&() const;

    int groupId() const;
    std::string groupName() const;
    int userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    std::string description() const;
    std::string creationDate() const;
    // The calendar date written in the stored UTC text, "2024-03-07", without
    // conversion to local time; "" when absent, empty or not a valid date.
    std::string creationDateDisplay() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;

private:
    const kvis::data::GroupKey& m_key;
};

// The creation date, the properties and the security descriptor take no part.
bool operator==(const GroupKeyReader& lhs, const GroupKeyReader& rhs);
bool operator!=(const GroupKeyReader& lhs, const GroupKeyReader& rhs);

#endif
