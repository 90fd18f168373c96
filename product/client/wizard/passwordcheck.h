#ifndef QUILLON_CLIENT_WIZARD_PASSWORDCHECK_H
#define QUILLON_CLIENT_WIZARD_PASSWORDCHECK_H

#include <string>

#include "changejudge.h"

class QString;

// The tests of the reset-password wizard against the logged-on user that the
// Registry holds, and the update that stores a new password.
namespace passwordcheck {

// True when the user-name hash of `userName` (untrimmed, exact case) is the
// logged-on user's.
bool IsLoggedOnUserName(const QString& userName);
// True when `password` matches the logged-on user's encoded password. A
// stored encoding of the wrong length matches nothing.
bool IsLoggedOnUserPassword(const QString& password);
// Stores `password` with a new salt: the update (65, 1) carries the user's id
// and the encoding only; when the server answers (0, 0) the Registry keeps the
// encoding too (Made). Otherwise nothing changes on the client: Refused when
// the server said no, Unknown when no readable answer came, and the server
// may then hold the new password.
changes::Outcome StorePassword(const QString& password);

} // namespace passwordcheck

#endif
