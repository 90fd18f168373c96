#ifndef QUILLON_SECURITY_AESCIPHER_H
#define QUILLON_SECURITY_AESCIPHER_H

// AES-128 with a 16-byte key. The lengths count the bytes to process (no
// terminator) and must fit an int; larger ones throw CryptoLengthError
// ("bad data size"). Library failures throw OpenSSLRuntimeError naming the call.

// AES-128-GCM without additional data. Only the first 12 bytes of the IV take
// part. Writes length bytes of ciphertext and the 16-byte tag; returns the
// ciphertext length.
int AesGcmEncrypt(const unsigned char* plaintext, unsigned char* ciphertext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, unsigned char* tag);
int AesGcmEncrypt(const char* plaintext, unsigned char* ciphertext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, unsigned char* tag);

// Returns the plaintext length, or -1 when the tag does not match the data (no
// exception: a frame that does not decrypt is an ordinary outcome).
int AesGcmDecrypt(const unsigned char* ciphertext, unsigned char* plaintext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, const unsigned char* tag);
int AesGcmDecrypt(const unsigned char* ciphertext, char* plaintext, unsigned long length,
                  const unsigned char* key, const unsigned char* iv, const unsigned char* tag);

// AES-128 in counter mode; the counter block starts as the 8 nonce bytes
// followed by 8 zero bytes. Encryption and decryption are the same operation.
void AesCtrEncrypt(const unsigned char* input, unsigned char* output, unsigned long length,
                   const unsigned char* key, const unsigned char* nonce);
void AesCtrEncrypt(const char* input, unsigned char* output, unsigned long length,
                   const unsigned char* key, const unsigned char* nonce);

// The calls above keep, per thread, the last key they were given (in the
// library's expanded form) to spare its schedule on the next frame. This drops
// the calling thread's copies; the next call starts afresh.
void AesForgetKeys();

#endif // QUILLON_SECURITY_AESCIPHER_H
