#ifndef QUILLON_SECURITY_CRYPTOGRAPHER_H
#define QUILLON_SECURITY_CRYPTOGRAPHER_H

#include "aescipher.h"
#include "cryptoconstants.h"
#include "cryptolengtherror.h"
#include "encodedpassword.h"
#include "hashing.h"
#include "opensslruntimeerror.h"
#include "randombytes.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <memory>
#include <string>

// Holds the session key (AES_EKEY_BLOCK_SIZE bytes, all zero until a log-on
// installs one) and fronts the hash helpers. One instance per process:
// ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance(); GUI thread only.
class Cryptographer
{
public:
    Cryptographer();
    virtual ~Cryptographer();

    Cryptographer(const Cryptographer&) = delete;
    Cryptographer& operator=(const Cryptographer&) = delete;

    // The key bytes, written in place by the log-on and read by every frame.
    char* getEkey();

    std::string hashUserName(const std::string& userName);
    std::string hashPassword(const std::string& password);
    std::string encodePassword(const std::string& hash);
    bool decodePassword(const std::string& hash, const std::string& encoded);
    std::string hashMessage(const std::string& message);

    bool isClear() const;
    void clear();

private:
    std::unique_ptr<char[]> m_ekey;
};

#endif // QUILLON_SECURITY_CRYPTOGRAPHER_H
