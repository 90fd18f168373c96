/*
 * Serialises FrameHeader to its 80 bytes and parses them back, one 32-bit word at a time through
 * Put and Get, in either byte order. Decode detects the order from the first word and records it
 * in bigEndian.
 */
#include "frameheader.h"

namespace standin {

namespace {

// Appends one word as four bytes, most significant byte first when big-endian. For example, 1
// becomes 00 00 00 01 big-endian and 01 00 00 00 otherwise.
void Put(std::string& out, std::uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

std::uint32_t Get(const std::string& in, std::size_t index, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through unsigned char keeps a byte such as 0xFF from sign-extending where char is
        // signed, which would set the high bits of the word.
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(in[index * 4 + i]));
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        value |= byte << shift;
    }
    return value;
}

} // namespace

std::string FrameHeader::encode(bool asBigEndian) const
{
    // The array order is the wire order that Decode reads back by index. Signed fields keep their
    // bit pattern through the cast, so NullId goes out as 0x80000000.
    const std::uint32_t values[20] = {
        static_cast<std::uint32_t>(byteOrder),     static_cast<std::uint32_t>(sessionId),
        static_cast<std::uint32_t>(messageId),     static_cast<std::uint32_t>(majorProtocol),
        static_cast<std::uint32_t>(minorProtocol), static_cast<std::uint32_t>(majorOpcode),
        static_cast<std::uint32_t>(minorOpcode),   static_cast<std::uint32_t>(majorErcode),
        static_cast<std::uint32_t>(minorErcode),   static_cast<std::uint32_t>(year),
        static_cast<std::uint32_t>(month),         static_cast<std::uint32_t>(day),
        static_cast<std::uint32_t>(hour),          static_cast<std::uint32_t>(minute),
        static_cast<std::uint32_t>(second),        hmacLength,
        ivecLength,                                atagLength,
        codeLength,                                bodyLength,
    };
    std::string out;
    out.reserve(Length);
    for (std::uint32_t value : values)
        Put(out, value, asBigEndian);
    return out;
}

std::optional<FrameHeader> FrameHeader::Decode(const std::string& bytes)
{
    if (bytes.size() != Length)
        return std::nullopt;
    bool big = false;
    // Little-endian is tried first. The two readings cannot both give 1, because 01 00 00 00 read
    // big-endian is 16777216.
    if (Get(bytes, 0, false) != 1) {
        if (Get(bytes, 0, true) != 1)
            return std::nullopt;
        big = true;
    }
    auto signedAt = [&](std::size_t index) { return static_cast<std::int32_t>(Get(bytes, index, big)); };
    FrameHeader header;
    header.bigEndian = big;
    // Stored as 1 whatever the wire order, since the order itself is kept in bigEndian.
    header.byteOrder = 1;
    header.sessionId = signedAt(1);
    header.messageId = signedAt(2);
    header.majorProtocol = signedAt(3);
    header.minorProtocol = signedAt(4);
    header.majorOpcode = signedAt(5);
    header.minorOpcode = signedAt(6);
    header.majorErcode = signedAt(7);
    header.minorErcode = signedAt(8);
    header.year = signedAt(9);
    header.month = signedAt(10);
    header.day = signedAt(11);
    header.hour = signedAt(12);
    header.minute = signedAt(13);
    header.second = signedAt(14);
    // The five lengths stay unsigned, while the fields before them are cast back to signed.
    header.hmacLength = Get(bytes, 15, big);
    header.ivecLength = Get(bytes, 16, big);
    header.atagLength = Get(bytes, 17, big);
    header.codeLength = Get(bytes, 18, big);
    header.bodyLength = Get(bytes, 19, big);
    return header;
}

} // namespace standin
