// The reply frame as it comes off the socket: Message::receive over a socket
// pair, then decrypt under the all-zero key. An input whose first byte is odd
// is made into a well-formed frame (its header integers, IV, payload and body
// taken from the input, the payload really encrypted, no plaintext body), so that decryption is
// reached and its result can be checked; a second flag corrupts the tag.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <ace/Log_Msg.h>

#include "fuzzinput.h"
#include "message.h"
#include "replyframe.h"

namespace {

// Well below the socket pair's buffer, so writing the whole input never blocks.
constexpr std::size_t LARGEST_INPUT = 96 * 1024;

// Hands `bytes` to a fresh frame as the bytes its peer sent before closing.
bool Receive(const std::string& bytes, Message& message)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return false;
    int size = static_cast<int>(LARGEST_INPUT * 2);
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fds[0], bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    message.getSockStream().set_handle(fds[1]);
    const bool received = message.receive() == 0;
    message.getSockStream().close();
    return received;
}

std::string WellFormedFrame(fuzz::FuzzInput& input, bool corruptTag, std::string& payload)
{
    networktest::ReplyFrame frame;
    frame.sessionId = input.int32();
    frame.messageId = input.int32();
    frame.majorOpcode = input.int32();
    frame.minorOpcode = input.int32();
    frame.majorErcode = input.int32();
    frame.minorErcode = input.int32();
    frame.ivec = input.bytes(16);
    frame.ivec.resize(16, '\0');
    frame.hmac = input.text();
    payload = input.rest();
    const std::string zeroKey(16, '\0');
    if (!payload.empty())
        frame.code = networktest::GcmEncrypt(payload, zeroKey, frame.ivec.substr(0, 12), &frame.atag);
    if (corruptTag)
        frame.atag[0] = static_cast<char>(frame.atag[0] ^ 0x01);
    return frame.bytes();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The refused frames' failed checks would flood the output.
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > LARGEST_INPUT)
        return 0;
    fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    Message message(0, "127.0.0.1");

    if ((mode & 1) == 0) {
        if (!Receive(input.rest(), message))
            return 0;
        const std::string code = message.getCode();
        const std::string body = message.getBody();
        const int result = message.decrypt(nullptr);
        if (result == -1)
            fuzz::Require(message.getCode() == code && message.getBody() == body,
                          "a frame that did not decrypt keeps its code and body");
        return 0;
    }

    const bool corruptTag = (mode & 2) != 0;
    std::string payload;
    const std::string frame = WellFormedFrame(input, corruptTag, payload);
    fuzz::Require(Receive(frame, message), "a well-formed frame is received whole");
    const std::string code = message.getCode();
    const int result = message.decrypt(nullptr);
    if (payload.empty()) {
        fuzz::Require(result == 1, "an empty code part decrypts to nothing");
    } else if (corruptTag) {
        fuzz::Require(result == -1, "a corrupted tag does not verify");
        fuzz::Require(message.getCode() == code, "a frame that did not decrypt keeps its code");
    } else {
        fuzz::Require(result == static_cast<int>(payload.size()), "the plaintext length comes back");
        fuzz::Require(message.getBody() == payload, "the payload decrypts to what was sent");
    }
    return 0;
}
