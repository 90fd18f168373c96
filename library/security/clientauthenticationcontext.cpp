/*
 * Runs the client's half of the log-on. The constructor picks a key source from the environment
 * and loads both keys. encryptRequest stamps the time and encrypts the user-name hash, the
 * password hash and the time stamp with the server's public key. decryptReply decrypts the
 * server's items, then the user record, with the client's private key. Plain and cipher texts sit
 * in owned byte buffers with their lengths, and each buffer is emptied before it is reused. The
 * user record is filled through the USER_ITEMS table, and every step returns an AuthCode, stopping
 * at the first failure.
 */
#include "clientauthenticationcontext.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "authenticationcheck.h"
#include "authenticationkeys.h"
#include "clock.h"
#include "decimaltext.h"
#include "user3.pb.h"

namespace {

using kvis::data::AuthenticateUserReply;
using kvis::data::User;

// Where one decrypted item of the log-on reply goes in the user's record.
// Exactly one of the two setters is given: text items are stored as they
// are, number items are read as 32-bit decimals first.
struct UserItem
{
    // Member-function pointer to the reply getter that returns this item's cipher bytes.
    const std::string& (AuthenticateUserReply::*cipher)() const;
    // Pointer to the getter for the length the peer announced; decryptItem checks it against the
    // cipher's real size.
    std::int32_t (AuthenticateUserReply::*cipherLength)() const;
    void (*setText)(User&, const std::string&);
    void (*setNumber)(User&, int);
};

// Expands to the two getter pointers of one reply field, e.g. QUILLON_REPLY_ITEM(active) gives
// &AuthenticateUserReply::encrypted_active, &AuthenticateUserReply::encrypted_active_len.
#define QUILLON_REPLY_ITEM(field) \
    &AuthenticateUserReply::encrypted_##field, &AuthenticateUserReply::encrypted_##field##_len

// In the order in which the reply's fields follow each other.
const UserItem USER_ITEMS[] = {
    {QUILLON_REPLY_ITEM(user_id), nullptr, [](User& u, int v) { u.set_user_id(v); }},
    {QUILLON_REPLY_ITEM(user_group_id), nullptr, [](User& u, int v) { u.set_user_group_id(v); }},
    {QUILLON_REPLY_ITEM(user_name), [](User& u, const std::string& t) { u.set_user_name(t); }, nullptr},
    {QUILLON_REPLY_ITEM(user_last_name), [](User& u, const std::string& t) { u.set_user_last_name(t); }, nullptr},
    {QUILLON_REPLY_ITEM(user_first_name), [](User& u, const std::string& t) { u.set_user_first_name(t); }, nullptr},
    {QUILLON_REPLY_ITEM(user_middle_name), [](User& u, const std::string& t) { u.set_user_middle_name(t); }, nullptr},
    {QUILLON_REPLY_ITEM(user_description), [](User& u, const std::string& t) { u.set_user_description(t); }, nullptr},
    {QUILLON_REPLY_ITEM(user_properties), nullptr, [](User& u, int v) { u.set_user_properties(v); }},
    {QUILLON_REPLY_ITEM(user_creation_date), [](User& u, const std::string& t) { u.set_user_creation_date(t); }, nullptr},
    {QUILLON_REPLY_ITEM(active), nullptr,
     [](User& u, int v) { u.mutable_user_security_descriptor()->set_active(v); }},
    {QUILLON_REPLY_ITEM(active_region),
     [](User& u, const std::string& t) { u.mutable_user_security_descriptor()->set_active_region(t); }, nullptr},
    {QUILLON_REPLY_ITEM(active_from),
     [](User& u, const std::string& t) { u.mutable_user_security_descriptor()->set_active_from(t); }, nullptr},
    {QUILLON_REPLY_ITEM(active_to),
     [](User& u, const std::string& t) { u.mutable_user_security_descriptor()->set_active_to(t); }, nullptr},
    {QUILLON_REPLY_ITEM(audits), nullptr,
     [](User& u, int v) { u.mutable_user_security_descriptor()->set_audits(v); }},
    {QUILLON_REPLY_ITEM(password),
     [](User& u, const std::string& t) { u.mutable_user_security_descriptor()->set_password(t); }, nullptr},
    {QUILLON_REPLY_ITEM(permissions), nullptr,
     [](User& u, int v) { u.mutable_user_security_descriptor()->set_permissions(v); }},
    {QUILLON_REPLY_ITEM(session_duration), nullptr,
     [](User& u, int v) { u.mutable_user_security_descriptor()->set_session_duration(v); }},
    {QUILLON_REPLY_ITEM(expiration_date),
     [](User& u, const std::string& t) { u.mutable_user_security_descriptor()->set_expiration_date(t); }, nullptr},
    {QUILLON_REPLY_ITEM(expiration_action), nullptr,
     [](User& u, int v) { u.mutable_user_security_descriptor()->set_expiration_action(v); }},
    {QUILLON_REPLY_ITEM(user_security_descriptor_password_length), nullptr,
     [](User& u, int v) { u.set_user_security_descriptor_password_length(v); }},
    {QUILLON_REPLY_ITEM(user_folder_id), nullptr, [](User& u, int v) { u.set_user_folder_id(v); }},
    {QUILLON_REPLY_ITEM(user_message_folder_id), nullptr, [](User& u, int v) { u.set_user_message_folder_id(v); }},
};

#undef QUILLON_REPLY_ITEM

// The table holds 22 entries: the user name plus one entry for each of the 21 buffers in
// m_decryptedUserItems.
constexpr std::size_t USER_ITEMS_SIZE = sizeof(USER_ITEMS) / sizeof(USER_ITEMS[0]);
// Adding a table entry without raising USER_ITEM_COUNT fails to compile, so the buffer index in
// decryptUser can never run past the array.
static_assert(USER_ITEMS_SIZE == ClientAuthenticationContext::USER_ITEM_COUNT + 1,
              "one buffer per user item besides the user name");

// Matches on the getter pointer; exactly one table entry uses encrypted_user_name.
bool IsUserNameItem(const UserItem& item)
{
    return item.cipher == &AuthenticateUserReply::encrypted_user_name;
}

// Copies exactly `length` bytes, so NUL bytes inside the plain or cipher text are kept.
std::string BytesToString(const std::unique_ptr<unsigned char[]>& bytes, unsigned long length)
{
    return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

// Frees the buffer and zeroes its length together, so a getter that checks both sees an empty
// item.
void Release(std::unique_ptr<unsigned char[]>& bytes, unsigned long& length)
{
    bytes.reset();
    length = 0;
}

// Null when the variable is unset; callers turn null into "" or pass it on as "no passphrase".
const char* EnvironmentValue(const char* name)
{
    return std::getenv(name);
}

} // namespace

ClientAuthenticationContext::ClientAuthenticationContext()
    : m_encryptedUserPasswordLen(0)
    , m_encryptedClientTimestampLen(0)
    , m_decryptedServerTimestampLen(0)
    , m_decryptedServerEncryptionKeyLen(0)
    , m_decryptedServerSessionIdLen(0)
    , m_decryptedUserItemLens{}
{
    // A non-empty QUILLON_CLIENT_PRIVATE_KEY_FILE alone selects file keys; otherwise the built-in
    // PEM texts are used.
    const char* privateKeyPath = EnvironmentValue("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    const char* publicKeyPath = EnvironmentValue("QUILLON_SERVER_PUBLIC_KEY_FILE");
    m_privateKeyPath = privateKeyPath ? privateKeyPath : "";
    m_publicKeyPath = publicKeyPath ? publicKeyPath : "";
    m_perpetualKeys = !m_privateKeyPath.empty();

    const AuthCode authCode = m_perpetualKeys ? perpetualKeysMode() : ephemeralKeysMode();
    // Half a key pair is no pair: without both keys every later encryption
    // and decryption fails with its own code, so no log-on request is ever
    // sent whose reply could not be read.
    if (!QUILLON_AUTH_CHECK(AUTH_CODE_SUCCESS == authCode)) {
        // The base loaders may have stored one key before the other failed, so both are dropped
        // here.
        EVP_PKEY_free(m_privateKey);
        m_privateKey = nullptr;
        EVP_PKEY_free(m_publicKey);
        m_publicKey = nullptr;
    }
}

ClientAuthenticationContext::~ClientAuthenticationContext() = default;

std::string ClientAuthenticationContext::getPassphrase() const
{
    // Built at run time so that the text does not sit in the binary as is.
    std::ostringstream stream;
    // With 32 significant digits, the text depends on the literal's exact double value; changing
    // the precision or the literal changes the passphrase.
    stream.precision(32);
    stream << 0.91596559417721901505460351493238411077414937428167;
    return stream.str();
}

void ClientAuthenticationContext::setUserNameHash(const std::string& userNameHash)
{
    // Only the bytes before the first NUL are later encrypted, since encryptUserName passes
    // c_str().
    QUILLON_AUTH_CHECK(!userNameHash.empty());
    m_userNameHash = userNameHash;
}

void ClientAuthenticationContext::setUserPasswordHash(const std::string& userPasswordHash)
{
    // Like the user name, this is encrypted up to its first NUL.
    QUILLON_AUTH_CHECK(!userPasswordHash.empty());
    m_userPasswordHash = userPasswordHash;
}

AuthCode ClientAuthenticationContext::encryptRequest(kvis::data::AuthenticateUserRequest& request)
{
    // Each log-on carries the time it was made, not the time the process first
    // logged on.
    const boost::posix_time::ptime now = utils::Clock::UniversalTime();
    // Dropping the fraction keeps the ISO text at whole seconds, e.g. 12:00:00.75 becomes
    // 12:00:00. This must happen before encryptTimestamp, which reads m_timestamp.
    m_timestamp = boost::posix_time::ptime(now.date(),
                                           boost::posix_time::seconds(now.time_of_day().total_seconds()));

    AuthCode authCode = encryptUserName();
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }
    authCode = encryptUserPassword();
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }
    authCode = encryptTimestamp();
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }

    // The request is written only after all three encryptions succeed, so a failure leaves it
    // untouched. The lengths are narrowed to the 32-bit protobuf fields.
    request.set_encrypted_user_name(BytesToString(m_encryptedUserName, m_encryptedUserNameLen));
    request.set_encrypted_user_name_len(static_cast<std::int32_t>(m_encryptedUserNameLen));
    request.set_encrypted_user_password(BytesToString(m_encryptedUserPassword, m_encryptedUserPasswordLen));
    request.set_encrypted_user_password_len(static_cast<std::int32_t>(m_encryptedUserPasswordLen));
    request.set_encrypted_client_time_stamp(BytesToString(m_encryptedClientTimestamp, m_encryptedClientTimestampLen));
    request.set_encrypted_client_time_stamp_len(static_cast<std::int32_t>(m_encryptedClientTimestampLen));
    return AUTH_CODE_SUCCESS;
}

AuthCode ClientAuthenticationContext::decryptReply(const kvis::data::AuthenticateUserReply& reply,
                                                   kvis::data::User& user)
{
    // On an early return, the server items decrypted so far stay in their buffers while `user` is
    // untouched.
    AuthCode authCode = decryptServerTimestamp(reply);
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }
    authCode = decryptServerEncryptionKey(reply);
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }
    authCode = decryptServerSessionId(reply);
    if (AUTH_CODE_SUCCESS != authCode) {
        return authCode;
    }
    return decryptUser(reply, user);
}

AuthCode ClientAuthenticationContext::decryptUser(const kvis::data::AuthenticateUserReply& reply,
                                                  kvis::data::User& user)
{
    // Emptying every buffer first keeps items from an earlier reply from lingering next to this
    // reply's.
    Release(m_decryptedUserName, m_decryptedUserNameLen);
    for (std::size_t i = 0; i < USER_ITEM_COUNT; ++i) {
        Release(m_decryptedUserItems[i], m_decryptedUserItemLens[i]);
    }

    // The record is built aside and handed over only when every item decrypted
    // and read, so a bad reply never leaves a half-filled user behind.
    User decrypted;
    // Counts only the non-name items. In table order, user_id goes to buffer 0, user_group_id to
    // buffer 1, user_name to the base buffer and user_last_name to buffer 2.
    std::size_t buffer = 0;
    for (const UserItem& item : USER_ITEMS) {
        const bool userName = IsUserNameItem(item);
        std::unique_ptr<unsigned char[]>& output = userName ? m_decryptedUserName : m_decryptedUserItems[buffer];
        unsigned long& outputLength = userName ? m_decryptedUserNameLen : m_decryptedUserItemLens[buffer];
        if (!userName) {
            ++buffer;
        }
        const AuthCode authCode = decryptItem((reply.*item.cipher)(), (reply.*item.cipherLength)(),
                                              output, outputLength);
        if (AUTH_CODE_SUCCESS != authCode) {
            return authCode;
        }
        const std::string text = BytesToString(output, outputLength);
        if (item.setText) {
            item.setText(decrypted, text);
        } else {
            int value = 0;
            // A number item that does not read as a 32-bit decimal fails the whole record with
            // AUTH_CODE_BAD_NUMBER.
            if (!security::ParseInt32(text, value)) {
                return AUTH_CODE_BAD_NUMBER;
            }
            item.setNumber(decrypted, value);
        }
    }
    // Reached only after all 22 items succeed.
    user.MergeFrom(decrypted);
    return AUTH_CODE_SUCCESS;
}

std::string ClientAuthenticationContext::getDecryptedServerTimestamp() const
{
    // Holds "" before any reply and after a failed decryption of this item, because decryptItem
    // releases the buffer first.
    if (!QUILLON_AUTH_CHECK(m_decryptedServerTimestampLen && m_decryptedServerTimestamp)) {
        return std::string();
    }
    return BytesToString(m_decryptedServerTimestamp, m_decryptedServerTimestampLen);
}

std::string ClientAuthenticationContext::getDecryptedServerEncryptionKey() const
{
    if (!QUILLON_AUTH_CHECK(m_decryptedServerEncryptionKeyLen && m_decryptedServerEncryptionKey)) {
        return std::string();
    }
    return BytesToString(m_decryptedServerEncryptionKey, m_decryptedServerEncryptionKeyLen);
}

std::string ClientAuthenticationContext::getDecryptedServerSessionId() const
{
    if (!QUILLON_AUTH_CHECK(m_decryptedServerSessionIdLen && m_decryptedServerSessionId)) {
        return std::string();
    }
    return BytesToString(m_decryptedServerSessionId, m_decryptedServerSessionIdLen);
}

AuthCode ClientAuthenticationContext::encryptUserName()
{
    Release(m_encryptedUserName, m_encryptedUserNameLen);
    // The previous cipher is released first, so a new request never carries an old cipher.
    return encryptDataWithPublicKey(m_userNameHash.c_str(), m_encryptedUserName, m_encryptedUserNameLen,
                                    m_publicKey);
}

AuthCode ClientAuthenticationContext::encryptUserPassword()
{
    Release(m_encryptedUserPassword, m_encryptedUserPasswordLen);
    return encryptDataWithPublicKey(m_userPasswordHash.c_str(), m_encryptedUserPassword,
                                    m_encryptedUserPasswordLen, m_publicKey);
}

AuthCode ClientAuthenticationContext::encryptTimestamp()
{
    Release(m_encryptedClientTimestamp, m_encryptedClientTimestampLen);
    // Is "" when no time stamp was set; encryptRequest always sets one before calling this.
    const std::string timestamp = getClientTimestamp();
    return encryptDataWithPublicKey(timestamp.c_str(), m_encryptedClientTimestamp, m_encryptedClientTimestampLen,
                                    m_publicKey);
}

AuthCode ClientAuthenticationContext::decryptServerTimestamp(const kvis::data::AuthenticateUserReply& reply)
{
    // The server items are stored only in this object, and the getters read them back as text.
    return decryptItem(reply.encrypted_server_time_stamp(), reply.encrypted_server_time_stamp_len(),
                       m_decryptedServerTimestamp, m_decryptedServerTimestampLen);
}

AuthCode ClientAuthenticationContext::decryptServerEncryptionKey(const kvis::data::AuthenticateUserReply& reply)
{
    return decryptItem(reply.encrypted_encryption_key(), reply.encrypted_encryption_key_len(),
                       m_decryptedServerEncryptionKey, m_decryptedServerEncryptionKeyLen);
}

AuthCode ClientAuthenticationContext::decryptServerSessionId(const kvis::data::AuthenticateUserReply& reply)
{
    return decryptItem(reply.encrypted_session_id(), reply.encrypted_session_id_len(),
                       m_decryptedServerSessionId, m_decryptedServerSessionIdLen);
}

AuthCode ClientAuthenticationContext::perpetualKeysMode()
{
    // The passphrase comes from QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE and may be null; the base
    // loader accepts null.
    return perpetualKeysMode(m_privateKeyPath.c_str(), m_publicKeyPath.c_str(), m_privateKey, m_publicKey,
                             EnvironmentValue("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE"));
}

AuthCode ClientAuthenticationContext::ephemeralKeysMode()
{
    // Uses the global PEM texts from authenticationkeys.h; the base decrypts the private key with
    // getPassphrase().
    return ephemeralKeysMode(::privateKey, ::publicKey, m_privateKey, m_publicKey);
}

std::string ClientAuthenticationContext::getClientTimestamp() const
{
    // A default-constructed ptime is not_a_date_time, so this returns "" until encryptRequest has
    // stamped a time.
    if (!QUILLON_AUTH_CHECK(boost::posix_time::not_a_date_time != m_timestamp)) {
        return std::string();
    }
    return boost::posix_time::to_iso_extended_string(m_timestamp);
}

AuthCode ClientAuthenticationContext::decryptItem(const std::string& cipher,
                                                  long long cipherLength,
                                                  std::unique_ptr<unsigned char[]>& output,
                                                  unsigned long& outputLength)
{
    // Released before the length check, so a rejected item leaves an empty buffer rather than
    // stale plain text.
    Release(output, outputLength);
    // The announced length comes from the peer: never let it steer how many
    // bytes are read.
    if (cipherLength < 0 || static_cast<unsigned long long>(cipherLength) != cipher.size()) {
        return AUTH_CODE_CIPHER_LENGTH;
    }
    return decryptEncryptedDataWithPrivateKey(cipher.data(), static_cast<unsigned long>(cipher.size()), output,
                                              outputLength, m_privateKey);
}
