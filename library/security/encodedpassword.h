#ifndef QUILLON_SECURITY_ENCODEDPASSWORD_H
#define QUILLON_SECURITY_ENCODEDPASSWORD_H

#include <string>

// The stored form of a password or passcode hash (64 characters, see
// HashPassword): 32 hex characters of a random salt followed by 32 hex
// characters of PBKDF2-HMAC-SHA1 over the hash, salted with the salt text.

// Throws CryptoLengthError ("bad pass size") unless the hash has 64 characters,
// and OpenSSLRuntimeError ("RAND_bytes") when no salt can be drawn.
std::string EncodePassword(const std::string& hash);

// Whether the hash matches the encoding (case-sensitive). Throws
// CryptoLengthError: "bad pass size" unless the hash has 64 characters, then
// "bad key size" unless the encoding has 64.
bool DecodePassword(const std::string& hash, const std::string& encoded);

#endif // QUILLON_SECURITY_ENCODEDPASSWORD_H
