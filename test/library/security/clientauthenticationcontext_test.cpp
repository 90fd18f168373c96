#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authenticateuserrequest3.pb.h"
#include "clientauthenticationcontext.h"
#include "logonreplybuilder.h"
#include "scopedclock.h"
#include "user3.pb.h"

using logon_test::DecryptWithPrivateKeyFile;
using logon_test::KeyPath;
using logon_test::LogonReplyBuilder;

namespace {

const char* const PRIVATE_KEY_FILE = "QUILLON_CLIENT_PRIVATE_KEY_FILE";
const char* const PUBLIC_KEY_FILE = "QUILLON_SERVER_PUBLIC_KEY_FILE";
const char* const PASSPHRASE = "QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE";

// Sets (or unsets, for nullopt) one environment variable for the lifetime of
// the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value)
        : m_name(name)
    {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment()
    {
        if (m_previous) {
            ::setenv(m_name, m_previous->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// The key sources of one context: the three environment variables.
struct KeySources
{
    std::optional<std::string> privateKeyFile;
    std::optional<std::string> publicKeyFile;
    std::optional<std::string> passphrase;
};

struct ScopedKeySources
{
    explicit ScopedKeySources(const KeySources& sources)
        : privateKeyFile(PRIVATE_KEY_FILE, sources.privateKeyFile)
        , publicKeyFile(PUBLIC_KEY_FILE, sources.publicKeyFile)
        , passphrase(PASSPHRASE, sources.passphrase)
    {
    }
    ScopedEnvironment privateKeyFile;
    ScopedEnvironment publicKeyFile;
    ScopedEnvironment passphrase;
};

const std::string NAME_HASH(64, 'N');
const std::string PASSWORD_HASH(64, 'P');

kvis::data::User ExpectedUser()
{
    kvis::data::User user;
    user.set_user_id(12);
    user.set_user_group_id(3);
    user.set_user_name(std::string(64, 'A'));
    user.set_user_last_name("Doe");
    user.set_user_first_name("Jane");
    user.set_user_middle_name("");
    user.set_user_description("tester");
    user.set_user_properties(5);
    user.set_user_creation_date("2020-01-02 03:04:05");
    kvis::data::SecurityDescriptor* descriptor = user.mutable_user_security_descriptor();
    descriptor->set_active(8191);
    descriptor->set_active_region("Europe/Paris");
    descriptor->set_active_from("08:00:00");
    descriptor->set_active_to("18:00:00");
    descriptor->set_audits(1023);
    descriptor->set_password(std::string(32, 'B') + std::string(32, 'C'));
    descriptor->set_permissions(-1);
    descriptor->set_session_duration(3600);
    descriptor->set_expiration_date("9999-12-31 00:00:00");
    descriptor->set_expiration_action(1);
    user.set_user_security_descriptor_password_length(64);
    user.set_user_folder_id(100);
    user.set_user_message_folder_id(200);
    return user;
}

// A context on the built-in keys, whatever the environment of the test run.
class ClientAuthenticationBuiltInKeysTest : public ::testing::Test
{
protected:
    ClientAuthenticationBuiltInKeysTest()
        : m_sources(KeySources{})
    {
    }
    ScopedKeySources m_sources;
    ClientAuthenticationContext m_context;
};

} // namespace

TEST(ClientAuthenticationContextTest, KeySourcesFollowTheEnvironment)
{
    struct Case
    {
        const char* name;
        KeySources sources;
        // Which private key reads the request, and which public key the
        // reply is made for; empty when no request can be made.
        std::string requestReader;
        std::string replyKey;
    };
    const std::string serverPrivate = KeyPath("server_private.pem");
    const std::string clientPrivate = KeyPath("client_private.pem");
    const Case cases[] = {
        {"nothing set: built-in keys", {}, serverPrivate, KeyPath("client_public.pem")},
        {"empty private key file: built-in keys", {std::string(), KeyPath("client_public.pem"), std::nullopt},
         serverPrivate, KeyPath("client_public.pem")},
        // The pairs swapped on purpose, so that only the files can explain success.
        {"both files", {serverPrivate, KeyPath("client_public.pem"), std::nullopt}, clientPrivate,
         KeyPath("server_public.pem")},
        {"private key file without public key file", {clientPrivate, std::nullopt, std::nullopt}, "", ""},
        {"public key file alone is ignored", {std::nullopt, KeyPath("client_public.pem"), std::nullopt},
         serverPrivate, KeyPath("client_public.pem")},
        {"missing private key file", {KeyPath("absent.pem"), KeyPath("server_public.pem"), std::nullopt}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedKeySources sources(c.sources);
        ClientAuthenticationContext context;
        context.setUserNameHash(NAME_HASH);
        context.setUserPasswordHash(PASSWORD_HASH);

        kvis::data::AuthenticateUserRequest request;
        const AuthCode requestCode = context.encryptRequest(request);
        kvis::data::User user;
        if (c.requestReader.empty()) {
            // Without usable keys no request is made and no reply is read.
            EXPECT_NE(AUTH_CODE_SUCCESS, requestCode);
            EXPECT_TRUE(request.encrypted_user_name().empty());
            EXPECT_NE(AUTH_CODE_SUCCESS, context.decryptReply(LogonReplyBuilder().build(), user));
            continue;
        }
        ASSERT_EQ(AUTH_CODE_SUCCESS, requestCode);
        EXPECT_EQ(NAME_HASH, DecryptWithPrivateKeyFile(request.encrypted_user_name(), c.requestReader));
        ASSERT_EQ(AUTH_CODE_SUCCESS, context.decryptReply(LogonReplyBuilder().build(c.replyKey), user));
        EXPECT_EQ(12, user.user_id());
    }
}

TEST(ClientAuthenticationContextTest, KeyLoadingFailuresKeepTheirCodes)
{
    {
        ScopedKeySources sources({KeyPath("client_private.pem"), std::nullopt, std::nullopt});
        ClientAuthenticationContext context;
        EXPECT_EQ(AUTH_CODE_OPEN_KEY_FILE, context.perpetualKeysMode());
        EXPECT_EQ(AUTH_CODE_SUCCESS, context.ephemeralKeysMode());
    }
    {
        ScopedKeySources sources({KeyPath("client_private.pem"), KeyPath("client_private.pem"), std::nullopt});
        ClientAuthenticationContext context;
        EXPECT_EQ(AUTH_CODE_READ_PUBLIC_KEY, context.perpetualKeysMode());
    }
}

TEST_F(ClientAuthenticationBuiltInKeysTest, RequestCarriesBothHashesAndTheTimeOfEachLogOn)
{
    testing_support::ScopedClock clock("2024-03-05 06:07:08.654321");
    m_context.setUserNameHash(NAME_HASH);
    m_context.setUserPasswordHash(PASSWORD_HASH);

    const std::string serverPrivate = KeyPath("server_private.pem");
    kvis::data::AuthenticateUserRequest first;
    ASSERT_EQ(AUTH_CODE_SUCCESS, m_context.encryptRequest(first));
    EXPECT_EQ(NAME_HASH, DecryptWithPrivateKeyFile(first.encrypted_user_name(), serverPrivate));
    EXPECT_EQ(PASSWORD_HASH, DecryptWithPrivateKeyFile(first.encrypted_user_password(), serverPrivate));
    EXPECT_EQ("2024-03-05T06:07:08", DecryptWithPrivateKeyFile(first.encrypted_client_time_stamp(), serverPrivate));
    for (const auto& field : {std::make_pair(first.encrypted_user_name(), first.encrypted_user_name_len()),
                              std::make_pair(first.encrypted_user_password(), first.encrypted_user_password_len()),
                              std::make_pair(first.encrypted_client_time_stamp(),
                                             first.encrypted_client_time_stamp_len())}) {
        EXPECT_EQ(256u, field.first.size());
        EXPECT_EQ(256, field.second);
    }

    // A later log-on of the same process carries its own time.
    clock.set("2024-03-05 09:10:11");
    kvis::data::AuthenticateUserRequest second;
    ASSERT_EQ(AUTH_CODE_SUCCESS, m_context.encryptRequest(second));
    EXPECT_EQ("2024-03-05T09:10:11", DecryptWithPrivateKeyFile(second.encrypted_client_time_stamp(), serverPrivate));
    EXPECT_EQ("2024-03-05T09:10:11", m_context.getClientTimestamp());
}

TEST_F(ClientAuthenticationBuiltInKeysTest, GoodReplyYieldsEveryItem)
{
    kvis::data::User user;
    ASSERT_EQ(AUTH_CODE_SUCCESS, m_context.decryptReply(LogonReplyBuilder().build(), user));
    EXPECT_EQ(ExpectedUser().SerializeAsString(), user.SerializeAsString());
    EXPECT_TRUE(user.has_user_security_descriptor());
    EXPECT_EQ("2024-05-06 07:08:09.123456", m_context.getDecryptedServerTimestamp());
    EXPECT_EQ("K:00112233445566778899AABBCCDDEEFF", m_context.getDecryptedServerEncryptionKey());
    EXPECT_EQ("777", m_context.getDecryptedServerSessionId());
}

TEST_F(ClientAuthenticationBuiltInKeysTest, NumbersAreReadLikeStoiAndRefusedWithoutDigits)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"12abc", true, 12},        {" +42", true, 42},         {"\t-7", true, -7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"abc", false, 0},          {"", false, 0},             {"+", false, 0},
        {"2147483648", false, 0},   {"-2147483649", false, 0},  {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("user_properties \"") + c.text + "\"");
        LogonReplyBuilder builder;
        builder.items["user_properties"] = c.text;
        kvis::data::User user;
        const AuthCode code = m_context.decryptReply(builder.build(), user);
        if (c.accepted) {
            ASSERT_EQ(AUTH_CODE_SUCCESS, code);
            EXPECT_EQ(c.value, user.user_properties());
        } else {
            EXPECT_EQ(AUTH_CODE_BAD_NUMBER, code);
            EXPECT_EQ(0u, user.ByteSizeLong()) << "nothing of a refused reply reaches the user";
        }
    }
}

TEST_F(ClientAuthenticationBuiltInKeysTest, CipherLengthMustMatchItsBytes)
{
    for (const std::string& item : {std::string("server_time_stamp"), std::string("encryption_key"),
                                    std::string("session_id"), std::string("user_id"), std::string("user_name"),
                                    std::string("password"), std::string("user_message_folder_id")}) {
        for (int delta : {-1, +1, -256, +4096}) {
            SCOPED_TRACE(item + " length off by " + std::to_string(delta));
            kvis::data::AuthenticateUserReply reply = LogonReplyBuilder().build();
            logon_test::SetCipherLength(reply, item, 256 + delta);
            kvis::data::User user;
            user.set_user_description("kept");
            EXPECT_EQ(AUTH_CODE_CIPHER_LENGTH, m_context.decryptReply(reply, user));
            EXPECT_EQ("kept", user.user_description());
            EXPECT_FALSE(user.has_user_security_descriptor());
            EXPECT_EQ(0, user.user_id());
        }
    }
    // Bytes cut short while the length still claims the whole cipher.
    kvis::data::AuthenticateUserReply reply = LogonReplyBuilder().build();
    logon_test::SetCipher(reply, "user_folder_id", logon_test::GetCipher(reply, "user_folder_id").substr(0, 100));
    kvis::data::User user;
    EXPECT_EQ(AUTH_CODE_CIPHER_LENGTH, m_context.decryptReply(reply, user));
}

TEST_F(ClientAuthenticationBuiltInKeysTest, UndecryptableItemStopsTheReply)
{
    // An empty session id cipher: what was decrypted before it stays readable.
    kvis::data::AuthenticateUserReply reply = LogonReplyBuilder().build();
    logon_test::SetCipher(reply, "session_id", "");
    logon_test::SetCipherLength(reply, "session_id", 0);
    kvis::data::User user;
    EXPECT_EQ(AUTH_CODE_DECRYPT, m_context.decryptReply(reply, user));
    EXPECT_EQ("2024-05-06 07:08:09.123456", m_context.getDecryptedServerTimestamp());
    EXPECT_EQ("K:00112233445566778899AABBCCDDEEFF", m_context.getDecryptedServerEncryptionKey());
    EXPECT_EQ("", m_context.getDecryptedServerSessionId());
    EXPECT_EQ(0u, user.ByteSizeLong());

    // An item made for another key.
    kvis::data::AuthenticateUserReply foreign = LogonReplyBuilder().build();
    logon_test::SetCipher(foreign, "user_creation_date",
                          logon_test::EncryptWithPublicKeyFile("2020-01-02", KeyPath("server_public.pem")));
    EXPECT_EQ(AUTH_CODE_DECRYPT, m_context.decryptReply(foreign, user));
    EXPECT_EQ(0u, user.ByteSizeLong());
}
