/*
 * Builds the raw bytes of one reply frame for a test server: a header that echoes the request's
 * ids and codes and is stamped with the current UTC time, followed by the HMAC, IV, tag, encrypted
 * code and body parts. Compose is the only function outside the anonymous namespace, and StampNow
 * and Resized serve it. FaultSwitches can swap the error codes, payload or key, damage the tag,
 * resize the IV and tag, misstate part lengths, change the header's byte order, or cut the output
 * short.
 */
#include "replyframe.h"

#include <algorithm>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "clock.h"

#include "cryptoprimitives.h"

namespace standin {
namespace replyframe {

namespace {

// Copies the clock's UTC date and time of day into the header field by field, keeping whole
// seconds only.
void StampNow(FrameHeader& header)
{
    const boost::posix_time::ptime now = utils::Clock::UniversalTime();
    const auto date = now.date();
    const auto time = now.time_of_day();
    header.year = static_cast<int>(date.year());
    header.month = static_cast<int>(date.month());
    header.day = static_cast<int>(date.day());
    header.hour = static_cast<int>(time.hours());
    header.minute = static_cast<int>(time.minutes());
    header.second = static_cast<int>(time.seconds());
}

// Pads with zero bytes or truncates to `length`, and a negative length gives an empty string. For
// example, length 10 on a 12-byte tag keeps its first 10 bytes.
std::string Resized(const std::string& part, int length)
{
    std::string resized = part;
    resized.resize(static_cast<std::size_t>(std::max(length, 0)), '\0');
    return resized;
}

} // namespace

std::string Compose(const FrameHeader& request, int sessionId, const OperationReply& reply, const std::string& key,
                    const FaultSwitches& faults)
{
    FrameHeader header;
    header.sessionId = sessionId;
    header.messageId = request.messageId;
    header.majorOpcode = request.majorOpcode;
    header.minorOpcode = request.minorOpcode;
    header.majorErcode = reply.majorErcode;
    header.minorErcode = reply.minorErcode;
    if (faults.ercodes) {
        header.majorErcode = faults.ercodes->first;
        header.minorErcode = faults.ercodes->second;
    }
    // A field that announces more bytes than follow: no reply message parses.
    static const std::string Unreadable("\x0a\x7f" "cut short", 11);
    // This runs after the ercodes override, so it zeroes both error codes even when faults.ercodes
    // set them.
    if (faults.unreadablePayload) {
        header.majorErcode = 0;
        header.minorErcode = 0;
    }
    static const std::string Empty;
    // unreadablePayload takes priority over emptyPayload.
    const std::string& payload = faults.unreadablePayload ? Unreadable : faults.emptyPayload ? Empty : reply.payload;
    StampNow(header);

    // An empty payload keeps these zeroed IV and tag and an empty code part.
    std::string ivec(crypto::IvSize, '\0');
    std::string atag(crypto::TagSize, '\0');
    std::string code;
    if (!payload.empty()) {
        ivec = crypto::RandomBytes(crypto::IvSize);
        // With anotherKey the code is sealed under a random key, so it cannot be opened with
        // `key`.
        const std::string encryptionKey = faults.anotherKey ? crypto::RandomBytes(crypto::KeySize) : key;
        code = crypto::GcmEncrypt(encryptionKey, ivec, payload, atag);
    }
    // Flips the low bit of the first tag byte. This also hits the zeroed tag of an empty payload.
    if (faults.wrongTag)
        atag[0] = static_cast<char>(atag[0] ^ 0x01);
    // Resizing comes after encryption, so the tag is computed at full size before it is cut or
    // padded.
    ivec = Resized(ivec, faults.ivecLength);
    atag = Resized(atag, faults.atagLength);
    const std::string& hmac = faults.hmacPart;
    const std::string& body = faults.bodyPart;

    // These lengths match the parts as sent. The overrides below then misstate the code length.
    header.hmacLength = static_cast<std::uint32_t>(hmac.size());
    header.ivecLength = static_cast<std::uint32_t>(ivec.size());
    header.atagLength = static_cast<std::uint32_t>(atag.size());
    header.codeLength = static_cast<std::uint32_t>(code.size());
    header.bodyLength = static_cast<std::uint32_t>(body.size());
    if (faults.hugeLengths)
        header.codeLength = 0xFFFFFFF0u;
    // Comes after hugeLengths, so a positive announcedCodeLength wins.
    if (faults.announcedCodeLength > 0)
        header.codeLength = faults.announcedCodeLength;
    if (faults.closeInsideCode && code.empty())
        header.codeLength = 16; // announce a part that never comes

    const std::string headerBytes = header.encode(faults.bigEndianHeader);
    // Sends only the first closeAfterHeaderBytes header bytes, capped at the header size. A value
    // of 0 sends nothing.
    if (faults.closeAfterHeaderBytes >= 0)
        return headerBytes.substr(0, std::min<std::size_t>(static_cast<std::size_t>(faults.closeAfterHeaderBytes),
                                                           headerBytes.size()));
    const std::string beforeCode = headerBytes + hmac + ivec + atag;
    if (faults.announcedCodeLength > 0)
        return beforeCode;
    // Sends half the code and drops the body, so a 40-byte code sends 20. An empty code sends
    // nothing after the tag, while the header announces 16 bytes.
    if (faults.closeInsideCode)
        return beforeCode + code.substr(0, code.size() / 2);
    return beforeCode + code + body;
}

} // namespace replyframe
} // namespace standin
