#ifndef QUILLON_STANDIN_USERACCOUNT_H
#define QUILLON_STANDIN_USERACCOUNT_H

#include <string>

namespace standin {

// An account as a test describes it, in clear text; the server stores the
// user-name hash and the encoded password hash, as a real server keeps them.
struct UserAccount
{
    static constexpr int NullId = -2147483647 - 1;

    std::string name;
    std::string password;
    std::string lastName;
    std::string firstName;
    std::string middleName;
    std::string description;
    int groupId = NullId;
    int properties = 0;
    // Security descriptor: active in every month and on every day, no daily
    // window, never expiring.
    int active = 0xFFFFF;
    std::string activeRegion;
    std::string activeFrom = "00:00:00";
    std::string activeTo = "00:00:00";
    int audits = 0;
    int permissions = 0;
    int sessionDuration = 0;
    std::string expirationDate = "9999-12-31 00:00:00";
    int expirationAction = 0;
    int folderId = NullId;
    int messageFolderId = NullId;
};

} // namespace standin

#endif
