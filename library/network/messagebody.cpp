/*
 * Keeps the plaintext body and its 32-bit length field in step whenever the body is set.
 */
#include "messagebody.h"

MessageBody::MessageBody()
    : m_bodyLength(0)
{
}

MessageBody::~MessageBody() = default;

void MessageBody::setBody(const std::string& body)
{
    if (&body == &m_body)
        return;
    m_body = body;
    m_bodyLength = static_cast<std::uint32_t>(m_body.size());
}
