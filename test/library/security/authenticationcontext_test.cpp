#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "authenticationcontext.h"
#include "authenticationkeys.h"
#include "logonreplybuilder.h"

using logon_test::DecryptWithPrivateKeyFile;
using logon_test::EncryptWithPublicKeyFile;
using logon_test::KeyPath;

namespace {

class TestContext : public AuthenticationContext
{
public:
    explicit TestContext(std::string passphrase = std::string())
        : m_passphrase(std::move(passphrase))
    {
    }
    std::string getPassphrase() const override { return m_passphrase; }

private:
    std::string m_passphrase;
};

struct KeyPair
{
    EVP_PKEY* privateKey = nullptr;
    EVP_PKEY* publicKey = nullptr;
    ~KeyPair()
    {
        EVP_PKEY_free(privateKey);
        EVP_PKEY_free(publicKey);
    }
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AsString(const std::unique_ptr<unsigned char[]>& bytes, unsigned long length)
{
    return std::string(reinterpret_cast<const char*>(bytes.get()), length);
}

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.c_str());
}

// Scratch files for the failure cases: a copy of the client's private key
// encrypted under a passphrase, and a file that holds no PEM at all.
class AuthenticationKeyFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_garbage = path("garbage.pem");
        std::ofstream(m_garbage) << "not a key\n";
        m_encrypted = path("encrypted.pem");
        std::FILE* in = std::fopen(KeyPath("client_private.pem").c_str(), "r");
        ASSERT_NE(nullptr, in);
        EVP_PKEY* key = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
        std::fclose(in);
        ASSERT_NE(nullptr, key);
        std::FILE* out = std::fopen(m_encrypted.c_str(), "w");
        ASSERT_NE(nullptr, out);
        const std::string passphrase = "right passphrase";
        ASSERT_EQ(1, PEM_write_PrivateKey(out, key, EVP_aes_128_cbc(),
                                          reinterpret_cast<const unsigned char*>(passphrase.data()),
                                          static_cast<int>(passphrase.size()), nullptr, nullptr));
        std::fclose(out);
        EVP_PKEY_free(key);
    }

    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    QTemporaryDir m_dir;
    std::string m_garbage;
    std::string m_encrypted;
};

} // namespace

TEST(AuthenticationContextTest, RoundTripsWithTheTestKeyPairs)
{
    const std::string plain = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    for (const char* pair : {"server", "client"}) {
        SCOPED_TRACE(pair);
        const std::string publicPath = KeyPath(std::string(pair) + "_public.pem");
        const std::string privatePath = KeyPath(std::string(pair) + "_private.pem");
        TestContext context;

        std::unique_ptr<unsigned char[]> cipher;
        unsigned long cipherLength = 0;
        ASSERT_EQ(AUTH_CODE_SUCCESS,
                  context.encryptDataWithPublicKey(Bytes(plain), cipher, cipherLength, publicPath.c_str()));
        EXPECT_EQ(256u, cipherLength);
        // What the client encrypts, the peer's own RSA reads back.
        EXPECT_EQ(plain, DecryptWithPrivateKeyFile(AsString(cipher, cipherLength), privatePath));

        // What the peer encrypts, the client reads back, from a file and from a text.
        const std::string peerCipher = EncryptWithPublicKeyFile(plain, publicPath);
        std::unique_ptr<unsigned char[]> decrypted;
        unsigned long decryptedLength = 0;
        ASSERT_EQ(AUTH_CODE_SUCCESS,
                  context.decryptEncryptedDataWithPrivateKey(Bytes(peerCipher), peerCipher.size(), decrypted,
                                                             decryptedLength, privatePath.c_str(), nullptr));
        EXPECT_EQ(plain, AsString(decrypted, decryptedLength));

        const std::string privatePem = ReadFile(privatePath);
        ASSERT_EQ(AUTH_CODE_SUCCESS,
                  context.decryptEncryptedDataWithPrivateKey(Bytes(peerCipher), peerCipher.size(), decrypted,
                                                             decryptedLength, privatePem.c_str(),
                                                             privatePem.size(), nullptr));
        EXPECT_EQ(plain, AsString(decrypted, decryptedLength));

        const std::string publicPem = ReadFile(publicPath);
        ASSERT_EQ(AUTH_CODE_SUCCESS, context.encryptDataWithPublicKey(Bytes(plain), cipher, cipherLength,
                                                                      publicPem.c_str(), publicPem.size()));
        EXPECT_EQ(plain, DecryptWithPrivateKeyFile(AsString(cipher, cipherLength), privatePath));
    }
}

TEST(AuthenticationContextTest, BuiltInKeysAreTheServerPublicAndClientPrivateTestKeys)
{
    TestContext context;
    KeyPair keys;
    ASSERT_EQ(AUTH_CODE_SUCCESS, context.ephemeralKeysMode(privateKey, publicKey, keys.privateKey, keys.publicKey));

    const std::string plain = "2024-03-05T06:07:08";
    std::unique_ptr<unsigned char[]> cipher;
    unsigned long cipherLength = 0;
    ASSERT_EQ(AUTH_CODE_SUCCESS, context.encryptDataWithPublicKey(plain.c_str(), cipher, cipherLength, keys.publicKey));
    EXPECT_EQ(plain, DecryptWithPrivateKeyFile(AsString(cipher, cipherLength), KeyPath("server_private.pem")));

    const std::string peerCipher = EncryptWithPublicKeyFile(plain, KeyPath("client_public.pem"));
    std::unique_ptr<unsigned char[]> decrypted;
    unsigned long decryptedLength = 0;
    ASSERT_EQ(AUTH_CODE_SUCCESS, context.decryptEncryptedDataWithPrivateKey(peerCipher.data(), peerCipher.size(),
                                                                            decrypted, decryptedLength,
                                                                            keys.privateKey));
    EXPECT_EQ(plain, AsString(decrypted, decryptedLength));

    // Both texts are framed by newlines, and the private key is the
    // unencrypted PKCS#1 form.
    const std::string privateText(privateKey);
    EXPECT_EQ('\n', privateText.front());
    EXPECT_EQ('\n', privateText.back());
    EXPECT_NE(std::string::npos, privateText.find("-----BEGIN RSA PRIVATE KEY-----"));
    EXPECT_EQ(std::string::npos, privateText.find("ENCRYPTED"));
    EXPECT_EQ('\n', std::string(publicKey).front());
    EXPECT_EQ('\n', std::string(publicKey).back());
}

TEST(AuthenticationContextTest, FailedOperationsReportTheirStep)
{
    TestContext context;
    KeyPair client;
    ASSERT_EQ(AUTH_CODE_SUCCESS, context.perpetualKeysMode(KeyPath("client_private.pem").c_str(),
                                                           KeyPath("client_public.pem").c_str(),
                                                           client.privateKey, client.publicKey, nullptr));
    KeyPair server;
    ASSERT_EQ(AUTH_CODE_SUCCESS, context.perpetualKeysMode(KeyPath("server_private.pem").c_str(),
                                                           KeyPath("server_public.pem").c_str(),
                                                           server.privateKey, server.publicKey, nullptr));
    std::unique_ptr<unsigned char[]> out;
    unsigned long outLength = 0;

    // No key at all: the library context cannot be made.
    EXPECT_EQ(AUTH_CODE_CONTEXT_NEW,
              context.encryptDataWithPublicKey("x", out, outLength, static_cast<EVP_PKEY*>(nullptr)));
    EXPECT_EQ(AUTH_CODE_CONTEXT_NEW,
              context.decryptEncryptedDataWithPrivateKey("x", 1, out, outLength, static_cast<EVP_PKEY*>(nullptr)));

    // A cipher made for the other key, a cut cipher, and an empty one do not decrypt.
    const std::string cipher = EncryptWithPublicKeyFile("secret", KeyPath("client_public.pem"));
    EXPECT_EQ(AUTH_CODE_DECRYPT, context.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out,
                                                                            outLength, server.privateKey));
    EXPECT_EQ(0u, outLength);
    EXPECT_EQ(AUTH_CODE_DECRYPT, context.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size() - 1, out,
                                                                            outLength, client.privateKey));
    EXPECT_EQ(AUTH_CODE_DECRYPT,
              context.decryptEncryptedDataWithPrivateKey("", 0, out, outLength, client.privateKey));
    EXPECT_EQ(AUTH_CODE_SUCCESS, context.decryptEncryptedDataWithPrivateKey(cipher.data(), cipher.size(), out,
                                                                            outLength, client.privateKey));
    EXPECT_EQ("secret", AsString(out, outLength));

    // Too long a text for one 2048-bit block.
    const std::string tooLong(300, 'x');
    EXPECT_EQ(AUTH_CODE_ENCRYPT, context.encryptDataWithPublicKey(tooLong.c_str(), out, outLength, client.publicKey));
}

TEST_F(AuthenticationKeyFilesTest, LoadingKeysFromFilesReportsEachFailure)
{
    const std::string clientPrivate = KeyPath("client_private.pem");
    const std::string serverPublic = KeyPath("server_public.pem");
    const std::string missing = path("missing.pem");
    struct Case
    {
        const char* name;
        std::string privatePath;
        std::string publicPath;
        const char* passphrase;
        AuthCode expected;
        bool publicLoaded;
        bool privateLoaded;
    };
    const Case cases[] = {
        {"both keys", clientPrivate, serverPublic, nullptr, AUTH_CODE_SUCCESS, true, true},
        {"public file missing", clientPrivate, missing, nullptr, AUTH_CODE_OPEN_KEY_FILE, false, false},
        {"public path empty", clientPrivate, "", nullptr, AUTH_CODE_OPEN_KEY_FILE, false, false},
        {"public file holds no key", clientPrivate, m_garbage, nullptr, AUTH_CODE_READ_PUBLIC_KEY, false, false},
        {"public file holds a private key", clientPrivate, clientPrivate, nullptr, AUTH_CODE_READ_PUBLIC_KEY, false,
         false},
        {"private file missing", missing, serverPublic, nullptr, AUTH_CODE_OPEN_KEY_FILE, true, false},
        {"private file holds no key", m_garbage, serverPublic, nullptr, AUTH_CODE_READ_PRIVATE_KEY, true, false},
        {"private file holds a public key", serverPublic, serverPublic, nullptr, AUTH_CODE_READ_PRIVATE_KEY, true,
         false},
        {"encrypted private key, right passphrase", m_encrypted, serverPublic, "right passphrase",
         AUTH_CODE_SUCCESS, true, true},
        {"encrypted private key, wrong passphrase", m_encrypted, serverPublic, "wrong passphrase",
         AUTH_CODE_READ_PRIVATE_KEY, true, false},
        // Without a passphrase the key is unreadable; nothing asks on a terminal.
        {"encrypted private key, no passphrase", m_encrypted, serverPublic, nullptr, AUTH_CODE_READ_PRIVATE_KEY,
         true, false},
        {"plain private key, needless passphrase", clientPrivate, serverPublic, "anything", AUTH_CODE_SUCCESS, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext context;
        KeyPair keys;
        EXPECT_EQ(c.expected, context.perpetualKeysMode(c.privatePath.c_str(), c.publicPath.c_str(),
                                                        keys.privateKey, keys.publicKey, c.passphrase));
        EXPECT_EQ(c.publicLoaded, nullptr != keys.publicKey);
        EXPECT_EQ(c.privateLoaded, nullptr != keys.privateKey);
    }
}

TEST_F(AuthenticationKeyFilesTest, LoadingKeysFromTextsReportsEachFailure)
{
    const std::string encryptedPem = ReadFile(m_encrypted);
    const std::string publicPem = ReadFile(KeyPath("server_public.pem"));
    struct Case
    {
        const char* name;
        std::string privatePem;
        std::string publicPem;
        std::string passphrase;
        AuthCode expected;
    };
    const Case cases[] = {
        {"built-in texts", privateKey, publicKey, "", AUTH_CODE_SUCCESS},
        {"public text holds no key", privateKey, "garbage", "", AUTH_CODE_READ_BUILT_IN_PUBLIC_KEY},
        {"public text empty", privateKey, "", "", AUTH_CODE_READ_BUILT_IN_PUBLIC_KEY},
        {"private text holds no key", "garbage", publicKey, "", AUTH_CODE_READ_PRIVATE_KEY},
        {"private text is a public key", publicPem, publicKey, "", AUTH_CODE_READ_PRIVATE_KEY},
        {"encrypted private text, the context's passphrase", encryptedPem, publicKey, "right passphrase",
         AUTH_CODE_SUCCESS},
        {"encrypted private text, another passphrase", encryptedPem, publicKey, "other", AUTH_CODE_READ_PRIVATE_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext context(c.passphrase);
        KeyPair keys;
        EXPECT_EQ(c.expected,
                  context.ephemeralKeysMode(c.privatePem.c_str(), c.publicPem.c_str(), keys.privateKey, keys.publicKey));
    }
}

TEST_F(AuthenticationKeyFilesTest, OneShotOverloadsReportEachFailure)
{
    TestContext context;
    const std::string cipher = EncryptWithPublicKeyFile("secret", KeyPath("client_public.pem"));
    const unsigned char* in = Bytes(cipher);
    const std::string missing = path("missing.pem");
    const std::string garbageText = "garbage";
    std::unique_ptr<unsigned char[]> out;
    unsigned long outLength = 0;

    EXPECT_EQ(AUTH_CODE_OPEN_KEY_FILE, context.encryptDataWithPublicKey(Bytes("x"), out, outLength, missing.c_str()));
    EXPECT_EQ(AUTH_CODE_READ_PUBLIC_KEY,
              context.encryptDataWithPublicKey(Bytes("x"), out, outLength, m_garbage.c_str()));
    EXPECT_EQ(AUTH_CODE_READ_PUBLIC_KEY, context.encryptDataWithPublicKey(Bytes("x"), out, outLength,
                                                                          garbageText.c_str(), garbageText.size()));

    EXPECT_EQ(AUTH_CODE_OPEN_KEY_FILE, context.decryptEncryptedDataWithPrivateKey(in, cipher.size(), out, outLength,
                                                                                  missing.c_str(), nullptr));
    EXPECT_EQ(AUTH_CODE_READ_PRIVATE_KEY, context.decryptEncryptedDataWithPrivateKey(in, cipher.size(), out,
                                                                                     outLength, m_garbage.c_str(),
                                                                                     nullptr));
    EXPECT_EQ(AUTH_CODE_READ_PUBLIC_KEY,
              context.decryptEncryptedDataWithPrivateKey(in, cipher.size(), out, outLength, garbageText.c_str(),
                                                         garbageText.size(), nullptr));
    EXPECT_EQ(AUTH_CODE_READ_PRIVATE_KEY, context.decryptEncryptedDataWithPrivateKey(in, cipher.size(), out,
                                                                                     outLength, m_encrypted.c_str(),
                                                                                     "wrong"));
    EXPECT_EQ(AUTH_CODE_SUCCESS, context.decryptEncryptedDataWithPrivateKey(in, cipher.size(), out, outLength,
                                                                            m_encrypted.c_str(), "right passphrase"));
    EXPECT_EQ("secret", AsString(out, outLength));
}
