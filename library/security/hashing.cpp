/*
 * Computes SHA-256, SHA-1, PBKDF2-HMAC-SHA1 and HMAC-SHA1 through libcrypto's EVP interfaces and
 * returns each result as upper-case hex through HexText. The string overloads pass size() + 1, and
 * the pointer overloads take the terminator off again through ContentLength. HashUrl alone hands
 * its plain size straight to Digest. Every libcrypto object sits in a unique_ptr with its free
 * function, so it is released even when a failed step throws.
 */
#include "hashing.h"

#include "cryptoconstants.h"
#include "cryptolengtherror.h"
#include "hextext.h"
#include "opensslruntimeerror.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int PBKDF2_ITERATIONS = 4096;
constexpr int PBKDF2_KEY_LENGTH = 16;
constexpr std::size_t SHA1_DIGEST_SIZE = 20;

// Bytes to process for a length that counts a terminator; 0 must not wrap.
std::size_t ContentLength(unsigned long lengthWithTerminator)
{
    // Example: 6 gives 5 bytes, while 1 and 0 both give 0; subtracting 1 from 0 would wrap to the
    // largest unsigned long.
    return lengthWithTerminator > 1 ? lengthWithTerminator - 1 : 0;
}

int CheckedLength(std::size_t length)
{
    // PKCS5_PBKDF2_HMAC counts lengths in int, so a longer input is refused rather than cut down
    // by the cast.
    if (length > static_cast<std::size_t>(INT_MAX))
        throw CryptoLengthError("bad data size");
    return static_cast<int>(length);
}

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

struct MacDeleter
{
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
};
struct MacContextDeleter
{
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

// The names of the three steps, as the failure reports them.
struct DigestSteps
{
    const char* init;
    const char* update;
    const char* final;
};

// These labels are what what() reports; they are not the names of the EVP functions actually
// called.
constexpr DigestSteps SHA256_STEPS = {"SHA256_Init", "SHA256_Update", "SHA256_Final"};
constexpr DigestSteps SHA1_STEPS = {"SHA1_Init", "SHA1_Update", "SHA1_Final"};

std::string Digest(const EVP_MD* type, const DigestSteps& steps, const void* data,
                   std::size_t length)
{
    DigestContext context(EVP_MD_CTX_new());
    if (!context || 1 != EVP_DigestInit_ex(context.get(), type, nullptr))
        throw OpenSSLRuntimeError(steps.init);
    if (1 != EVP_DigestUpdate(context.get(), data, length))
        throw OpenSSLRuntimeError(steps.update);
    // EVP_MAX_MD_SIZE fits any digest; digestLength then holds 32 bytes for SHA-256 or 20 for
    // SHA-1, which become 64 or 40 hex characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (1 != EVP_DigestFinal_ex(context.get(), digest, &digestLength))
        throw OpenSSLRuntimeError(steps.final);
    return security::HexText(digest, digestLength);
}

} // namespace

std::string HashText(const char* data, unsigned long length)
{
    return Digest(EVP_sha256(), SHA256_STEPS, data, ContentLength(length));
}

std::string HashText(const std::string& text)
{
    // size() + 1 counts a terminator that HashText strips again, so every byte of the text is
    // hashed, embedded NULs included.
    return HashText(text.c_str(), text.size() + 1);
}

std::string HashUserName(const std::string& userName)
{
    return HashText(userName + security::UserNameSuffix());
}

std::string HashPassword(const std::string& password)
{
    return HashText(password + security::PasswordSuffix());
}

std::string HashPassword(const char* password, unsigned long passwordLength,
                         const unsigned char* salt, unsigned long saltLength, int iterations,
                         int keyLength)
{
    const int passwordSize = CheckedLength(ContentLength(passwordLength));
    const int saltSize = CheckedLength(ContentLength(saltLength));
    if (keyLength < 1)
        throw CryptoLengthError("bad key size");
    std::vector<unsigned char> key(static_cast<std::size_t>(keyLength));
    if (1 != PKCS5_PBKDF2_HMAC(password, passwordSize, salt, saltSize, iterations, EVP_sha1(),
                               keyLength, key.data()))
        throw OpenSSLRuntimeError("PKCS5_PBKDF2_HMAC");
    // Example: the default 16-byte key becomes 32 hex characters, the part of an encoded password
    // that follows its salt.
    return security::HexText(key.data(), key.size());
}

std::string HashPassword(const char* password, unsigned long passwordLength,
                         const unsigned char* salt, unsigned long saltLength)
{
    return HashPassword(password, passwordLength, salt, saltLength, PBKDF2_ITERATIONS,
                        PBKDF2_KEY_LENGTH);
}

std::string HashPassword(const std::string& password, const std::string& salt)
{
    // Both strings pass size() + 1, so the salt used is the bytes of the salt text without its
    // terminator.
    return HashPassword(password.c_str(), password.size() + 1,
                        reinterpret_cast<const unsigned char*>(salt.c_str()), salt.size() + 1);
}

std::string HashUrl(const std::string& url)
{
    // The size is passed unchanged, because Digest strips no terminator.
    return Digest(EVP_sha1(), SHA1_STEPS, url.data(), url.size());
}

std::string HashMessage(const unsigned char* data, unsigned long length, const char* key,
                        int keyLength)
{
    // keyLength counts a terminator, as the data lengths do: 33 gives 32 key bytes, and 0 or 1
    // gives an empty key.
    const std::size_t keySize = keyLength > 1 ? static_cast<std::size_t>(keyLength - 1) : 0;
    // An empty key still needs a pointer: a null key would ask the MAC to
    // reuse a key it never had.
    static const unsigned char EMPTY_KEY = 0;
    const unsigned char* keyBytes =
        keySize > 0 ? reinterpret_cast<const unsigned char*>(key) : &EMPTY_KEY;

    const std::unique_ptr<EVP_MAC, MacDeleter> mac(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr));
    if (!mac)
        throw OpenSSLRuntimeError("HMAC_CTX_new");
    const std::unique_ptr<EVP_MAC_CTX, MacContextDeleter> context(EVP_MAC_CTX_new(mac.get()));
    if (!context)
        throw OpenSSLRuntimeError("HMAC_CTX_new");
    // The array is mutable because OSSL_PARAM_construct_utf8_string takes a non-const char*; the
    // length 0 lets OpenSSL measure the string itself.
    char digestName[] = "SHA1";
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end()};
    if (1 != EVP_MAC_init(context.get(), keyBytes, keySize, parameters))
        throw OpenSSLRuntimeError("HMAC_Init_ex");
    if (1 != EVP_MAC_update(context.get(), data, ContentLength(length)))
        throw OpenSSLRuntimeError("HMAC_Update");
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t digestLength = 0;
    if (1 != EVP_MAC_final(context.get(), digest, &digestLength, sizeof digest))
        throw OpenSSLRuntimeError("HMAC_Final");
    // HMAC-SHA1 must yield 20 bytes; any other length is raised as a size error rather than a
    // library failure.
    if (SHA1_DIGEST_SIZE != digestLength)
        throw CryptoLengthError("bad digest length");
    return security::HexText(digest, digestLength);
}

std::string HashMessage(const unsigned char* data, unsigned long length)
{
    // strlen + 1 follows the terminator convention, so every character of HMAC_SKEY is used as
    // key.
    return HashMessage(data, length, HMAC_SKEY, static_cast<int>(std::strlen(HMAC_SKEY)) + 1);
}

std::string HashMessage(const std::string& message)
{
    return HashMessage(reinterpret_cast<const unsigned char*>(message.c_str()), message.size() + 1);
}
