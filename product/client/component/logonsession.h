#ifndef QUILLON_CLIENT_COMPONENT_LOGONSESSION_H
#define QUILLON_CLIENT_COMPONENT_LOGONSESSION_H

#include <string>

class ClientAuthenticationContext;
class Cryptographer;

// The log-on exchange: the request that logs a user on, and the session that
// its reply carries.
namespace logon {

// The payload of a user's log-on request. The context keeps the hashes of the
// name and the password, and encrypts them with the client time stamp (now)
// into the request's fields. False when the context cannot encrypt or the
// request cannot be written; `payload` then holds nothing.
bool MakeRequest(Cryptographer& cryptographer, ClientAuthenticationContext& context,
                 const std::string& userName, const std::string& userPassword, std::string& payload);

// What a log-on reply that the server sent with (0, 0) comes to.
enum class Outcome {
    // The session is installed.
    Installed,
    // The server did not let the user in (or the reply is no log-on reply):
    // nothing is installed and the reply goes up as it came, for the console
    // to tell the user why.
    NotLoggedOn,
    // The server let the user in but its items cannot be used: nothing is
    // installed.
    Refused,
};

// All or nothing: every item is decrypted and checked before the first one is
// installed (session key, session creation date, session id, logged-on user),
// so a bad reply never leaves a half-made session behind. An exception from
// the decryption leaves everything as it was, too.
Outcome InstallSession(const std::string& payload);

} // namespace logon

#endif
