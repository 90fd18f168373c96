/*
 * Runs RSA public-key encryption and private-key decryption through OpenSSL's EVP_PKEY calls, and
 * loads keys from PEM files or PEM text. Each step's failure is reported as an AuthCode rather
 * than thrown. The file and text overloads read a key into a scoped pointer and pass it to the
 * EVP_PKEY overload, which only borrows it and does a size-then-data exchange. The two key-mode
 * methods store keys in caller slots instead, and free whatever those slots held.
 */
#include "authenticationcontext.h"

#include <cstdio>
#include <cstring>

#include <openssl/pem.h>

#include "authenticationdeleters.h"
#include "clock.h"

namespace {

using BioPtr = std::unique_ptr<BIO, BIO_deleter>;
using FilePtr = std::unique_ptr<std::FILE, FILE_deleter>;
using KeyContextPtr = std::unique_ptr<EVP_PKEY_CTX, EVP_PKEY_CTX_deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, EVP_PKEY_deleter>;

// Hands the caller's passphrase to the PEM reader. Without one it gives none:
// the library's own fallback would prompt on the terminal and block the GUI.
int PassphraseCallback(char* buffer, int size, int /*rwflag*/, void* userData)
{
    // Public-key reads pass null user data and so always get 0 here; a non-positive buffer size
    // also gives 0.
    if (!userData || size <= 0) {
        return 0;
    }
    const char* passphrase = static_cast<const char*>(userData);
    const std::size_t length = std::strlen(passphrase);
    // A passphrase longer than the buffer is refused rather than cut. One that fits is copied
    // without its terminator, because the return value carries its length: with size 1024 and
    // "abc", 3 bytes are copied and 3 is returned.
    if (length > static_cast<std::size_t>(size)) {
        return 0;
    }
    std::memcpy(buffer, passphrase, length);
    return static_cast<int>(length);
}

// The callback's user data is a non-const void pointer, but the callback shown only reads through
// it.
void* PassphraseData(const char* passphrase)
{
    return const_cast<char*>(passphrase);
}

// Drops the fractional seconds: 12:00:05.734 becomes 12:00:05 on the same date.
boost::posix_time::ptime WholeSeconds(const boost::posix_time::ptime& time)
{
    return boost::posix_time::ptime(time.date(),
                                    boost::posix_time::seconds(time.time_of_day().total_seconds()));
}

// Frees what the slot held before storing the new key, unless it is the same pointer. Storing a
// null read result therefore frees the old key and leaves the slot null, which the callers test
// next.
void ReplaceKey(EVP_PKEY*& slot, EVP_PKEY* key)
{
    if (slot && slot != key) {
        EVP_PKEY_free(slot);
    }
    slot = key;
}

} // namespace

// Starts with no keys and with perpetual keys off; the timestamp is taken at construction,
// truncated to whole seconds.
AuthenticationContext::AuthenticationContext()
    : m_privateKey(nullptr)
    , m_publicKey(nullptr)
    , m_perpetualKeys(false)
    , m_timestamp(WholeSeconds(utils::Clock::UniversalTime()))
    , m_decryptedUserNameLen(0)
    , m_encryptedUserNameLen(0)
{
}

// The context owns the keys in both members; EVP_PKEY_free accepts null, so keys that never loaded
// need no check.
AuthenticationContext::~AuthenticationContext()
{
    EVP_PKEY_free(m_privateKey);
    EVP_PKEY_free(m_publicKey);
}

AuthCode AuthenticationContext::encryptDataWithPublicKey(const unsigned char* input,
                                                         std::unique_ptr<unsigned char[]>& output,
                                                         unsigned long& outputLength,
                                                         EVP_PKEY* key)
{
    // A null key fails here without calling the library, so AUTH_CODE_CONTEXT_NEW covers both a
    // missing key and a failed context.
    KeyContextPtr context(key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr);
    if (!context) {
        return AUTH_CODE_CONTEXT_NEW;
    }
    if (EVP_PKEY_encrypt_init(context.get()) <= 0) {
        return AUTH_CODE_ENCRYPT_INIT;
    }
    // The input is read as a NUL-terminated string and its terminator is not encrypted; a null
    // input is passed as zero bytes.
    const std::size_t inputLength = input ? std::strlen(reinterpret_cast<const char*>(input)) : 0;
    std::size_t size = 0;
    // The first call has no output buffer and only reports the size to allocate. The second call
    // writes the cipher and sets size to what it actually wrote.
    if (EVP_PKEY_encrypt(context.get(), nullptr, &size, input, inputLength) <= 0) {
        return AUTH_CODE_ENCRYPT;
    }
    output.reset(new unsigned char[size]());
    // Cleared before the second call, so a failure there leaves it 0, although output already
    // holds the new zeroed buffer.
    outputLength = 0;
    if (EVP_PKEY_encrypt(context.get(), output.get(), &size, input, inputLength) <= 0) {
        return AUTH_CODE_ENCRYPT;
    }
    outputLength = size;
    return AUTH_CODE_SUCCESS;
}

AuthCode AuthenticationContext::encryptDataWithPublicKey(const char* input,
                                                         std::unique_ptr<unsigned char[]>& output,
                                                         unsigned long& outputLength,
                                                         EVP_PKEY* key)
{
    return encryptDataWithPublicKey(reinterpret_cast<const unsigned char*>(input), output, outputLength, key);
}

AuthCode AuthenticationContext::encryptDataWithPublicKey(const unsigned char* input,
                                                         std::unique_ptr<unsigned char[]>& output,
                                                         unsigned long& outputLength,
                                                         const char* publicKeyPath)
{
    FilePtr file(publicKeyPath ? std::fopen(publicKeyPath, "r") : nullptr);
    if (!file) {
        return AUTH_CODE_OPEN_KEY_FILE;
    }
    KeyPtr key(PEM_read_PUBKEY(file.get(), nullptr, PassphraseCallback, nullptr));
    if (!key) {
        return AUTH_CODE_READ_PUBLIC_KEY;
    }
    return encryptDataWithPublicKey(input, output, outputLength, key.get());
}

AuthCode AuthenticationContext::encryptDataWithPublicKey(const unsigned char* input,
                                                         std::unique_ptr<unsigned char[]>& output,
                                                         unsigned long& outputLength,
                                                         const char* publicKeyPem,
                                                         unsigned long pemLength)
{
    // The memory buffer reads the caller's PEM text in place over pemLength bytes; a null text
    // gives AUTH_CODE_NEW_MEMORY_BUFFER.
    BioPtr bio(publicKeyPem ? BIO_new_mem_buf(publicKeyPem, static_cast<int>(pemLength)) : nullptr);
    if (!bio) {
        return AUTH_CODE_NEW_MEMORY_BUFFER;
    }
    KeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, PassphraseCallback, nullptr));
    if (!key) {
        return AUTH_CODE_READ_PUBLIC_KEY;
    }
    return encryptDataWithPublicKey(input, output, outputLength, key.get());
}

AuthCode AuthenticationContext::decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                                   unsigned long inputLength,
                                                                   std::unique_ptr<unsigned char[]>& output,
                                                                   unsigned long& outputLength,
                                                                   EVP_PKEY* key)
{
    KeyContextPtr context(key ? EVP_PKEY_CTX_new(key, nullptr) : nullptr);
    if (!context) {
        return AUTH_CODE_CONTEXT_NEW;
    }
    if (EVP_PKEY_decrypt_init(context.get()) <= 0) {
        return AUTH_CODE_DECRYPT_INIT;
    }
    // Unlike encryption, the length is cleared before the size query, so every failure past this
    // point leaves it 0.
    outputLength = 0;
    std::size_t size = 0;
    // With no output buffer the library reports an upper bound. The second call lowers size to the
    // plaintext's real length, and that value becomes outputLength.
    if (EVP_PKEY_decrypt(context.get(), nullptr, &size, input, inputLength) <= 0) {
        return AUTH_CODE_DECRYPT;
    }
    output.reset(new unsigned char[size]());
    if (EVP_PKEY_decrypt(context.get(), output.get(), &size, input, inputLength) <= 0) {
        return AUTH_CODE_DECRYPT;
    }
    outputLength = size;
    return AUTH_CODE_SUCCESS;
}

AuthCode AuthenticationContext::decryptEncryptedDataWithPrivateKey(const char* input,
                                                                   unsigned long inputLength,
                                                                   std::unique_ptr<unsigned char[]>& output,
                                                                   unsigned long& outputLength,
                                                                   EVP_PKEY* key)
{
    return decryptEncryptedDataWithPrivateKey(reinterpret_cast<const unsigned char*>(input), inputLength,
                                              output, outputLength, key);
}

AuthCode AuthenticationContext::decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                                   unsigned long inputLength,
                                                                   std::unique_ptr<unsigned char[]>& output,
                                                                   unsigned long& outputLength,
                                                                   const char* privateKeyPath,
                                                                   const char* passphrase)
{
    // The key file may be encrypted; the caller's passphrase goes to the callback, and a null
    // passphrase means none.
    FilePtr file(privateKeyPath ? std::fopen(privateKeyPath, "r") : nullptr);
    if (!file) {
        return AUTH_CODE_OPEN_KEY_FILE;
    }
    KeyPtr key(PEM_read_PrivateKey(file.get(), nullptr, PassphraseCallback, PassphraseData(passphrase)));
    if (!key) {
        return AUTH_CODE_READ_PRIVATE_KEY;
    }
    return decryptEncryptedDataWithPrivateKey(input, inputLength, output, outputLength, key.get());
}

AuthCode AuthenticationContext::decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                                   unsigned long inputLength,
                                                                   std::unique_ptr<unsigned char[]>& output,
                                                                   unsigned long& outputLength,
                                                                   const char* privateKeyPem,
                                                                   unsigned long pemLength,
                                                                   const char* passphrase)
{
    BioPtr bio(privateKeyPem ? BIO_new_mem_buf(privateKeyPem, static_cast<int>(pemLength)) : nullptr);
    if (!bio) {
        return AUTH_CODE_NEW_MEMORY_BUFFER;
    }
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, PassphraseCallback, PassphraseData(passphrase)));
    if (!key) {
        return AUTH_CODE_READ_PUBLIC_KEY;
    }
    return decryptEncryptedDataWithPrivateKey(input, inputLength, output, outputLength, key.get());
}

// Loads the public key before the private one. If the private read fails, the new public key is
// already stored. A failed read frees the key its slot held and leaves the slot null, but a file
// that cannot be opened leaves its slot untouched.
AuthCode AuthenticationContext::perpetualKeysMode(const char* privateKeyPath,
                                                  const char* publicKeyPath,
                                                  EVP_PKEY*& privateKey,
                                                  EVP_PKEY*& publicKey,
                                                  const char* passphrase)
{
    {
        FilePtr file(publicKeyPath ? std::fopen(publicKeyPath, "r") : nullptr);
        if (!file) {
            return AUTH_CODE_OPEN_KEY_FILE;
        }
        ReplaceKey(publicKey, PEM_read_PUBKEY(file.get(), nullptr, PassphraseCallback, nullptr));
        if (!publicKey) {
            return AUTH_CODE_READ_PUBLIC_KEY;
        }
    }
    FilePtr file(privateKeyPath ? std::fopen(privateKeyPath, "r") : nullptr);
    if (!file) {
        return AUTH_CODE_OPEN_KEY_FILE;
    }
    ReplaceKey(privateKey,
               PEM_read_PrivateKey(file.get(), nullptr, PassphraseCallback, PassphraseData(passphrase)));
    if (!privateKey) {
        return AUTH_CODE_READ_PRIVATE_KEY;
    }
    return AUTH_CODE_SUCCESS;
}

// Same order as perpetualKeysMode, but from NUL-terminated PEM texts: a length of -1 makes the
// library measure each text itself. A public text that yields no key gives
// AUTH_CODE_READ_BUILT_IN_PUBLIC_KEY.
AuthCode AuthenticationContext::ephemeralKeysMode(const char* privateKeyPem,
                                                  const char* publicKeyPem,
                                                  EVP_PKEY*& privateKey,
                                                  EVP_PKEY*& publicKey)
{
    {
        BioPtr bio(publicKeyPem ? BIO_new_mem_buf(publicKeyPem, -1) : nullptr);
        if (!bio) {
            return AUTH_CODE_NEW_MEMORY_BUFFER;
        }
        ReplaceKey(publicKey, PEM_read_bio_PUBKEY(bio.get(), nullptr, PassphraseCallback, nullptr));
        if (!publicKey) {
            return AUTH_CODE_READ_BUILT_IN_PUBLIC_KEY;
        }
    }
    BioPtr bio(privateKeyPem ? BIO_new_mem_buf(privateKeyPem, -1) : nullptr);
    if (!bio) {
        return AUTH_CODE_NEW_MEMORY_BUFFER;
    }
    // The passphrase comes from getPassphrase, not from the caller. It is held in a local string
    // so its c_str() pointer stays valid for the whole read.
    const std::string passphrase = getPassphrase();
    ReplaceKey(privateKey, PEM_read_bio_PrivateKey(bio.get(), nullptr, PassphraseCallback,
                                                   PassphraseData(passphrase.c_str())));
    if (!privateKey) {
        return AUTH_CODE_READ_PRIVATE_KEY;
    }
    return AUTH_CODE_SUCCESS;
}
