#ifndef QUILLON_TEST_NETWORK_REPLYFRAME_H
#define QUILLON_TEST_NETWORK_REPLYFRAME_H

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>

namespace networktest {

// AES-128-GCM straight from libcrypto (12-byte IV, no additional data), so the
// tests check the client against an oracle that shares none of its code.
inline std::string GcmEncrypt(const std::string& plaintext, const std::string& key,
                              const std::string& iv, std::string* tag)
{
    std::string out(plaintext.size(), '\0');
    unsigned char tagBytes[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int f = 0;
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx, EVP_aes_128_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.data()),
                              reinterpret_cast<const unsigned char*>(iv.data())) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                             reinterpret_cast<const unsigned char*>(plaintext.data()),
                             static_cast<int>(plaintext.size())) == 1
        && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + n, &f) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, tagBytes) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        throw std::runtime_error("GcmEncrypt");
    *tag = std::string(reinterpret_cast<const char*>(tagBytes), 16);
    return out;
}

// The plaintext, or nothing when the tag does not verify.
inline std::optional<std::string> GcmDecrypt(const std::string& ciphertext, const std::string& key,
                                             const std::string& iv, const std::string& tag)
{
    std::string out(ciphertext.size(), '\0');
    std::string expected = tag;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int f = 0;
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx, EVP_aes_128_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.data()),
                              reinterpret_cast<const unsigned char*>(iv.data())) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                             reinterpret_cast<const unsigned char*>(ciphertext.data()),
                             static_cast<int>(ciphertext.size())) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, &expected[0]) == 1
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + n, &f) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    return out;
}

// A reply frame as a server would put it on the wire, with every field and
// announced length open to the test (to forge broken or hostile replies).
struct ReplyFrame
{
    std::int32_t byteOrder = 1;
    std::int32_t sessionId = 0;
    std::int32_t messageId = 0;
    std::int32_t majorProtocol = 1;
    std::int32_t minorProtocol = 0;
    std::int32_t majorOpcode = 0;
    std::int32_t minorOpcode = 0;
    std::int32_t majorErcode = 0;
    std::int32_t minorErcode = 0;
    std::int32_t year = 2025;
    std::int32_t month = 6;
    std::int32_t day = 1;
    std::int32_t hour = 12;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::string hmac;
    std::string ivec = std::string(16, '\0');
    std::string atag = std::string(16, '\0');
    std::string code;
    std::string body;
    // Announced lengths that differ from the parts actually sent.
    std::optional<std::uint32_t> hmacLength, ivecLength, atagLength, codeLength, bodyLength;
    // Writes the twenty header integers big-endian (byteOrder then reads as
    // 16777216 little-endian).
    bool bigEndian = false;

    // Encrypts `payload` under `key` (16 bytes) with a fixed IV into the code part.
    ReplyFrame& encrypt(const std::string& payload, const std::string& key)
    {
        ivec = std::string("\x10\x21\x32\x43\x54\x65\x76\x87\x98\xa9\xba\xcb\xdc\xed\xfe\x0f", 16);
        code = payload.empty() ? std::string() : GcmEncrypt(payload, key, ivec.substr(0, 12), &atag);
        return *this;
    }

    std::string header() const
    {
        std::string out;
        auto put = [&out, this](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
            {
                const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
                out.push_back(static_cast<char>((v >> shift) & 0xff));
            }
        };
        for (std::int32_t v : {byteOrder, sessionId, messageId, majorProtocol, minorProtocol, majorOpcode,
                               minorOpcode, majorErcode, minorErcode, year, month, day, hour, minute, second})
            put(static_cast<std::uint32_t>(v));
        put(hmacLength.value_or(static_cast<std::uint32_t>(hmac.size())));
        put(ivecLength.value_or(static_cast<std::uint32_t>(ivec.size())));
        put(atagLength.value_or(static_cast<std::uint32_t>(atag.size())));
        put(codeLength.value_or(static_cast<std::uint32_t>(code.size())));
        put(bodyLength.value_or(static_cast<std::uint32_t>(body.size())));
        return out;
    }

    std::string bytes() const { return header() + hmac + ivec + atag + code + body; }
};

// Reads the little-endian 32-bit integer at `offset` of a captured frame.
inline std::uint32_t WireInt(const std::string& frame, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(frame.at(offset + i));
    return v;
}

} // namespace networktest

#endif
