#ifndef QUILLON_NETWORK_MESSAGEATAG_H
#define QUILLON_NETWORK_MESSAGEATAG_H

#include <cstdint>

// The AES-GCM authentication tag of a frame.
class MessageAtag
{
public:
    static constexpr std::uint32_t ATAG_SIZE = 16;

    // The buffer starts zero-filled, so a frame without payload never puts
    // stray memory on the wire.
    MessageAtag();
    virtual ~MessageAtag();
    MessageAtag(const MessageAtag&) = delete;
    MessageAtag& operator=(const MessageAtag&) = delete;

    unsigned char* getAtag() { return m_atag; }
    const unsigned char* getAtag() const { return m_atag; }
    std::uint32_t getAtagLength() const { return m_atagLength; }

protected:
    unsigned char* m_atag;
    std::uint32_t m_atagLength;
};

#endif
