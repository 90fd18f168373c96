/*
 * A loopback TCP server for client tests that reads each request frame, records it and answers it
 * according to a script of steps. The constructor binds to a port the system picks and starts a
 * thread running serve, which accepts one connection at a time and passes it to serveConnection
 * with the step of its index, the last step repeating. serveConnection reads an 80-byte header,
 * then five parts whose lengths are header fields 15 to 19, opens the code part with AES-128-GCM
 * when there is one, stores the request under the mutex, and then replies, closes or cuts off. The
 * destructor sets the stop flag, which serve notices within one poll period.
 */
#include "scriptedpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "refusingport.h"

namespace servertest {
namespace {

// Twenty 4-byte fields make the 80 bytes.
constexpr std::size_t HEADER_LENGTH = 80;
constexpr std::size_t IV_LENGTH = 16;
constexpr std::size_t TAG_LENGTH = 16;

struct CipherFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Loops because recv may return fewer bytes than asked; returns false on close (0) or on error,
// leaving out partly filled.
bool ReadExactly(int fd, std::string& out, std::size_t length)
{
    out.assign(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::recv(fd, &out[done], length - done, 0);
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL keeps a client that hung up from raising SIGPIPE in the test process; on
        // any failure the rest is dropped without notice.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// Reads the index-th 4-byte field as little-endian, last byte first: bytes 01 00 00 00 give 1.
std::int32_t ReadInt(const std::string& bytes, std::size_t index)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[index * 4 + static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(value);
}

// Least significant byte first, the order ReadInt expects.
void AppendInt(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// The twenty little-endian integers of a reply header.
std::string ReplyHeader(const PeerStep& step, std::uint32_t codeLength)
{
    // Fields 0 to 14 come from the list; fields 15 to 19 are the five part lengths, 0, IV, tag,
    // code and 0, the same slots read from requests.
    std::string header;
    const std::int32_t fields[] = {
        1, step.sessionId, 0, 1, 0, 99, 98, step.majorErcode, step.minorErcode, 2024, 1, 2, 3, 4, 5,
    };
    for (std::int32_t field : fields) {
        AppendInt(header, static_cast<std::uint32_t>(field));
    }
    AppendInt(header, 0);
    AppendInt(header, IV_LENGTH);
    AppendInt(header, TAG_LENGTH);
    AppendInt(header, codeLength);
    AppendInt(header, 0);
    return header;
}

// AES-128-GCM with the first 12 bytes of the IV, no additional data.
std::string Seal(const std::string& plain, const SessionKey& key, std::string& iv, std::string& tag)
{
    iv.assign(IV_LENGTH, '\0');
    tag.assign(TAG_LENGTH, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(&iv[0]), static_cast<int>(IV_LENGTH));
    Cipher context(EVP_CIPHER_CTX_new());
    // GCM adds no padding, so the ciphertext is as long as the plaintext, and the final call
    // writes nothing.
    std::string cipher(plain.size(), '\0');
    int length = 0;
    int finalLength = 0;
    // Any failing step throws rather than sending a reply that would not verify.
    if (!context
        || EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key.data(),
                              reinterpret_cast<const unsigned char*>(iv.data())) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&cipher[0]), &length,
                             reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()))
            != 1
        || EVP_EncryptFinal_ex(context.get(), nullptr, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_LENGTH), &tag[0]) != 1) {
        throw std::runtime_error("ScriptedPeer: cannot encrypt");
    }
    return cipher;
}

bool Open(const std::string& cipher, const SessionKey& key, const std::string& iv, const std::string& tag,
          std::string& plain)
{
    Cipher context(EVP_CIPHER_CTX_new());
    plain.assign(cipher.size(), '\0');
    int length = 0;
    int finalLength = 0;
    // A copy, because setting the tag takes a non-const pointer.
    std::string expectedTag = tag;
    // The tag is set after the update and checked by the final call; a mismatch gives false,
    // though plain already holds the unverified bytes.
    return context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, key.data(),
                              reinterpret_cast<const unsigned char*>(iv.data())) == 1
        && EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(&plain[0]), &length,
                             reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_LENGTH), &expectedTag[0])
            == 1
        && EVP_DecryptFinal_ex(context.get(), nullptr, &finalLength) == 1;
}

} // namespace

// kind keeps its default, Reply.
PeerStep PeerStep::Answer(std::string payload, std::int32_t sessionId, std::int32_t majorErcode,
                          std::int32_t minorErcode, const SessionKey& key)
{
    PeerStep step;
    step.payload = std::move(payload);
    step.sessionId = sessionId;
    step.majorErcode = majorErcode;
    step.minorErcode = minorErcode;
    step.key = key;
    return step;
}

PeerStep PeerStep::Of(Kind kind)
{
    PeerStep step;
    step.kind = kind;
    // The payload matters for Reply and ReplyUnderOtherKey, where it makes a sealed code part
    // whose tag can fail; Close and HeaderThenCut ignore it.
    step.payload = "a reply that never arrives whole";
    return step;
}

ScriptedPeer::ScriptedPeer(std::vector<PeerStep> steps)
    : m_steps(std::move(steps))
    , m_listenFd(-1)
    , m_port(0)
    , m_stop(false)
    , m_connections(0)
{
    // serve indexes m_steps.size() - 1, which needs at least one step.
    if (m_steps.empty()) {
        throw std::invalid_argument("ScriptedPeer: no steps");
    }
    // Port 0 in the zeroed address lets the system choose; getsockname reads back the chosen port.
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 16) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (m_listenFd >= 0) {
            ::close(m_listenFd);
        }
        throw std::runtime_error("ScriptedPeer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // The thread starts last, after every member it reads is set.
    m_thread = std::thread([this] { serve(); });
}

// The join waits up to one poll timeout, plus any connection being served, and comes before the
// socket is closed, so serve never polls a closed descriptor.
ScriptedPeer::~ScriptedPeer()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listenFd);
}

// Returns a copy under the lock, since the server thread may append at the same time.
std::vector<ReceivedRequest> ScriptedPeer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

// One RefusingPort is made on the first call and kept for the whole process, so every call returns
// the same port.
unsigned short ScriptedPeer::ClosedPort()
{
    static const testing_support::RefusingPort refusing;
    return refusing.port();
}

void ScriptedPeer::serve()
{
    while (!m_stop) {
        pollfd listening{m_listenFd, POLLIN, 0};
        // The poll only bounds how late the peer notices that it must stop.
        if (::poll(&listening, 1, 50) <= 0) {
            continue;
        }
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        // Every accepted connection counts, even one that never sends a whole frame; with two
        // steps, connections 0, 1, 2 and 3 get steps 0, 1, 1 and 1.
        const int index = m_connections++;
        const PeerStep& step = m_steps[std::min<std::size_t>(static_cast<std::size_t>(index), m_steps.size() - 1)];
        serveConnection(fd, step);
        ::close(fd);
    }
}

void ScriptedPeer::serveConnection(int fd, const PeerStep& step)
{
    std::string header;
    // A client that closes before a whole header is counted but not recorded.
    if (!ReadExactly(fd, header, HEADER_LENGTH)) {
        return;
    }
    std::string parts[5];
    for (std::size_t i = 0; i < 5; ++i) {
        if (!ReadExactly(fd, parts[i], static_cast<std::uint32_t>(ReadInt(header, 15 + i)))) {
            return;
        }
    }
    ReceivedRequest request;
    request.sessionId = ReadInt(header, 1);
    request.majorOpcode = ReadInt(header, 5);
    request.minorOpcode = ReadInt(header, 6);
    // An empty code part means the payload came in the clear as part 4, and it counts as
    // decrypted.
    if (parts[3].empty()) {
        request.decrypted = true;
        request.payload = parts[4];
    } else {
        request.decrypted = Open(parts[3], step.key, parts[1], parts[2], request.payload);
    }
    {
        // Recorded before replying, so a test that has seen the reply already finds its request.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(request);
    }

    switch (step.kind) {
    case PeerStep::Kind::Close:
        return;
    case PeerStep::Kind::HeaderThenCut:
        // The header announces 100 code bytes but only 10 follow before the close, so the client
        // gets a cut-off frame.
        WriteAll(fd, ReplyHeader(step, 100) + std::string(10, 'x'));
        return;
    case PeerStep::Kind::Reply:
    case PeerStep::Kind::ReplyUnderOtherKey: {
        SessionKey key = step.key;
        if (step.kind == PeerStep::Kind::ReplyUnderOtherKey) {
            // Changing the first key byte makes the client's tag check fail while the frame stays
            // well formed.
            key[0] ^= 0x5A;
        }
        std::string iv;
        std::string tag;
        // An empty payload is sent with no code part and an all-zero IV and tag, without
        // encrypting.
        const std::string code = step.payload.empty() ? std::string() : Seal(step.payload, key, iv, tag);
        if (step.payload.empty()) {
            iv.assign(IV_LENGTH, '\0');
            tag.assign(TAG_LENGTH, '\0');
        }
        // Header, IV, tag and code follow in that order; fields 15 and 19 are 0, so nothing comes
        // before the IV or after the code.
        WriteAll(fd, ReplyHeader(step, static_cast<std::uint32_t>(code.size())) + iv + tag + code);
        return;
    }
    }
}

} // namespace servertest
