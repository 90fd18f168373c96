#include "wireclient.h"

#include <cerrno>
#include <memory>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"

#include "hashing.h"

namespace wireclient {

namespace {

void Put(std::string& out, std::uint32_t value, bool bigEndian)
{
    // Writes value as four bytes; 1 becomes 01 00 00 00 in little-endian and 00 00 00 01 in
    // big-endian.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF));
}

std::uint32_t Get(const std::string& in, std::size_t offset, bool bigEndian)
{
    std::uint32_t value = 0;
    // Each byte goes through unsigned char first, so a byte such as 0xFF does not sign-extend into
    // the higher bits.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[offset + i]))
                 << (bigEndian ? 24 - 8 * i : 8 * i);
    return value;
}

std::shared_ptr<EVP_PKEY> ReadKey(const std::string& pem, bool isPrivate)
{
    // Reads the key from a memory buffer; the returned shared_ptr frees it with EVP_PKEY_free.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key)
        throw std::runtime_error("no key in the PEM text");
    return std::shared_ptr<EVP_PKEY>(key, &EVP_PKEY_free);
}

} // namespace

RequestFrame Request(int majorOpcode, int minorOpcode, std::int32_t sessionId, const std::string& payload,
                     const std::string& key)
{
    RequestFrame frame;
    frame.majorOpcode = majorOpcode;
    frame.minorOpcode = minorOpcode;
    frame.sessionId = sessionId;
    // Only a nonempty payload is sealed; an empty payload leaves code and atag as the frame holds
    // them.
    if (!payload.empty()) {
        RAND_bytes(reinterpret_cast<unsigned char*>(&frame.ivec[0]), 16);
        frame.code = GcmSeal(key, frame.ivec, payload, frame.atag);
    }
    return frame;
}

std::string Encode(const RequestFrame& frame)
{
    // Fifteen header words: nine from the frame and six fixed numbers.
    const std::int32_t fields[15] = {frame.byteOrder,   frame.sessionId,   frame.messageId,   frame.majorProtocol,
                                     frame.minorProtocol, frame.majorOpcode, frame.minorOpcode, frame.majorErcode,
                                     frame.minorErcode, 2025, 3, 4, 5, 6, 7};
    std::string out;
    for (std::int32_t field : fields)
        Put(out, static_cast<std::uint32_t>(field), frame.bigEndian);
    Put(out, static_cast<std::uint32_t>(frame.hmac.size()), frame.bigEndian);
    Put(out, static_cast<std::uint32_t>(frame.ivec.size()), frame.bigEndian);
    Put(out, static_cast<std::uint32_t>(frame.atag.size()), frame.bigEndian);
    // announcedCodeLength lets a frame state a code length different from the bytes it actually
    // carries.
    Put(out, frame.announcedCodeLength ? *frame.announcedCodeLength : static_cast<std::uint32_t>(frame.code.size()),
        frame.bigEndian);
    Put(out, static_cast<std::uint32_t>(frame.body.size()), frame.bigEndian);
    return out + frame.hmac + frame.ivec + frame.atag + frame.code + frame.body;
}

ReplyFrame Decode(const std::string& bytes)
{
    ReplyFrame reply;
    reply.received = bytes.size();
    // Fewer than 80 bytes means no full header; only received is set and headerComplete stays
    // false.
    if (bytes.size() < 80)
        return reply;
    reply.headerComplete = true;
    // The first word is read little-endian; any value other than 1 switches the whole reply to
    // big-endian.
    reply.bigEndian = Get(bytes, 0, false) != 1;
    for (int i = 0; i < 15; ++i)
        reply.fields[i] = static_cast<std::int32_t>(Get(bytes, 4 * i, reply.bigEndian));
    // The five part lengths follow the fifteen fields, at byte offsets 60 to 76.
    for (int i = 0; i < 5; ++i)
        reply.lengths[i] = Get(bytes, 60 + 4 * i, reply.bigEndian);
    std::size_t offset = 80;
    std::string* parts[5] = {&reply.hmac, &reply.ivec, &reply.atag, &reply.code, &reply.body};
    for (int i = 0; i < 5; ++i) {
        const std::size_t available = bytes.size() - offset;
        // A part is cut to the bytes left; with lengths 0, 16, 16, 40, 0 and only 100 bytes after
        // the header, code gets 36 and parsing stops there.
        const std::size_t take = std::min<std::size_t>(available, reply.lengths[i]);
        parts[i]->assign(bytes, offset, take);
        offset += take;
        if (take < reply.lengths[i])
            return reply;
    }
    // complete also requires that no bytes follow the last part.
    reply.complete = offset == bytes.size();
    return reply;
}

int Connect(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("connect");
    }
    return fd;
}

void SendAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; on any send error the loop stops
        // quietly and the reply read shows what happened.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
}

std::string ReadToEnd(int fd)
{
    std::string received;
    char buffer[8192];
    for (;;) {
        // A safety net against a hung test only: the server closes every
        // connection after its reply.
        pollfd pfd{fd, POLLIN, 0};
        // Stops at end of stream, on a receive error, or after 20 seconds without data.
        if (::poll(&pfd, 1, 20000) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return received;
}

std::string Exchange(unsigned short port, const std::string& bytes)
{
    // Each call uses its own connection, opened and closed here.
    const int fd = Connect(port);
    SendAll(fd, bytes);
    return ReadToEnd(fd);
}

// The IV length is never set, so the cipher uses its default of 12 bytes from iv; GcmOpen accepts
// any iv of at least 12 bytes for the same reason. No additional data is authenticated.
std::string GcmSeal(const std::string& key, const std::string& iv, const std::string& plain, std::string& tag)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::string cipher(plain.size(), '\0');
    int length = 0;
    int extra = 0;
    unsigned char rest[16];
    // The 16-byte tag is written into the caller's string after the final step.
    tag.assign(16, '\0');
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&cipher[0]), &length,
                             reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()))
               != 1
        || EVP_EncryptFinal_ex(context.get(), rest, &extra) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, &tag[0]) != 1)
        throw std::runtime_error("AES-GCM encryption failed");
    return cipher;
}

std::optional<std::string> GcmOpen(const std::string& key, const std::string& iv, const std::string& cipher,
                                   const std::string& tag)
{
    // Wrong key, IV or tag sizes give nullopt before any decryption.
    if (key.size() != 16 || iv.size() < 12 || tag.size() != 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    std::string plain(cipher.size(), '\0');
    // A copy of the tag, because the set-tag call takes a non-const buffer.
    std::string expected = tag;
    int length = 0;
    int extra = 0;
    unsigned char rest[16];
    // The final step fails when the tag does not match the key, IV and ciphertext, and then
    // nullopt is returned instead of unauthenticated bytes.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data())) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &length,
                             reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()))
               != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, &expected[0]) != 1
        || EVP_DecryptFinal_ex(context.get(), rest, &extra) != 1)
        return std::nullopt;
    return plain;
}

std::string RsaEncrypt(const std::string& publicPem, const std::string& plain)
{
    const auto key = ReadKey(publicPem, false);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
    // The first encrypt call with no output buffer only reports the maximum size; the second
    // writes the ciphertext, and resize trims it to the real length.
    if (EVP_PKEY_encrypt_init(context.get()) <= 0
        || EVP_PKEY_encrypt(context.get(), nullptr, &size, in, plain.size()) <= 0)
        throw std::runtime_error("RSA encryption failed");
    std::string cipher(size, '\0');
    if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(&cipher[0]), &size, in, plain.size()) <= 0)
        throw std::runtime_error("RSA encryption failed");
    cipher.resize(size);
    return cipher;
}

std::optional<std::string> RsaDecrypt(const std::string& privatePem, const std::string& cipher)
{
    const auto key = ReadKey(privatePem, true);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.data());
    // An empty ciphertext or a failed decryption gives nullopt, while a key that does not parse
    // makes ReadKey throw.
    if (cipher.empty() || EVP_PKEY_decrypt_init(context.get()) <= 0
        || EVP_PKEY_decrypt(context.get(), nullptr, &size, in, cipher.size()) <= 0)
        return std::nullopt;
    std::string plain(size, '\0');
    if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &size, in, cipher.size()) <= 0)
        return std::nullopt;
    plain.resize(size);
    return plain;
}

std::string LogonPayload(const std::string& userName, const std::string& password, const std::string& serverPublicPem,
                         const std::string& timeStamp)
{
    kvis::data::AuthenticateUserRequest request;
    // The user name and password are hashed first; each of the three values is sealed on its own,
    // and its length is sent alongside it.
    const std::string name = RsaEncrypt(serverPublicPem, HashUserName(userName));
    const std::string pass = RsaEncrypt(serverPublicPem, HashPassword(password));
    const std::string stamp = RsaEncrypt(serverPublicPem, timeStamp);
    request.set_encrypted_user_name(name);
    request.set_encrypted_user_name_len(static_cast<int>(name.size()));
    request.set_encrypted_user_password(pass);
    request.set_encrypted_user_password_len(static_cast<int>(pass.size()));
    request.set_encrypted_client_time_stamp(stamp);
    request.set_encrypted_client_time_stamp_len(static_cast<int>(stamp.size()));
    return request.SerializeAsString();
}

std::map<std::string, std::string> DecryptLogonItems(const std::string& replyPayload, const std::string& clientPrivatePem)
{
    kvis::data::AuthenticateUserReply reply;
    std::map<std::string, std::string> items;
    if (!reply.ParseFromString(replyPayload))
        return items;
    const auto* descriptor = reply.GetDescriptor();
    const auto* reflection = reply.GetReflection();
    const std::string prefix = "encrypted_";
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        const std::string& name = field->name();
        // Only bytes fields whose names start with "encrypted_" are decrypted; a field named
        // encrypted_user_id lands under "user_id".
        if (name.compare(0, prefix.size(), prefix) != 0 || field->type() != field->TYPE_BYTES)
            continue;
        const auto plain = RsaDecrypt(clientPrivatePem, reflection->GetString(reply, field));
        if (plain)
            items[name.substr(prefix.size())] = *plain;
    }
    return items;
}

} // namespace wireclient
