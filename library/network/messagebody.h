#ifndef QUILLON_NETWORK_MESSAGEBODY_H
#define QUILLON_NETWORK_MESSAGEBODY_H

#include <cstdint>
#include <string>

// The plaintext payload of a frame; it never travels as such (it is encrypted
// into the code part before sending, and a received plaintext part is refused).
class MessageBody
{
public:
    MessageBody();
    virtual ~MessageBody();

    const std::string& getBody() const { return m_body; }
    void setBody(const std::string& body);
    std::uint32_t getBodyLength() const { return m_bodyLength; }

protected:
    std::string m_body;
    std::uint32_t m_bodyLength;
};

#endif
