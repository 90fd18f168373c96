#ifndef QUILLON_SECURITY_HASHING_H
#define QUILLON_SECURITY_HASHING_H

#include <string>

// Digests and derived keys, returned as upper-case hexadecimal text. Library
// failures throw OpenSSLRuntimeError naming the failing step.
//
// The pointer overloads take lengths that count one terminating byte and
// process length - 1 bytes; a length of 0 or 1 means empty input. The
// std::string overloads process the whole string.

// SHA-256, 64 characters.
std::string HashText(const char* data, unsigned long length);
std::string HashText(const std::string& text);

// SHA-256 of the text followed by the user-name or password suffix: the only
// form in which user names, passwords and passcodes are sent or compared.
std::string HashUserName(const std::string& userName);
std::string HashPassword(const std::string& password);

// PBKDF2-HMAC-SHA1, 2 x keyLength characters. Without iterations and key
// length: 4096 iterations and 16 bytes. A key length below 1 throws
// CryptoLengthError ("bad key size"); inputs longer than an int can count throw
// CryptoLengthError ("bad data size").
std::string HashPassword(const char* password, unsigned long passwordLength,
                         const unsigned char* salt, unsigned long saltLength, int iterations,
                         int keyLength);
std::string HashPassword(const char* password, unsigned long passwordLength,
                         const unsigned char* salt, unsigned long saltLength);
std::string HashPassword(const std::string& password, const std::string& salt);

// SHA-1 of all bytes of the address, 40 characters.
std::string HashUrl(const std::string& url);

// HMAC-SHA1, 40 characters; without a key the built-in HMAC_SKEY is used.
std::string HashMessage(const unsigned char* data, unsigned long length, const char* key,
                        int keyLength);
std::string HashMessage(const unsigned char* data, unsigned long length);
std::string HashMessage(const std::string& message);

#endif // QUILLON_SECURITY_HASHING_H
