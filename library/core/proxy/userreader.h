#ifndef QUILLON_CORE_PROXY_USERREADER_H
#define QUILLON_CORE_PROXY_USERREADER_H

#include <string>

#include "user3.pb.h"

// Read-only view over one user account: ids, names and the two display forms
// of the person's name.
class UserReader
{
public:
    explicit UserReader(const kvis::data::User& user);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    UserReader(const kvis::data::User&&) = delete;
    ~UserReader();

    operator const kvis::data::User&() const;

    // The null record id for an absent field.
    int id() const;
    int groupId() const;
    std::string userName() const;
    std::string lastName() const;
    std::string firstName() const;
    std::string middleName() const;
    std::string description() const;
    int properties() const;
    // "" when absent or not a timestamp.
    std::string creationDate() const;
    std::string creationDateDisplay() const;

    // Both ids present and not null, last and first name non-empty.
    bool isValid() const;

    // "First Middle Last" and "Last, First Middle"; the middle part appears
    // whenever the middle name is present, even when it is empty. "" when the
    // last or the first name is absent.
    std::string displayName() const;
    std::string displayNameAlphabetical() const;

private:
    const kvis::data::User& m_user;
};

#endif
