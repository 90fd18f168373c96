#ifndef QUILLON_SECURITY_AUTHCODE_H
#define QUILLON_SECURITY_AUTHCODE_H

// Result of every RSA and key-loading operation of the authentication
// contexts: 0 is success, any other value names the step that failed.
typedef int AuthCode;

constexpr AuthCode AUTH_CODE_SUCCESS = 0;
// The library context for the key cannot be created.
constexpr AuthCode AUTH_CODE_CONTEXT_NEW = 1;
// Decryption failed (asking for the output size or decrypting).
constexpr AuthCode AUTH_CODE_DECRYPT = 2;
// Decryption cannot be initialised.
constexpr AuthCode AUTH_CODE_DECRYPT_INIT = 3;
// Encryption failed (asking for the output size or encrypting).
constexpr AuthCode AUTH_CODE_ENCRYPT = 4;
// Encryption cannot be initialised.
constexpr AuthCode AUTH_CODE_ENCRYPT_INIT = 5;
// A key file cannot be opened for reading.
constexpr AuthCode AUTH_CODE_OPEN_KEY_FILE = 6;
// The private key cannot be read (from a file or from a text).
constexpr AuthCode AUTH_CODE_READ_PRIVATE_KEY = 7;
// The public key cannot be read from a file, or a given PEM text yields none.
constexpr AuthCode AUTH_CODE_READ_PUBLIC_KEY = 8;
// A memory buffer over a PEM text cannot be created.
constexpr AuthCode AUTH_CODE_NEW_MEMORY_BUFFER = 15;
// The built-in public key text yields no key.
constexpr AuthCode AUTH_CODE_READ_BUILT_IN_PUBLIC_KEY = 17;
// A log-on reply item whose announced cipher length differs from the bytes
// that came with it: decrypting it would read past (or short of) the cipher.
constexpr AuthCode AUTH_CODE_CIPHER_LENGTH = 18;
// A decrypted log-on reply item that must be a 32-bit decimal number is not.
constexpr AuthCode AUTH_CODE_BAD_NUMBER = 19;

#endif // QUILLON_SECURITY_AUTHCODE_H
