#ifndef QUILLON_NETWORK_MESSAGEHMAC_H
#define QUILLON_NETWORK_MESSAGEHMAC_H

#include <cstdint>
#include <string>

// The HMAC part of a frame. Requests leave it empty; a reply's is kept, not verified.
class MessageHmac
{
public:
    // The largest HMAC part a received frame may announce; any digest text fits.
    static constexpr std::uint32_t MAX_HMAC_LENGTH = 4096;

    MessageHmac();
    virtual ~MessageHmac();

    const std::string& getHmac() const { return m_hmac; }
    void setHmac(const std::string& hmac);
    std::uint32_t getHmacLength() const { return m_hmacLength; }

protected:
    std::string m_hmac;
    std::uint32_t m_hmacLength;
};

#endif
