#include "aescipher.h"

#include "cryptolengtherror.h"
#include "opensslruntimeerror.h"

#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

constexpr int GCM_TAG_SIZE = 16;
constexpr std::size_t CTR_NONCE_SIZE = 8;
constexpr std::size_t CTR_BLOCK_SIZE = 16;

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

CipherContext NewCipherContext()
{
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_new");
    return context;
}

// The library looks a named cipher up again at every init; fetching it once
// keeps that look-up off every frame. Falls back to the implicit form.
const EVP_CIPHER* Aes128Gcm()
{
    static const struct Fetched
    {
        EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr);
        ~Fetched() { EVP_CIPHER_free(cipher); }
    } fetched;
    return fetched.cipher ? fetched.cipher : EVP_aes_128_gcm();
}

// The library counts in int; a longer buffer would be cut short silently.
int CheckedLength(unsigned long length)
{
    if (length > static_cast<unsigned long>(INT_MAX))
        throw CryptoLengthError("bad data size");
    return static_cast<int>(length);
}

} // namespace

int AesGcmEncrypt(const unsigned char* plaintext, unsigned char* ciphertext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, unsigned char* tag)
{
    const int inputLength = CheckedLength(length);
    CipherContext context = NewCipherContext();
    // The cipher's default IV length of 12 bytes stays in force.
    if (1 != EVP_EncryptInit_ex(context.get(), Aes128Gcm(), nullptr, key, iv))
        throw OpenSSLRuntimeError("EVP_EncryptInit_ex");
    int updateLength = 0;
    if (1 != EVP_EncryptUpdate(context.get(), ciphertext, &updateLength, plaintext, inputLength))
        throw OpenSSLRuntimeError("EVP_EncryptUpdate");
    int finalLength = 0;
    if (1 != EVP_EncryptFinal_ex(context.get(), ciphertext + updateLength, &finalLength))
        throw OpenSSLRuntimeError("EVP_EncryptFinal_ex");
    if (1 != EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, GCM_TAG_SIZE, tag))
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_ctrl");
    return updateLength + finalLength;
}

int AesGcmEncrypt(const char* plaintext, unsigned char* ciphertext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, unsigned char* tag)
{
    return AesGcmEncrypt(reinterpret_cast<const unsigned char*>(plaintext), ciphertext, length, key,
                         iv, tag);
}

int AesGcmDecrypt(const unsigned char* ciphertext, unsigned char* plaintext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, const unsigned char* tag)
{
    const int inputLength = CheckedLength(length);
    CipherContext context = NewCipherContext();
    if (1 != EVP_DecryptInit_ex(context.get(), Aes128Gcm(), nullptr, key, iv))
        throw OpenSSLRuntimeError("EVP_DecryptInit_ex");
    int updateLength = 0;
    if (1 != EVP_DecryptUpdate(context.get(), plaintext, &updateLength, ciphertext, inputLength))
        throw OpenSSLRuntimeError("EVP_DecryptUpdate");
    // The library copies the expected tag; it does not write through the pointer.
    if (1 != EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, GCM_TAG_SIZE,
                                 const_cast<unsigned char*>(tag)))
        throw OpenSSLRuntimeError("EVP_CIPHER_CTX_ctrl");
    int finalLength = 0;
    if (1 != EVP_DecryptFinal_ex(context.get(), plaintext + updateLength, &finalLength))
        return -1;
    return updateLength + finalLength;
}

int AesGcmDecrypt(const unsigned char* ciphertext, char* plaintext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, const unsigned char* tag)
{
    return AesGcmDecrypt(ciphertext, reinterpret_cast<unsigned char*>(plaintext), length, key, iv,
                         tag);
}

void AesCtrEncrypt(const unsigned char* input, unsigned char* output, unsigned long length,
                   const unsigned char* key, const unsigned char* nonce)
{
    const int inputLength = CheckedLength(length);
    unsigned char counter[CTR_BLOCK_SIZE] = {};
    std::memcpy(counter, nonce, CTR_NONCE_SIZE);
    CipherContext context = NewCipherContext();
    if (1 != EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key, counter))
        throw OpenSSLRuntimeError("EVP_EncryptInit_ex");
    int updateLength = 0;
    if (1 != EVP_EncryptUpdate(context.get(), output, &updateLength, input, inputLength))
        throw OpenSSLRuntimeError("EVP_EncryptUpdate");
    int finalLength = 0;
    if (1 != EVP_EncryptFinal_ex(context.get(), output + updateLength, &finalLength))
        throw OpenSSLRuntimeError("EVP_EncryptFinal_ex");
}

void AesCtrEncrypt(const char* input, unsigned char* output, unsigned long length,
                   const unsigned char* key, const unsigned char* nonce)
{
    AesCtrEncrypt(reinterpret_cast<const unsigned char*>(input), output, length, key, nonce);
}
