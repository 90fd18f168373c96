#ifndef QUILLON_SECURITY_AUTHENTICATIONKEYS_H
#define QUILLON_SECURITY_AUTHENTICATIONKEYS_H

// The key material the client uses when no key files are configured: the
// server's RSA public key and the client's RSA private key, as PEM texts. The
// server must hold the matching halves (its private key and this client's
// public key).

// The server's public key: RSA 2048, SubjectPublicKeyInfo PEM.
extern const char* const publicKey;

// The client's private key: RSA 2048, PKCS#1 PEM without encryption.
extern const char* const privateKey;

#endif // QUILLON_SECURITY_AUTHENTICATIONKEYS_H
