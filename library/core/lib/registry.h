#ifndef QUILLON_CORE_LIB_REGISTRY_H
#define QUILLON_CORE_LIB_REGISTRY_H

#include <string>

#include "networkport.h"
#include "user3.pb.h"

// The logged-on user: filled from the log-on reply, emptied when a log-on
// starts and at log-off. One per process, through
// ACE_Singleton<Registry, ACE_Null_Mutex>. Every field of the record has
// explicit presence; absence reads as the empty value.
class Registry
{
public:
    Registry();
    virtual ~Registry();

    const kvis::data::User& getUser() const;
    // user_name, the user-name hash the server keeps, not the typed name.
    std::string getUserName() const;
    // The encoded password of the user's security descriptor.
    std::string getUserPassword() const;

    void setUser(const kvis::data::User& user);
    // Both refuse an empty text and leave the record as it was.
    void setUserName(const std::string& userName);
    void setUserPassword(const std::string& userPassword);

    void clear();

private:
    kvis::data::User m_user;
};

#endif
