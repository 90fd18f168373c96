#ifndef QUILLON_STANDIN_FRAMEHEADER_H
#define QUILLON_STANDIN_FRAMEHEADER_H

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

// The 80-byte frame header: twenty 32-bit integers in wire order. Written and
// read here byte by byte, independently of the client's frame class, so that a
// fault on one side cannot hide behind the same fault on the other.
struct FrameHeader
{
    static constexpr std::size_t Length = 80;
    static constexpr std::int32_t NullId = -2147483647 - 1;

    std::int32_t byteOrder = 1;
    std::int32_t sessionId = NullId;
    std::int32_t messageId = 0;
    std::int32_t majorProtocol = 1;
    std::int32_t minorProtocol = 0;
    std::int32_t majorOpcode = 0;
    std::int32_t minorOpcode = 0;
    std::int32_t majorErcode = 0;
    std::int32_t minorErcode = 0;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::uint32_t hmacLength = 0;
    std::uint32_t ivecLength = 0;
    std::uint32_t atagLength = 0;
    std::uint32_t codeLength = 0;
    std::uint32_t bodyLength = 0;
    // How the header arrived: true when its integers were big-endian.
    bool bigEndian = false;

    // The 80 bytes; big-endian when asked (byteOrder then reads 16777216
    // little-endian, which tells the reader to swap).
    std::string encode(bool asBigEndian = false) const;

    // Reads 80 bytes. The first integer decides the byte order: 1 read
    // little-endian, or 1 read big-endian; anything else is no header.
    static std::optional<FrameHeader> Decode(const std::string& bytes);
};

} // namespace standin

#endif
