#include "encodedpassword.h"

#include "cryptolengtherror.h"
#include "hashing.h"
#include "hextext.h"
#include "randombytes.h"

#include <openssl/crypto.h>

namespace {

constexpr std::size_t HASH_SIZE = 64;
constexpr std::size_t ENCODED_SIZE = 64;
constexpr std::size_t SALT_BYTES = 16;
constexpr std::size_t SALT_TEXT_SIZE = 2 * SALT_BYTES;

} // namespace

std::string EncodePassword(const std::string& hash)
{
    if (HASH_SIZE != hash.size())
        throw CryptoLengthError("bad pass size");
    unsigned char salt[SALT_BYTES];
    security::RandomBytes(salt, sizeof salt);
    // The derivation is salted with the salt's text, not its raw bytes.
    const std::string saltText = security::HexText(salt, sizeof salt);
    return saltText + HashPassword(hash, saltText);
}

bool DecodePassword(const std::string& hash, const std::string& encoded)
{
    if (HASH_SIZE != hash.size())
        throw CryptoLengthError("bad pass size");
    if (ENCODED_SIZE != encoded.size())
        throw CryptoLengthError("bad key size");
    const std::string saltText = encoded.substr(0, SALT_TEXT_SIZE);
    const std::string derived = HashPassword(hash, saltText);
    // Constant time, so the comparison does not tell how much of a guess matched.
    return derived.size() == ENCODED_SIZE - SALT_TEXT_SIZE
        && 0 == CRYPTO_memcmp(derived.data(), encoded.data() + SALT_TEXT_SIZE, derived.size());
}
