#ifndef QUILLON_SECURITY_RANDOMBYTES_H
#define QUILLON_SECURITY_RANDOMBYTES_H

#include <cstddef>

namespace security {

// A generator with the contract of OpenSSL's RAND_bytes: fills the buffer and
// returns 1, or returns anything else on failure.
using RandomBytesSource = int (*)(unsigned char* buffer, int length);

// Fills the buffer with cryptographically strong random bytes (password salts,
// frame IVs). Throws OpenSSLRuntimeError("RAND_bytes") when the generator
// fails, so that no caller ever goes on with unset bytes.
void RandomBytes(unsigned char* buffer, std::size_t length);

// Replaces the generator behind RandomBytes and returns the one it replaces;
// nullptr restores RAND_bytes. Lets tests pin or break the generator.
RandomBytesSource SetRandomBytesSource(RandomBytesSource source);

} // namespace security

#endif // QUILLON_SECURITY_RANDOMBYTES_H
