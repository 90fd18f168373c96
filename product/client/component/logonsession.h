#ifndef QUILLON_CLIENT_COMPONENT_LOGONSESSION_H
#define QUILLON_CLIENT_COMPONENT_LOGONSESSION_H

#include <string>

// Installing the session that a log-on reply carries.
namespace logon {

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
