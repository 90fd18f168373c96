/*
 * Checks that logon::MakeRequest fills the payload with an AuthenticateUserRequest whose encrypted
 * name, password and time stamp, decrypted with the server's private key from KeyPath, equal the
 * Cryptographer's hashes of the typed credentials and the fixed clock's time. KeySource sets or
 * unsets the two key-file variables for the span of a test and restores them after, so each test
 * chooses where the context finds its keys. A last test points the server key at a missing file
 * and expects false and an empty payload.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "authenticateuserrequest3.pb.h"
#include "clientauthenticationcontext.h"
#include "cryptographer.h"
#include "logonreplybuilder.h"
#include "logonsession.h"
#include "outcomeprinters.h"
#include "scopedclock.h"

using logon_test::DecryptWithPrivateKeyFile;
using logon_test::KeyPath;

namespace {

// Sets or unsets one key-source variable of the log-on context while it lives.
class KeySource
{
public:
    // The earlier value is saved before it is overwritten, so the destructor can put it back; a
    // null value unsets the variable instead.
    KeySource(const char* name, const char* value) : m_name(name)
    {
        const char* outer = std::getenv(name);
        m_hadOuter = outer != nullptr;
        if (m_hadOuter)
            m_outer = outer;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restores the saved value, or the variable's absence, so one test's key settings do not reach
    // the next.
    ~KeySource()
    {
        if (m_hadOuter)
            ::setenv(m_name, m_outer.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Copying is deleted because two destructors would each restore the same variable.
    KeySource(const KeySource&) = delete;
    KeySource& operator=(const KeySource&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals passed
    // here do.
    const char* m_name;
    bool m_hadOuter = false;
    std::string m_outer;
};

// name only labels the case in failure messages; the two strings go to MakeRequest.
struct Credentials
{
    const char* name;
    std::string userName;
    std::string userPassword;
};

// The request carries what the server needs to let the user in: the hashes of
// exactly the name and password typed, and the time of this log-on, each
// readable with the server's private key.
TEST(LogOnRequest, CarriesTheHashesOfNameAndPasswordAndTheTime)
{
    // Both variables unset, so the request is made with the context's default keys, and KeyPath's
    // server private key must still read it.
    const KeySource clientKey("QUILLON_CLIENT_PRIVATE_KEY_FILE", nullptr);
    const KeySource serverKey("QUILLON_SERVER_PUBLIC_KEY_FILE", nullptr);
    // A fixed clock makes the stamp exactly comparable; the expected text drops the half second
    // and puts T between date and time.
    const testing_support::ScopedClock clock("2025-07-08 09:10:11.500000");
    const std::string serverPrivate = KeyPath("server_private.pem");
    // The spaces case requires the hash of the name and password as typed, without trimming.
    const Credentials cases[] = {
        {"plain", "alice", "correct horse"},
        {"non-ASCII name and password", "J\xc3\xbcrgen \xc3\x85str\xc3\xb6m", "p\xc3\xa4ss\xe2\x82\xac"},
        {"empty password", "bob", ""},
        {"spaces kept", " carol ", " pw "},
    };
    for (const Credentials& c : cases) {
        Cryptographer cryptographer;
        ClientAuthenticationContext context;
        // Starting non-empty shows that MakeRequest replaces the string's content rather than
        // adding to it.
        std::string payload = "left over";
        ASSERT_TRUE(logon::MakeRequest(cryptographer, context, c.userName, c.userPassword, payload)) << c.name;
        kvis::data::AuthenticateUserRequest request;
        ASSERT_TRUE(request.ParseFromString(payload)) << c.name;
        EXPECT_EQ(DecryptWithPrivateKeyFile(request.encrypted_user_name(), serverPrivate),
                  cryptographer.hashUserName(c.userName))
            << c.name;
        EXPECT_EQ(DecryptWithPrivateKeyFile(request.encrypted_user_password(), serverPrivate),
                  cryptographer.hashPassword(c.userPassword))
            << c.name;
        EXPECT_EQ(DecryptWithPrivateKeyFile(request.encrypted_client_time_stamp(), serverPrivate),
                  "2025-07-08T09:10:11")
            << c.name;
        // The length field must equal the byte count of the encrypted name.
        EXPECT_EQ(request.encrypted_user_name_len(), static_cast<int>(request.encrypted_user_name().size()))
            << c.name;
    }
}

TEST(LogOnRequest, DifferentPasswordsGiveDifferentRequests)
{
    const KeySource clientKey("QUILLON_CLIENT_PRIVATE_KEY_FILE", nullptr);
    const KeySource serverKey("QUILLON_SERVER_PUBLIC_KEY_FILE", nullptr);
    const std::string serverPrivate = KeyPath("server_private.pem");
    Cryptographer cryptographer;
    ClientAuthenticationContext context;
    std::string first;
    std::string second;
    // One context serves both calls.
    ASSERT_TRUE(logon::MakeRequest(cryptographer, context, "alice", "one", first));
    ASSERT_TRUE(logon::MakeRequest(cryptographer, context, "alice", "two", second));
    kvis::data::AuthenticateUserRequest a;
    kvis::data::AuthenticateUserRequest b;
    ASSERT_TRUE(a.ParseFromString(first));
    ASSERT_TRUE(b.ParseFromString(second));
    // The context keeps no hash of an earlier log-on.
    EXPECT_EQ(DecryptWithPrivateKeyFile(b.encrypted_user_password(), serverPrivate), cryptographer.hashPassword("two"));
    EXPECT_NE(DecryptWithPrivateKeyFile(a.encrypted_user_password(), serverPrivate),
              DecryptWithPrivateKeyFile(b.encrypted_user_password(), serverPrivate));
}

// Without the server's public key nothing can be encrypted: no request goes
// out, and nothing of one is left in the payload.
TEST(LogOnRequest, NoRequestWithoutTheServerKey)
{
    const std::string clientPrivate = KeyPath("client_private.pem");
    // The client key is a real file, so the failure can come only from the server key path that
    // does not exist.
    const KeySource clientKey("QUILLON_CLIENT_PRIVATE_KEY_FILE", clientPrivate.c_str());
    const KeySource serverKey("QUILLON_SERVER_PUBLIC_KEY_FILE", "/nonexistent/server_public.pem");
    Cryptographer cryptographer;
    ClientAuthenticationContext context;
    std::string payload = "left over";
    EXPECT_FALSE(logon::MakeRequest(cryptographer, context, "alice", "secret", payload));
    // On failure the payload is cleared, not left holding its old text.
    EXPECT_TRUE(payload.empty());
}

} // namespace
