#ifndef QUILLON_STANDIN_TESTS_WIRECLIENT_H
#define QUILLON_STANDIN_TESTS_WIRECLIENT_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Client-side code of the server's own tests: frames packed and unpacked byte by
// byte and encrypted with OpenSSL directly, sharing nothing with the server's
// code, so that a fault on one side cannot cancel the same fault on the other.
namespace wireclient {

constexpr std::int32_t NullId = -2147483647 - 1;

struct RequestFrame
{
    std::int32_t byteOrder = 1;
    std::int32_t sessionId = NullId;
    std::int32_t messageId = 0;
    std::int32_t majorProtocol = 1;
    std::int32_t minorProtocol = 0;
    std::int32_t majorOpcode = 0;
    std::int32_t minorOpcode = 1;
    std::int32_t majorErcode = 1;
    std::int32_t minorErcode = 1;
    std::string hmac;
    std::string ivec = std::string(16, '\x5a');
    std::string atag = std::string(16, '\0');
    std::string code;
    std::string body;
    bool bigEndian = false;
    // When set, replaces the announced code length.
    std::optional<std::uint32_t> announcedCodeLength;
};

// A request frame whose code part is `payload` encrypted under `key` (16
// bytes) with a fresh IV, as the client sends it.
RequestFrame Request(int majorOpcode, int minorOpcode, std::int32_t sessionId, const std::string& payload,
                     const std::string& key);
std::string Encode(const RequestFrame& frame);

struct ReplyFrame
{
    std::size_t received = 0; // bytes that arrived in all
    bool headerComplete = false;
    bool complete = false;    // every announced part arrived
    bool bigEndian = false;
    std::int32_t fields[15] = {}; // byteOrder .. second, as read
    std::uint32_t lengths[5] = {}; // hmac, ivec, atag, code, body
    std::string hmac, ivec, atag, code, body;

    std::int32_t sessionId() const { return fields[1]; }
    std::int32_t majorOpcode() const { return fields[5]; }
    std::int32_t minorOpcode() const { return fields[6]; }
    std::int32_t majorErcode() const { return fields[7]; }
    std::int32_t minorErcode() const { return fields[8]; }
};

ReplyFrame Decode(const std::string& bytes);

// Sends `bytes` to 127.0.0.1:port and returns everything the server sends until
// it closes the connection.
std::string Exchange(unsigned short port, const std::string& bytes);

// The three steps of Exchange, for tests that act between them.
int Connect(unsigned short port);
void SendAll(int fd, const std::string& bytes);
// Reads until the peer closes, then closes `fd`.
std::string ReadToEnd(int fd);

// AES-128-GCM over the first 12 IV bytes; nothing when the tag does not verify.
std::string GcmSeal(const std::string& key, const std::string& iv, const std::string& plain, std::string& tag);
std::optional<std::string> GcmOpen(const std::string& key, const std::string& iv, const std::string& cipher,
                                   const std::string& tag);

// RSA PKCS #1 v1.5 with PEM keys.
std::string RsaEncrypt(const std::string& publicPem, const std::string& plain);
std::optional<std::string> RsaDecrypt(const std::string& privatePem, const std::string& cipher);

// The log-on request's payload, made as the client makes it: the two hashes and
// the time stamp, each encrypted with the server's public key.
std::string LogonPayload(const std::string& userName, const std::string& password,
                         const std::string& serverPublicPem, const std::string& timeStamp = "2025-03-04T05:06:07");

// The 25 items of a log-on reply, decrypted with the client's private key and
// keyed by field name without the "encrypted_" prefix; a missing key means the
// item did not decrypt. Checks nothing else.
std::map<std::string, std::string> DecryptLogonItems(const std::string& replyPayload,
                                                     const std::string& clientPrivatePem);

} // namespace wireclient

#endif
