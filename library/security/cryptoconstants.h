#ifndef QUILLON_SECURITY_CRYPTOCONSTANTS_H
#define QUILLON_SECURITY_CRYPTOCONSTANTS_H

#include <cstddef>
#include <string>

// Size in bytes of the AES-128 session key.
constexpr std::size_t AES_EKEY_BLOCK_SIZE = 16;

// Built-in key of HashMessage: 32 upper-case hexadecimal characters and the
// terminating NUL.
extern const char HMAC_SKEY[33];

namespace security {

// The 32 bytes appended to a user name before it is hashed. The server hashes
// the names it keeps in the same way, so the value is part of the protocol and
// must never change.
std::string UserNameSuffix();

// The 32 bytes appended to a password or passcode before it is hashed; part of
// the protocol like the user-name suffix.
std::string PasswordSuffix();

} // namespace security

#endif // QUILLON_SECURITY_CRYPTOCONSTANTS_H
