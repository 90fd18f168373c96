/*
 * Keeps a frame's ciphertext and a 32-bit copy of its size, which each setter recomputes from the
 * string.
 */
#include "messagecode.h"

#include "failedcheck.h"

MessageCode::MessageCode()
    : m_codeLength(0)
{
}

MessageCode::~MessageCode() = default;

void MessageCode::setCode(const std::string& code)
{
    // Self-assignment changes nothing.
    if (&code == &m_code)
        return;
    m_code = code;
    m_codeLength = static_cast<std::uint32_t>(m_code.size());
}

void MessageCode::resizeCode(unsigned long n)
{
    m_code.resize(n);
    m_codeLength = static_cast<std::uint32_t>(m_code.size());
    QUILLON_NETWORK_CHECK(n == m_code.length());
}
