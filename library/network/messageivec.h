#ifndef QUILLON_NETWORK_MESSAGEIVEC_H
#define QUILLON_NETWORK_MESSAGEIVEC_H

#include <cstdint>

// The AES-GCM initialisation vector of a frame (the cipher uses its first 12 bytes).
class MessageIvec
{
public:
    static constexpr std::uint32_t IVEC_SIZE = 16;

    // The buffer starts zero-filled, so a frame without payload never puts
    // stray memory on the wire.
    MessageIvec();
    virtual ~MessageIvec();
    MessageIvec(const MessageIvec&) = delete;
    MessageIvec& operator=(const MessageIvec&) = delete;

    unsigned char* getIvec() { return m_ivec; }
    const unsigned char* getIvec() const { return m_ivec; }
    std::uint32_t getIvecLength() const { return m_ivecLength; }

protected:
    unsigned char* m_ivec;
    std::uint32_t m_ivecLength;
};

#endif
