#ifndef QUILLON_SECURITY_AUTHENTICATIONCONTEXT_H
#define QUILLON_SECURITY_AUTHENTICATIONCONTEXT_H

#include <memory>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <openssl/evp.h>

#include "authcode.h"

// The RSA half of the log-on: encryption with a public key, decryption with a
// private key (PKCS#1 v1.5, the library's default for RSA keys), and the two
// ways of loading a key pair: from PEM files, or from PEM texts built into the
// program. Subclasses choose their key sources and the passphrase of the
// built-in private key.
class AuthenticationContext
{
public:
    AuthenticationContext();
    virtual ~AuthenticationContext();

    AuthenticationContext(const AuthenticationContext&) = delete;
    AuthenticationContext& operator=(const AuthenticationContext&) = delete;

    // The passphrase of the built-in private key.
    virtual std::string getPassphrase() const = 0;

    // Encrypts the NUL-terminated `input` (its bytes up to the NUL) with the
    // public `key` into a fresh zero-filled `output` of `outputLength` bytes.
    AuthCode encryptDataWithPublicKey(const unsigned char* input,
                                      std::unique_ptr<unsigned char[]>& output,
                                      unsigned long& outputLength,
                                      EVP_PKEY* key);
    AuthCode encryptDataWithPublicKey(const char* input,
                                      std::unique_ptr<unsigned char[]>& output,
                                      unsigned long& outputLength,
                                      EVP_PKEY* key);
    // The same with a public key read from a PEM file.
    AuthCode encryptDataWithPublicKey(const unsigned char* input,
                                      std::unique_ptr<unsigned char[]>& output,
                                      unsigned long& outputLength,
                                      const char* publicKeyPath);
    // The same with a public key read from a PEM text of `pemLength` bytes.
    AuthCode encryptDataWithPublicKey(const unsigned char* input,
                                      std::unique_ptr<unsigned char[]>& output,
                                      unsigned long& outputLength,
                                      const char* publicKeyPem,
                                      unsigned long pemLength);

    // Decrypts the `inputLength` bytes at `input` with the private `key` into a
    // fresh zero-filled `output`; `outputLength` is the plain text's length.
    AuthCode decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                unsigned long inputLength,
                                                std::unique_ptr<unsigned char[]>& output,
                                                unsigned long& outputLength,
                                                EVP_PKEY* key);
    AuthCode decryptEncryptedDataWithPrivateKey(const char* input,
                                                unsigned long inputLength,
                                                std::unique_ptr<unsigned char[]>& output,
                                                unsigned long& outputLength,
                                                EVP_PKEY* key);
    // The same with a private key read from a PEM file (`passphrase` may be null).
    AuthCode decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                unsigned long inputLength,
                                                std::unique_ptr<unsigned char[]>& output,
                                                unsigned long& outputLength,
                                                const char* privateKeyPath,
                                                const char* passphrase);
    // The same with a private key read from a PEM text of `pemLength` bytes.
    AuthCode decryptEncryptedDataWithPrivateKey(const unsigned char* input,
                                                unsigned long inputLength,
                                                std::unique_ptr<unsigned char[]>& output,
                                                unsigned long& outputLength,
                                                const char* privateKeyPem,
                                                unsigned long pemLength,
                                                const char* passphrase);

    // Reads the public key, then the private key (with `passphrase`, which may
    // be null), from PEM files. Each key is stored into its out-parameter as
    // soon as it is read, a failed read storing null; a key the out-parameter
    // held before is freed.
    AuthCode perpetualKeysMode(const char* privateKeyPath,
                               const char* publicKeyPath,
                               EVP_PKEY*& privateKey,
                               EVP_PKEY*& publicKey,
                               const char* passphrase);
    // Reads the public key, then the private key (with getPassphrase()), from
    // NUL-terminated PEM texts; out-parameters as for perpetualKeysMode.
    AuthCode ephemeralKeysMode(const char* privateKeyPem,
                               const char* publicKeyPem,
                               EVP_PKEY*& privateKey,
                               EVP_PKEY*& publicKey);

protected:
    std::string m_privateKeyPath;
    std::string m_publicKeyPath;
    EVP_PKEY* m_privateKey;
    EVP_PKEY* m_publicKey;
    // True when the keys come from files.
    bool m_perpetualKeys;
    // The client time stamp, UTC in whole seconds.
    boost::posix_time::ptime m_timestamp;
    std::unique_ptr<unsigned char[]> m_decryptedUserName;
    unsigned long m_decryptedUserNameLen;
    std::unique_ptr<unsigned char[]> m_encryptedUserName;
    unsigned long m_encryptedUserNameLen;
};

#endif // QUILLON_SECURITY_AUTHENTICATIONCONTEXT_H
