#ifndef QUILLON_STANDIN_SESSIONOPERATIONS_H
#define QUILLON_STANDIN_SESSIONOPERATIONS_H

#include <string>

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 3: decrypts the user-name hash, the password hash and the client time stamp
// with the server's private key, checks them against the users table and opens
// a session with a fresh key; every item of the reply is encrypted with the
// client's public key. Unknown user: (90, 0); wrong password: (63, 0); each
// with the reply record whose flags tell which.
OperationReply LogOn(const OperationRequest& request, OperationEnvironment& environment);
// 4: closes the request's session; later frames under its id are refused.
OperationReply LogOff(const OperationRequest& request, OperationEnvironment& environment);

// The session key as the log-on reply carries it: "\x" and 32 lower-case
// hexadecimal digits, the way the server's database prints binary values.
std::string SessionKeyText(const std::string& key);

} // namespace operations
} // namespace standin

#endif
