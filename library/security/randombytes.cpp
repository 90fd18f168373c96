/*
 * Fills buffers through a replaceable generator held in one file-level pointer, which is
 * RAND_bytes unless SetRandomBytesSource swaps it.
 */
#include "randombytes.h"

#include "opensslruntimeerror.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace {

security::RandomBytesSource g_randomBytesSource = &RAND_bytes;

} // namespace

namespace security {

void RandomBytes(unsigned char* buffer, std::size_t length)
{
    // The generator takes an int count; larger requests go in pieces.
    while (length > 0) {
        // Example: INT_MAX + 10 bytes take two calls, of INT_MAX and then 10; a request of 0 bytes
        // never calls the generator.
        const std::size_t piece = std::min<std::size_t>(length, INT_MAX);
        if (1 != g_randomBytesSource(buffer, static_cast<int>(piece)))
            throw OpenSSLRuntimeError("RAND_bytes");
        buffer += piece;
        length -= piece;
    }
}

RandomBytesSource SetRandomBytesSource(RandomBytesSource source)
{
    const RandomBytesSource previous = g_randomBytesSource;
    g_randomBytesSource = source ? source : &RAND_bytes;
    return previous;
}

} // namespace security
