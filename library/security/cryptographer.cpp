/*
 * Owns a session key buffer and forwards each hash and encoding call to the free helpers in
 * hashing.h and encodedpassword.h. The trailing () in the constructor value-initialises the
 * buffer, so it starts all zero. clear() zeroes the buffer and then calls AesForgetKeys. The
 * destructor wipes it once more with OPENSSL_cleanse.
 */
#include "cryptographer.h"

#include "aescipher.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

Cryptographer::Cryptographer()
    : m_ekey(new char[AES_EKEY_BLOCK_SIZE]())
{
}

Cryptographer::~Cryptographer()
{
    // Leave no session key behind in freed memory.
    OPENSSL_cleanse(m_ekey.get(), AES_EKEY_BLOCK_SIZE);
}

char* Cryptographer::getEkey()
{
    return m_ekey.get();
}

std::string Cryptographer::hashUserName(const std::string& userName)
{
    return HashUserName(userName);
}

std::string Cryptographer::hashPassword(const std::string& password)
{
    return HashPassword(password);
}

std::string Cryptographer::encodePassword(const std::string& hash)
{
    return EncodePassword(hash);
}

bool Cryptographer::decodePassword(const std::string& hash, const std::string& encoded)
{
    return DecodePassword(hash, encoded);
}

std::string Cryptographer::hashMessage(const std::string& message)
{
    return HashMessage(message);
}

bool Cryptographer::isClear() const
{
    const char* key = m_ekey.get();
    // True only when every byte is zero, which is the state after construction or clear().
    return std::all_of(key, key + AES_EKEY_BLOCK_SIZE, [](char byte) { return '\0' == byte; });
}

void Cryptographer::clear()
{
    std::memset(m_ekey.get(), 0, AES_EKEY_BLOCK_SIZE);
    // The frame cipher's copy of the session key goes with it.
    AesForgetKeys();
}
