/*
 * Holds an OpenSSL EVP_PKEY read from PEM text in a shared_ptr whose deleter frees it, so copies
 * of RsaKey share one key. Each encrypt or decrypt call makes its own EVP_PKEY_CTX set to PKCS #1
 * v1.5 padding. Encryption failures throw std::runtime_error. Decryption failures clear OpenSSL's
 * error queue and return an empty optional.
 */
#include "rsakey.h"

#include <stdexcept>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace standin {

namespace {

struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

struct ContextDeleter
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, ContextDeleter>;

// Throws when OpenSSL cannot create the memory BIO. The BIO is freed when the returned pointer
// goes out of scope in the caller.
std::unique_ptr<BIO, BioDeleter> MemoryBio(const std::string& pem)
{
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio)
        throw std::runtime_error("BIO_new_mem_buf");
    return bio;
}

} // namespace

void RsaKey::KeyDeleter::operator()(EVP_PKEY* key) const
{
    EVP_PKEY_free(key);
}

// Takes ownership of `key`, and KeyDeleter frees it when the last copy goes away.
RsaKey::RsaKey(EVP_PKEY* key) : m_key(key, KeyDeleter())
{
}

RsaKey RsaKey::FromPrivatePem(const std::string& pem)
{
    auto bio = MemoryBio(pem);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    if (!key) {
        // Clears the queued parse errors so they do not surface in later OpenSSL calls on this
        // thread.
        ERR_clear_error();
        throw std::runtime_error("PEM_read_bio_PrivateKey: no private key in the text");
    }
    return RsaKey(key);
}

RsaKey RsaKey::FromPublicPem(const std::string& pem)
{
    auto bio = MemoryBio(pem);
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key) {
        ERR_clear_error();
        throw std::runtime_error("PEM_read_bio_PUBKEY: no public key in the text");
    }
    return RsaKey(key);
}

std::string RsaKey::encrypt(const std::string& plain) const
{
    KeyContext context(EVP_PKEY_CTX_new(m_key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        throw std::runtime_error("EVP_PKEY_encrypt_init");
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    std::size_t size = 0;
    // The first call, with a null output buffer, only reports the maximum output size. For a
    // 2048-bit key that is 256 bytes, which the second call then fills.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &size, in, plain.size()) <= 0)
        throw std::runtime_error("EVP_PKEY_encrypt");
    std::string cipher(size, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(&cipher[0]), &size, in, plain.size()) <= 0)
        throw std::runtime_error("EVP_PKEY_encrypt");
    cipher.resize(size);
    return cipher;
}

std::optional<std::string> RsaKey::decrypt(const std::string& cipher) const
{
    KeyContext context(EVP_PKEY_CTX_new(m_key.get(), nullptr));
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    std::size_t size = 0;
    // An empty cipher is rejected before OpenSSL sees it.
    if (cipher.empty() || EVP_PKEY_decrypt(context.get(), nullptr, &size, in, cipher.size()) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    std::string plain(size, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &size, in, cipher.size()) <= 0) {
        ERR_clear_error();
        return std::nullopt;
    }
    // The size from the first call is only an upper bound, and the second call stores the real
    // plaintext length, which this trims to.
    plain.resize(size);
    return plain;
}

} // namespace standin
