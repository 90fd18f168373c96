#include "aescipher.h"

#include "cryptolengtherror.h"
#include "opensslruntimeerror.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

constexpr int GCM_TAG_SIZE = 16;
constexpr std::size_t AES_KEY_SIZE = 16;
constexpr std::size_t CTR_NONCE_SIZE = 8;
constexpr std::size_t CTR_BLOCK_SIZE = 16;

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One context per thread and cipher, made at its first use and
// reinitialised for every frame: a fresh context costs allocations and the
// provider's set-up each time, and a new key its key schedule. The first init
// names the cipher; later ones pass none, which keeps the cipher and its
// provider state, and pass the key only when it differs from the last one.
class ReusedContext
{
public:
    ~ReusedContext() { discard(); }

    EVP_CIPHER_CTX* get()
    {
        if (!m_context) {
            m_context.reset(EVP_CIPHER_CTX_new());
            if (!m_context)
                throw OpenSSLRuntimeError("EVP_CIPHER_CTX_new");
        }
        return m_context.get();
    }

    // The cipher to name at this init: only the first time it succeeds.
    const EVP_CIPHER* cipherFor(const EVP_CIPHER* cipher) const { return m_ready ? nullptr : cipher; }
    // The key to hand to this init: none when the context holds it already.
    const unsigned char* keyFor(const unsigned char* key) const
    {
        return m_ready && CRYPTO_memcmp(m_key, key, sizeof m_key) == 0 ? nullptr : key;
    }
    void initialised(const unsigned char* key)
    {
        std::memcpy(m_key, key, sizeof m_key);
        m_ready = true;
    }
    // After a failed call the context's state is unknown, and after log-off
    // its key must not stay behind: start afresh (freeing cleanses it).
    void discard()
    {
        m_context.reset();
        OPENSSL_cleanse(m_key, sizeof m_key);
        m_ready = false;
    }

private:
    CipherContext m_context;
    unsigned char m_key[AES_KEY_SIZE] = {};
    bool m_ready = false;
};

// Throws the library's failure after forgetting the context it left behind.
[[noreturn]] void Fail(ReusedContext& context, const char* call)
{
    context.discard();
    throw OpenSSLRuntimeError(call);
}

ReusedContext& GcmContext()
{
    thread_local ReusedContext context;
    return context;
}

ReusedContext& CtrContext()
{
    thread_local ReusedContext context;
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
    ReusedContext& reused = GcmContext();
    EVP_CIPHER_CTX* context = reused.get();
    // The cipher's default IV length of 12 bytes stays in force.
    if (1 != EVP_EncryptInit_ex(context, reused.cipherFor(Aes128Gcm()), nullptr, reused.keyFor(key), iv))
        Fail(reused, "EVP_EncryptInit_ex");
    reused.initialised(key);
    int updateLength = 0;
    if (1 != EVP_EncryptUpdate(context, ciphertext, &updateLength, plaintext, inputLength))
        Fail(reused, "EVP_EncryptUpdate");
    int finalLength = 0;
    if (1 != EVP_EncryptFinal_ex(context, ciphertext + updateLength, &finalLength))
        Fail(reused, "EVP_EncryptFinal_ex");
    if (1 != EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, GCM_TAG_SIZE, tag))
        Fail(reused, "EVP_CIPHER_CTX_ctrl");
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
    ReusedContext& reused = GcmContext();
    EVP_CIPHER_CTX* context = reused.get();
    if (1 != EVP_DecryptInit_ex(context, reused.cipherFor(Aes128Gcm()), nullptr, reused.keyFor(key), iv))
        Fail(reused, "EVP_DecryptInit_ex");
    reused.initialised(key);
    int updateLength = 0;
    if (1 != EVP_DecryptUpdate(context, plaintext, &updateLength, ciphertext, inputLength))
        Fail(reused, "EVP_DecryptUpdate");
    // The library copies the expected tag; it does not write through the pointer.
    if (1 != EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, GCM_TAG_SIZE,
                                 const_cast<unsigned char*>(tag)))
        Fail(reused, "EVP_CIPHER_CTX_ctrl");
    int finalLength = 0;
    // A tag that does not match is no fault of the context: the next init
    // resets it.
    if (1 != EVP_DecryptFinal_ex(context, plaintext + updateLength, &finalLength))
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
    ReusedContext& reused = CtrContext();
    EVP_CIPHER_CTX* context = reused.get();
    if (1 != EVP_EncryptInit_ex(context, reused.cipherFor(EVP_aes_128_ctr()), nullptr, reused.keyFor(key), counter))
        Fail(reused, "EVP_EncryptInit_ex");
    reused.initialised(key);
    int updateLength = 0;
    if (1 != EVP_EncryptUpdate(context, output, &updateLength, input, inputLength))
        Fail(reused, "EVP_EncryptUpdate");
    int finalLength = 0;
    if (1 != EVP_EncryptFinal_ex(context, output + updateLength, &finalLength))
        Fail(reused, "EVP_EncryptFinal_ex");
}

void AesCtrEncrypt(const char* input, unsigned char* output, unsigned long length,
                   const unsigned char* key, const unsigned char* nonce)
{
    AesCtrEncrypt(reinterpret_cast<const unsigned char*>(input), output, length, key, nonce);
}

void AesForgetKeys()
{
    GcmContext().discard();
    CtrContext().discard();
}
