/*
 * Thin wrappers over OpenSSL's EVP interface for AES-128-GCM with no additional data, plus random
 * bytes and hex text. Each cipher call owns a fresh context in a unique_ptr that is freed on every
 * exit path, throws included. Each OpenSSL failure other than a tag mismatch becomes a
 * std::runtime_error that names the call. Key, IV and tag lengths are checked before any context
 * is made.
 */
#include "cryptoprimitives.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace standin {
namespace crypto {

namespace {

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void Require(bool condition, const char* call)
{
    if (!condition)
        throw std::runtime_error(call);
}

// The IV may be longer than 12 bytes, as the 16-byte IvSize allows; with GCM's default IV length
// of 12, only the first 12 bytes are read.
void CheckSizes(const std::string& key, const std::string& iv, const std::string& tag)
{
    if (key.size() != KeySize || iv.size() < GcmIvUsed || tag.size() != TagSize)
        throw std::invalid_argument("AES-128-GCM needs a 16-byte key, a 12-byte IV and a 16-byte tag");
}

} // namespace

std::string RandomBytes(std::size_t n)
{
    std::string bytes(n, '\0');
    // An empty request returns an empty string without calling RAND_bytes.
    if (n > 0)
        Require(RAND_bytes(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(n)) == 1, "RAND_bytes");
    return bytes;
}

std::string GcmEncrypt(const std::string& key, const std::string& iv, const std::string& plaintext,
                       std::string& tag)
{
    // The tag is sized before CheckSizes runs, so the caller's tag string may start at any length.
    tag.assign(TagSize, '\0');
    CheckSizes(key, iv, tag);
    CipherContext context(EVP_CIPHER_CTX_new());
    Require(context != nullptr, "EVP_CIPHER_CTX_new");
    Require(EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr,
                               reinterpret_cast<const unsigned char*>(key.data()),
                               reinterpret_cast<const unsigned char*>(iv.data())) == 1,
            "EVP_EncryptInit_ex");
    std::string ciphertext(plaintext.size(), '\0');
    int length = 0;
    // An empty plaintext skips the update, which leaves length at 0.
    if (!plaintext.empty())
        Require(EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&ciphertext[0]), &length,
                                  reinterpret_cast<const unsigned char*>(plaintext.data()),
                                  static_cast<int>(plaintext.size())) == 1,
                "EVP_EncryptUpdate");
    int finalLength = 0;
    unsigned char rest[16];
    // GCM adds no bytes at the final call, but the call must run before the tag can be read.
    Require(EVP_EncryptFinal_ex(context.get(), rest, &finalLength) == 1, "EVP_EncryptFinal_ex");
    Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), &tag[0]) == 1,
            "EVP_CIPHER_CTX_ctrl");
    // Example: a 5-byte plaintext gives length 5 and finalLength 0, so the ciphertext stays 5
    // bytes.
    ciphertext.resize(static_cast<std::size_t>(length + finalLength));
    return ciphertext;
}

bool GcmDecrypt(const std::string& key, const std::string& iv, const std::string& ciphertext,
                const std::string& tag, std::string& plaintext)
{
    CheckSizes(key, iv, tag);
    CipherContext context(EVP_CIPHER_CTX_new());
    Require(context != nullptr, "EVP_CIPHER_CTX_new");
    Require(EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr,
                               reinterpret_cast<const unsigned char*>(key.data()),
                               reinterpret_cast<const unsigned char*>(iv.data())) == 1,
            "EVP_DecryptInit_ex");
    std::string output(ciphertext.size(), '\0');
    int length = 0;
    if (!ciphertext.empty())
        Require(EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&output[0]), &length,
                                  reinterpret_cast<const unsigned char*>(ciphertext.data()),
                                  static_cast<int>(ciphertext.size())) == 1,
                "EVP_DecryptUpdate");
    // The tag is copied because the ctrl call takes a non-const pointer and tag is const.
    std::string expectedTag = tag;
    Require(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize),
                                &expectedTag[0]) == 1,
            "EVP_CIPHER_CTX_ctrl");
    unsigned char rest[16];
    int finalLength = 0;
    // A tag mismatch shows up only here, as a failed final call, and is returned as false instead
    // of thrown; plaintext is swapped in only after the tag verifies.
    if (EVP_DecryptFinal_ex(context.get(), rest, &finalLength) != 1)
        return false;
    output.resize(static_cast<std::size_t>(length + finalLength));
    plaintext.swap(output);
    return true;
}

std::string ToHex(const std::string& bytes, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Each byte gives two digits, high nibble first: 0xA5 becomes A5 or a5.
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

} // namespace crypto
} // namespace standin
