/*
 * Keeps a frame's HMAC text and its 32-bit size, recomputed whenever it is set.
 */
#include "messagehmac.h"

MessageHmac::MessageHmac()
    : m_hmacLength(0)
{
}

MessageHmac::~MessageHmac() = default;

void MessageHmac::setHmac(const std::string& hmac)
{
    if (&hmac == &m_hmac)
        return;
    m_hmac = hmac;
    m_hmacLength = static_cast<std::uint32_t>(m_hmac.size());
}
