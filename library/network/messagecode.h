#ifndef QUILLON_NETWORK_MESSAGECODE_H
#define QUILLON_NETWORK_MESSAGECODE_H

#include <cstdint>
#include <string>

// The ciphertext part of a frame.
class MessageCode
{
public:
    // The largest code part a received frame may announce (256 MiB); a peer
    // cannot make the client allocate more than this for one reply.
    static constexpr std::uint32_t MAX_CODE_LENGTH = 256u * 1024u * 1024u;

    MessageCode();
    virtual ~MessageCode();

    const std::string& getCode() const { return m_code; }
    void setCode(const std::string& code);
    std::uint32_t getCodeLength() const { return m_codeLength; }
    // Cuts or zero-extends the code to n bytes.
    void resizeCode(unsigned long n);

protected:
    // Plain chars, like the body, so that a payload is encrypted and decrypted
    // in place and only changes hands between the two parts.
    std::string m_code;
    std::uint32_t m_codeLength;
};

#endif
