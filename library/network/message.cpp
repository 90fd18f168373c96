#include "message.h"

#include <sys/uio.h>

#include <cstring>

#include <ace/CDR_Stream.h>
#include <ace/Log_Msg.h>
#include <ace/Message_Block.h>

#include "aescipher.h"
#include "failedcheck.h"
#include "randombytes.h"

namespace common {
namespace {
const long Error = -1;
} // namespace
} // namespace common

namespace {

const unsigned char ZERO_KEY[16] = {};

const unsigned char* KeyOrZero(const unsigned char* key)
{
    return key ? key : ZERO_KEY;
}

} // namespace

Message::Message(unsigned short port, const char* host)
    : MessageHeader()
    , MessageHmac()
    , MessageIvec()
    , MessageAtag()
    , MessageCode()
    , MessageBody()
    , MessageChannel(port, host)
{
}

long Message::send()
{
    // A reply that broke off leaves lengths announced for parts that never
    // arrived; the buffers would be read past their end.
    if (!QUILLON_NETWORK_CHECK(m_hmacLength == m_hmac.size())
        || !QUILLON_NETWORK_CHECK(IVEC_SIZE == m_ivecLength)
        || !QUILLON_NETWORK_CHECK(ATAG_SIZE == m_atagLength)
        || !QUILLON_NETWORK_CHECK(m_codeLength == m_code.size())
        || !QUILLON_NETWORK_CHECK(m_bodyLength == m_body.size()))
        return common::Error;

    ACE_OutputCDR header(m_HeaderLength, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    header.write_long(m_byteOrder);
    header.write_long(m_sessionId);
    header.write_long(m_messageId);
    header.write_long(m_majorProtocol);
    header.write_long(m_minorProtocol);
    header.write_long(m_majorOpcode);
    header.write_long(m_minorOpcode);
    header.write_long(m_majorErcode);
    header.write_long(m_minorErcode);
    header.write_long(m_year);
    header.write_long(m_month);
    header.write_long(m_day);
    header.write_long(m_hour);
    header.write_long(m_minute);
    header.write_long(m_second);
    header.write_ulong(m_hmacLength);
    header.write_ulong(m_ivecLength);
    header.write_ulong(m_atagLength);
    header.write_ulong(m_codeLength);
    header.write_ulong(m_bodyLength);
    if (!QUILLON_NETWORK_CHECK(header.good_bit() && header.total_length() == std::size_t(m_HeaderLength)))
        return common::Error;

    // The part buffers go out as they are, in one gathered write.
    iovec parts[6];
    parts[0].iov_base = header.begin()->rd_ptr();
    parts[0].iov_len = header.total_length();
    parts[1].iov_base = const_cast<char*>(m_hmac.data());
    parts[1].iov_len = m_hmacLength;
    parts[2].iov_base = m_ivec;
    parts[2].iov_len = m_ivecLength;
    parts[3].iov_base = m_atag;
    parts[3].iov_len = m_atagLength;
    parts[4].iov_base = const_cast<char*>(m_code.data());
    parts[4].iov_len = m_codeLength;
    parts[5].iov_base = const_cast<char*>(m_body.data());
    parts[5].iov_len = m_bodyLength;

    std::size_t len = 0;
    for (const iovec& part : parts)
        len += part.iov_len;

    const long sen = sendAll(parts, 6);
    // A connection that never came about is no failed send.
    if (connectFailed())
        return common::Error;
    QUILLON_NETWORK_CHECK(common::Error != sen);
    if (!QUILLON_NETWORK_CHECK(len == static_cast<std::size_t>(sen)))
    {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %p\n"), ACE_TEXT("Message::send()")));
        return common::Error;
    }
    return static_cast<long>(sen);
}

long Message::receive()
{
    if (receiveHeader() == -1)
        return -1;
    if (receiveHmac() == -1)
        return -1;
    if (receiveIvec() == -1)
        return -1;
    if (receiveAtag() == -1)
        return -1;
    if (receiveCode() == -1)
        return -1;
    if (receiveBody() == -1)
        return -1;
    return 0;
}

void Message::receiveInto(ACE_Message_Block& block, std::size_t length)
{
    block.wr_ptr(MessageChannel::receiveInto(block.wr_ptr(), length));
}

long Message::receiveHeader()
{
    ACE_Message_Block headerBlock(m_HeaderLength + ACE_CDR::MAX_ALIGNMENT);
    ACE_CDR::mb_align(&headerBlock);
    receiveInto(headerBlock, m_HeaderLength);
    const std::size_t headerCount = headerBlock.length();
    if (headerCount != std::size_t(m_HeaderLength))
    {
        ACE_ERROR((LM_NOTICE, ACE_TEXT("(%P|%t) %p\n"),
                   ACE_TEXT("Message::receiveHeader(): headerCount != m_HeaderLength")));
        return -1;
    }

    ACE_InputCDR input(headerBlock.rd_ptr(), headerCount, ACE_CDR::BYTE_ORDER_LITTLE_ENDIAN);
    ACE_CDR::Long fields[15] = {};
    ACE_CDR::ULong lengths[5] = {};
    input.read_long(fields[0]);
    // Any other first integer means the sender wrote the header big-endian.
    if (fields[0] != 1)
        input.reset_byte_order(ACE_CDR::BYTE_ORDER_BIG_ENDIAN);
    for (int i = 1; i < 15; ++i)
        input.read_long(fields[i]);
    for (ACE_CDR::ULong& length : lengths)
        input.read_ulong(length);
    if (!QUILLON_NETWORK_CHECK(input.good_bit()))
        return -1;

    const ACE_CDR::ULong hmacLength = lengths[0];
    const ACE_CDR::ULong ivecLength = lengths[1];
    const ACE_CDR::ULong atagLength = lengths[2];
    const ACE_CDR::ULong codeLength = lengths[3];
    const ACE_CDR::ULong bodyLength = lengths[4];
    // The lengths come from the peer: refuse anything a sound reply never
    // carries before a single byte is allocated for it. The payload always
    // travels encrypted, so a plaintext body is refused as well.
    if (!QUILLON_NETWORK_CHECK(hmacLength <= MAX_HMAC_LENGTH)
        || !QUILLON_NETWORK_CHECK(IVEC_SIZE == ivecLength)
        || !QUILLON_NETWORK_CHECK(ATAG_SIZE == atagLength)
        || !QUILLON_NETWORK_CHECK(codeLength <= MAX_CODE_LENGTH)
        || !QUILLON_NETWORK_CHECK(0 == bodyLength))
        return -1;

    m_byteOrder = fields[0];
    m_sessionId = fields[1];
    m_messageId = fields[2];
    m_majorProtocol = fields[3];
    m_minorProtocol = fields[4];
    m_majorOpcode = fields[5];
    m_minorOpcode = fields[6];
    // (1, 1) stays free to mean that no reply arrived at all.
    m_majorErcode = fields[7] == 1 ? 0 : fields[7];
    m_minorErcode = fields[8] == 1 ? 0 : fields[8];
    m_year = fields[9];
    m_month = fields[10];
    m_day = fields[11];
    m_hour = fields[12];
    m_minute = fields[13];
    m_second = fields[14];
    m_hmacLength = hmacLength;
    m_ivecLength = ivecLength;
    m_atagLength = atagLength;
    m_codeLength = codeLength;
    m_bodyLength = bodyLength;
    return m_HeaderLength;
}

long Message::receiveHmac()
{
    // Grows as the bytes arrive: an announced length costs nothing until it
    // is sent.
    std::string hmac;
    receiveAppend(hmac, m_hmacLength);
    // The block only tells how much arrived.
    ACE_Message_Block hmacBlock(hmac.data(), hmac.size());
    hmacBlock.wr_ptr(hmac.size());
    ACE_Message_Block* hmacMessageBlock = &hmacBlock;
    if (!QUILLON_NETWORK_CHECK(hmacMessageBlock->length() == m_hmacLength))
        return -1;
    m_hmac.swap(hmac);
    return static_cast<long>(m_hmacLength);
}

long Message::receiveIvec()
{
    // Announced lengths other than 16 were refused with the header.
    if (!QUILLON_NETWORK_CHECK(IVEC_SIZE == m_ivecLength))
        return -1;
    unsigned char ivec[IVEC_SIZE] = {};
    ACE_Message_Block ivecBlock(reinterpret_cast<char*>(ivec), sizeof ivec);
    ACE_Message_Block* ivecMessageBlock = &ivecBlock;
    receiveInto(*ivecMessageBlock, m_ivecLength);
    if (!QUILLON_NETWORK_CHECK(ivecMessageBlock->length() == m_ivecLength))
        return -1;
    std::memcpy(m_ivec, ivec, IVEC_SIZE);
    return static_cast<long>(m_ivecLength);
}

long Message::receiveAtag()
{
    if (!QUILLON_NETWORK_CHECK(ATAG_SIZE == m_atagLength))
        return -1;
    unsigned char atag[ATAG_SIZE] = {};
    ACE_Message_Block atagBlock(reinterpret_cast<char*>(atag), sizeof atag);
    ACE_Message_Block* atagMessageBlock = &atagBlock;
    receiveInto(*atagMessageBlock, m_atagLength);
    if (!QUILLON_NETWORK_CHECK(atagMessageBlock->length() == m_atagLength))
        return -1;
    std::memcpy(m_atag, atag, ATAG_SIZE);
    return static_cast<long>(m_atagLength);
}

long Message::receiveCode()
{
    if (!QUILLON_NETWORK_CHECK(m_codeLength <= MAX_CODE_LENGTH))
        return -1;
    // Grows as the bytes arrive, never from the announced length alone: a
    // peer that announces the cap and sends nothing costs nothing.
    std::string code;
    receiveAppend(code, m_codeLength);
    // The block only tells how much arrived.
    ACE_Message_Block codeBlock(code.data(), code.size());
    codeBlock.wr_ptr(code.size());
    ACE_Message_Block* codeMessageBlock = &codeBlock;
    if (!QUILLON_NETWORK_CHECK(codeMessageBlock->length() == m_codeLength))
        return -1;
    m_code.swap(code);
    return static_cast<long>(m_codeLength);
}

long Message::receiveBody()
{
    // The header refused a plaintext body; nothing to read.
    if (!QUILLON_NETWORK_CHECK(0 == m_bodyLength))
        return -1;
    m_body.clear();
    return 0;
}

int Message::encrypt(const unsigned char* key)
{
    if (m_body.empty())
        return 1;

    // Throws rather than let a frame leave with an IV that was never set.
    security::RandomBytes(m_ivec, IVEC_SIZE);

    // In place: the payload buffer becomes the code part, nothing is copied.
    unsigned char* data = reinterpret_cast<unsigned char*>(&m_body[0]);
    const int result = AesGcmEncrypt(data, data, m_body.size(), KeyOrZero(key), m_ivec, m_atag);
    if (result > 0)
    {
        m_code.swap(m_body);
        m_codeLength = static_cast<std::uint32_t>(m_code.size());
        m_body.clear();
        m_bodyLength = 0;
        QUILLON_NETWORK_CHECK(0 == m_bodyLength);
    }
    return result;
}

int Message::decrypt(const unsigned char* key)
{
    if (m_code.empty())
        return 1;

    const unsigned char* cipherKey = KeyOrZero(key);
    unsigned char* data = reinterpret_cast<unsigned char*>(&m_code[0]);
    const int result = AesGcmDecrypt(data, data, m_code.size(), cipherKey, m_ivec, m_atag);
    if (result <= 0)
    {
        // GCM deciphers by adding the key stream; adding it once more turns the
        // unverified output back into the bytes that were received.
        AesGcmDecrypt(data, data, m_code.size(), cipherKey, m_ivec, m_atag);
        return result;
    }

    m_body.swap(m_code);
    m_bodyLength = static_cast<std::uint32_t>(m_body.size());
    m_code.clear();
    m_codeLength = 0;
    QUILLON_NETWORK_CHECK(0 == m_codeLength);
    return result;
}

long Message::certifyHmac(const std::string& expected) const
{
    if (expected.empty())
        return -1;
    return expected == m_hmac ? 0 : -1;
}
