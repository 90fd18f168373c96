#ifndef QUILLON_SECURITY_CLIENTAUTHENTICATIONCONTEXT_H
#define QUILLON_SECURITY_CLIENTAUTHENTICATIONCONTEXT_H

#include <array>
#include <memory>
#include <string>

#include "authenticationcontext.h"

namespace kvis {
namespace data {
class AuthenticateUserReply;
class AuthenticateUserRequest;
class User;
} // namespace data
} // namespace kvis

// The client's side of the log-on key exchange. It loads its keys once (from
// the files named by QUILLON_CLIENT_PRIVATE_KEY_FILE and
// QUILLON_SERVER_PUBLIC_KEY_FILE, or else the built-in texts), encrypts the
// user-name hash, the password hash and the client time stamp into the log-on
// request, and decrypts the server's items and the user's record from the
// reply. One per process:
// ACE_Singleton<ClientAuthenticationContext, ACE_Null_Mutex>::instance().
class ClientAuthenticationContext : public AuthenticationContext
{
public:
    // The number of user-record items a log-on reply carries besides the
    // user name, which lives in the base's buffer.
    static constexpr std::size_t USER_ITEM_COUNT = 21;

    ClientAuthenticationContext();
    ~ClientAuthenticationContext() override;

    std::string getPassphrase() const override;

    void setUserNameHash(const std::string& userNameHash);
    void setUserPasswordHash(const std::string& userPasswordHash);

    // Stamps the current time as the client time stamp, encrypts the two
    // hashes and the time stamp with the server's public key and fills the
    // request's six fields. Stops at the first failure and returns its code.
    AuthCode encryptRequest(kvis::data::AuthenticateUserRequest& request);

    // Decrypts the server's time stamp, session key and session id, then the
    // user's record. Every item's announced length must equal its bytes and
    // every number must be a 32-bit decimal; on any failure `user` is left
    // untouched. Stops at the first failure and returns its code.
    AuthCode decryptReply(const kvis::data::AuthenticateUserReply& reply, kvis::data::User& user);
    // The user-record part of decryptReply.
    AuthCode decryptUser(const kvis::data::AuthenticateUserReply& reply, kvis::data::User& user);

    // The items of the last decrypted reply; "" when nothing was decrypted.
    std::string getDecryptedServerTimestamp() const;
    std::string getDecryptedServerEncryptionKey() const;
    std::string getDecryptedServerSessionId() const;

    AuthCode encryptUserName();
    AuthCode encryptUserPassword();
    AuthCode encryptTimestamp();

    AuthCode decryptServerTimestamp(const kvis::data::AuthenticateUserReply& reply);
    AuthCode decryptServerEncryptionKey(const kvis::data::AuthenticateUserReply& reply);
    AuthCode decryptServerSessionId(const kvis::data::AuthenticateUserReply& reply);

    using AuthenticationContext::ephemeralKeysMode;
    using AuthenticationContext::perpetualKeysMode;
    // The base's key loading with this context's key sources.
    AuthCode perpetualKeysMode();
    AuthCode ephemeralKeysMode();

    // The client time stamp as ISO extended text, e.g. "2001-01-01T12:00:00".
    std::string getClientTimestamp() const;

private:
    AuthCode decryptItem(const std::string& cipher,
                         long long cipherLength,
                         std::unique_ptr<unsigned char[]>& output,
                         unsigned long& outputLength);

    std::string m_userNameHash;
    std::string m_userPasswordHash;
    std::unique_ptr<unsigned char[]> m_encryptedUserPassword;
    unsigned long m_encryptedUserPasswordLen;
    std::unique_ptr<unsigned char[]> m_encryptedClientTimestamp;
    unsigned long m_encryptedClientTimestampLen;
    std::unique_ptr<unsigned char[]> m_decryptedServerTimestamp;
    unsigned long m_decryptedServerTimestampLen;
    std::unique_ptr<unsigned char[]> m_decryptedServerEncryptionKey;
    unsigned long m_decryptedServerEncryptionKeyLen;
    std::unique_ptr<unsigned char[]> m_decryptedServerSessionId;
    unsigned long m_decryptedServerSessionIdLen;
    std::array<std::unique_ptr<unsigned char[]>, USER_ITEM_COUNT> m_decryptedUserItems;
    std::array<unsigned long, USER_ITEM_COUNT> m_decryptedUserItemLens;
};

#endif // QUILLON_SECURITY_CLIENTAUTHENTICATIONCONTEXT_H
