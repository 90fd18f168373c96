/*
 * Builds the logon request and installs the session from the server's reply. MakeRequest stores
 * the user name and password hashes on the given context and serialises the request it encrypts.
 * InstallSession parses the reply and decrypts it through the singleton authentication context. On
 * success it copies the session key, session id, creation date and user into the other singletons.
 */
#include "logonsession.h"

#include <array>
#include <cstring>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "authenticationcheck.h"
#include "clientauthenticationcontext.h"
#include "cryptoconstants.h"
#include "cryptographer.h"
#include "decimaltext.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "user3.pb.h"

namespace logon {

namespace {

// The session key text: two characters the client skips, then 32 hex digits.
constexpr std::size_t hexKeyLen = 34;
// Byte i of the key comes from characters 2 + 2i and 3 + 2i, so byte 0 uses characters 2 and 3.
constexpr std::size_t hexKeyOffset = 2;

using SessionKey = std::array<unsigned char, AES_EKEY_BLOCK_SIZE>;

// Accepts both letter cases and returns -1 for a non-hex character; for example 'f' gives 15 and
// 'g' gives -1.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool DecodeSessionKey(const std::string& hexKey, SessionKey& key)
{
    if (!QUILLON_AUTH_CHECK(hexKeyLen == hexKey.size())) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(hexKey[hexKeyOffset + 2 * i]);
        const int low = HexDigit(hexKey[hexKeyOffset + 2 * i + 1]);
        if (high < 0 || low < 0) {
            QUILLON_AUTH_CHECK(high >= 0 && low >= 0);
            return false;
        }
        // The high digit goes into the upper four bits: 'A' then 'f' gives 10 << 4 | 15 = 175.
        key[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

} // namespace

bool MakeRequest(Cryptographer& cryptographer, ClientAuthenticationContext& context,
                 const std::string& userName, const std::string& userPassword, std::string& payload)
{
    // Cleared up front, so every false return leaves an empty payload rather than a previous one.
    payload.clear();
    context.setUserNameHash(cryptographer.hashUserName(userName));
    context.setUserPasswordHash(cryptographer.hashPassword(userPassword));
    kvis::data::AuthenticateUserRequest request;
    if (context.encryptRequest(request) != AUTH_CODE_SUCCESS)
        return false;
    if (!request.SerializeToString(&payload)) {
        payload.clear();
        return false;
    }
    return true;
}

Outcome InstallSession(const std::string& payload)
{
    kvis::data::AuthenticateUserReply reply;
    // A reply the server marks as failed at any step counts as a plain failed logon, not a
    // refusal.
    if (!reply.ParseFromString(payload) || !reply.user_name_found() || !reply.user_password_decoded()
        || !reply.user_session_inserted()) {
        return Outcome::NotLoggedOn;
    }

    ClientAuthenticationContext* context = ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance();
    kvis::data::User user;
    const AuthCode authCode = context->decryptReply(reply, user);
    if (!QUILLON_AUTH_CHECK(AUTH_CODE_SUCCESS == authCode)) {
        return Outcome::Refused;
    }

    // Every check runs before the first singleton is written, so a Refused outcome leaves the key,
    // the session and the user unchanged.
    SessionKey key{};
    if (!DecodeSessionKey(context->getDecryptedServerEncryptionKey(), key)) {
        return Outcome::Refused;
    }
    int sessionId = 0;
    if (!QUILLON_AUTH_CHECK(security::ParseInt32(context->getDecryptedServerSessionId(), sessionId))) {
        return Outcome::Refused;
    }
    const std::string sessionCreationDate = context->getDecryptedServerTimestamp();

    std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), key.size());
    MessageDispatcher::setSessionCreationDate(sessionCreationDate);
    MessageDispatcher::setSessionId(sessionId);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    return Outcome::Installed;
}

} // namespace logon
