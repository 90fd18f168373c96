#ifndef QUILLON_TEST_SECURITY_LOGONREPLYBUILDER_H
#define QUILLON_TEST_SECURITY_LOGONREPLYBUILDER_H

#include <map>
#include <string>
#include <vector>

#include "authenticateuserreply3.pb.h"

namespace logon_test {

// The directory of the committed RSA test key pairs.
std::string KeyPath(const std::string& fileName);

// RSA-encrypts `plain` (PKCS#1 v1.5) with the public key of a PEM file, the
// way a server makes each item of its log-on reply. Independent of the
// client's own RSA code.
std::string EncryptWithPublicKeyFile(const std::string& plain, const std::string& publicKeyPath);
// The reverse, with a private key of a PEM file; "" on failure.
std::string DecryptWithPrivateKeyFile(const std::string& cipher, const std::string& privateKeyPath);

// Builds the reply a server sends to a successful log-on: the three flags and
// the 25 encrypted items with their lengths. `items` holds each item's plain
// text by its field name without the "encrypted_" prefix; tests change single
// items (or the flags) before build().
struct LogonReplyBuilder
{
    LogonReplyBuilder();

    // The item names in field order.
    static const std::vector<std::string>& ItemNames();

    kvis::data::AuthenticateUserReply build(const std::string& clientPublicKeyPath
                                            = KeyPath("client_public.pem")) const;
    std::string buildPayload() const;

    bool userNameFound;
    bool userPasswordDecoded;
    bool userSessionInserted;
    std::map<std::string, std::string> items;
};

// Sets a reply's `encrypted_<item>_len` field.
void SetCipherLength(kvis::data::AuthenticateUserReply& reply, const std::string& item, int length);
// Sets a reply's `encrypted_<item>` bytes (the length field is left alone).
void SetCipher(kvis::data::AuthenticateUserReply& reply, const std::string& item, const std::string& bytes);
std::string GetCipher(const kvis::data::AuthenticateUserReply& reply, const std::string& item);

} // namespace logon_test

#endif
