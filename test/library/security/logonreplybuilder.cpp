/*
 * Builds encrypted AuthenticateUserReply messages for log-on tests. A LogonReplyBuilder holds
 * three plain flags and a map of named text items. build encrypts each item with RSA PKCS#1 v1.5
 * under a client public key read from a PEM file, and stores the ciphertext and its length in the
 * reply's encrypted_<item> and encrypted_<item>_len fields, found by name through protobuf
 * reflection. DecryptWithPrivateKeyFile and GetCipher let a test read items back, and buildPayload
 * serializes the reply. Tests may change flags or items before building, but every name in
 * ItemNames must stay in items.
 */
#include "logonreplybuilder.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace logon_test {
namespace {

// Deleters that free OpenSSL keys and contexts on every path, including the throws below.
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_PKEY_CTX, ContextFree>;

Key ReadKey(const std::string& path, bool isPrivate)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    // Passes an empty passphrase in place of a prompt callback when reading a private key.
    EVP_PKEY* key = isPrivate ? PEM_read_PrivateKey(file, nullptr, nullptr, const_cast<char*>(""))
                              : PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    // Closed before the null check, so a failed read does not leak the FILE.
    std::fclose(file);
    if (!key) {
        throw std::runtime_error("cannot read " + path);
    }
    return Key(key);
}

const google::protobuf::FieldDescriptor* Field(const std::string& name)
{
    // Looks the field up on the message descriptor; a misspelled item name throws here instead of
    // giving reflection a null descriptor.
    const google::protobuf::FieldDescriptor* field
        = kvis::data::AuthenticateUserReply::descriptor()->FindFieldByName(name);
    if (!field) {
        throw std::runtime_error("no reply field " + name);
    }
    return field;
}

} // namespace

std::string KeyPath(const std::string& fileName)
{
    // QUILLON_TEST_KEY_DIR is a macro naming the key directory.
    return std::string(QUILLON_TEST_KEY_DIR) + "/" + fileName;
}

std::string EncryptWithPublicKeyFile(const std::string& plain, const std::string& publicKeyPath)
{
    Key key = ReadKey(publicKeyPath, false);
    // The context uses key; context was declared later, so it is destroyed first.
    Context context(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    // The first EVP_PKEY_encrypt, with a null output, only stores the maximum output size in size.
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0
        || EVP_PKEY_encrypt(context.get(), nullptr, &size, in, plain.size()) <= 0) {
        throw std::runtime_error("cannot encrypt");
    }
    std::string cipher(size, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(&cipher[0]), &size, in, plain.size())
        <= 0) {
        throw std::runtime_error("cannot encrypt");
    }
    // The second call sets size to the number of bytes actually written.
    cipher.resize(size);
    return cipher;
}

std::string DecryptWithPrivateKeyFile(const std::string& cipher, const std::string& privateKeyPath)
{
    Key key = ReadKey(privateKeyPath, true);
    Context context(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    // Same two-step pattern as encryption, but any failure, such as a wrong key or bad padding,
    // returns an empty string instead of throwing, so a test can assert on it.
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0
        || EVP_PKEY_decrypt(context.get(), nullptr, &size, in, cipher.size()) <= 0) {
        return std::string();
    }
    std::string plain(size, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &size, in, cipher.size())
        <= 0) {
        return std::string();
    }
    // An item whose plain text is empty, such as the default user_middle_name, also comes back
    // empty, so an empty result alone does not show failure.
    plain.resize(size);
    return plain;
}

// All three flags start true and every name in ItemNames gets a value, so build works unchanged;
// the password item has 64 characters, the length that user_security_descriptor_password_length
// states.
LogonReplyBuilder::LogonReplyBuilder()
    : userNameFound(true)
    , userPasswordDecoded(true)
    , userSessionInserted(true)
    , items{
          {"server_time_stamp", "2024-05-06 07:08:09.123456"},
          {"encryption_key", "K:00112233445566778899AABBCCDDEEFF"},
          {"session_id", "777"},
          {"user_id", "12"},
          {"user_group_id", "3"},
          {"user_name", std::string(64, 'A')},
          {"user_last_name", "Doe"},
          {"user_first_name", "Jane"},
          {"user_middle_name", ""},
          {"user_description", "tester"},
          {"user_properties", "5"},
          {"user_creation_date", "2020-01-02 03:04:05"},
          {"active", "8191"},
          {"active_region", "Europe/Paris"},
          {"active_from", "08:00:00"},
          {"active_to", "18:00:00"},
          {"audits", "1023"},
          {"password", std::string(32, 'B') + std::string(32, 'C')},
          {"permissions", "-1"},
          {"session_duration", "3600"},
          {"expiration_date", "9999-12-31 00:00:00"},
          {"expiration_action", "1"},
          {"user_security_descriptor_password_length", "64"},
          {"user_folder_id", "100"},
          {"user_message_folder_id", "200"},
      }
{
}

const std::vector<std::string>& LogonReplyBuilder::ItemNames()
{
    // The fixed order in which build fills the reply; each name needs encrypted_<name> and
    // encrypted_<name>_len fields.
    static const std::vector<std::string> names{
        "server_time_stamp", "encryption_key", "session_id", "user_id", "user_group_id", "user_name",
        "user_last_name", "user_first_name", "user_middle_name", "user_description", "user_properties",
        "user_creation_date", "active", "active_region", "active_from", "active_to", "audits", "password",
        "permissions", "session_duration", "expiration_date", "expiration_action",
        "user_security_descriptor_password_length", "user_folder_id", "user_message_folder_id",
    };
    return names;
}

kvis::data::AuthenticateUserReply LogonReplyBuilder::build(const std::string& clientPublicKeyPath) const
{
    kvis::data::AuthenticateUserReply reply;
    // Flags go in as plain booleans; only the items are encrypted.
    reply.set_user_name_found(userNameFound);
    reply.set_user_password_decoded(userPasswordDecoded);
    reply.set_user_session_inserted(userSessionInserted);
    for (const std::string& name : ItemNames()) {
        // items.at throws std::out_of_range if a test erased a name; each item is encrypted on its
        // own, so it must fit in one RSA block.
        const std::string cipher = EncryptWithPublicKeyFile(items.at(name), clientPublicKeyPath);
        SetCipher(reply, name, cipher);
        // For RSA the cipher size equals the key modulus size in bytes.
        SetCipherLength(reply, name, static_cast<int>(cipher.size()));
    }
    return reply;
}

std::string LogonReplyBuilder::buildPayload() const
{
    std::string payload;
    // Calls build without a path, so its default argument chooses the key.
    build().SerializeToString(&payload);
    return payload;
}

void SetCipherLength(kvis::data::AuthenticateUserReply& reply, const std::string& item, int length)
{
    // SetInt32 needs the field to be declared as int32; reflection does not allow a type mismatch.
    reply.GetReflection()->SetInt32(&reply, Field("encrypted_" + item + "_len"), length);
}

void SetCipher(kvis::data::AuthenticateUserReply& reply, const std::string& item, const std::string& bytes)
{
    // The ciphertext bytes are stored unchanged, zero bytes included.
    reply.GetReflection()->SetString(&reply, Field("encrypted_" + item), bytes);
}

std::string GetCipher(const kvis::data::AuthenticateUserReply& reply, const std::string& item)
{
    // Returns the stored ciphertext, ready for DecryptWithPrivateKeyFile.
    return reply.GetReflection()->GetString(reply, Field("encrypted_" + item));
}

} // namespace logon_test
