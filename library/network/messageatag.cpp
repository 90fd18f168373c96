/*
 * Owns the frame's tag buffer, allocated zero-filled on construction and freed on destruction.
 */
#include "messageatag.h"

MessageAtag::MessageAtag()
    : m_atag(new unsigned char[ATAG_SIZE]())
    , m_atagLength(ATAG_SIZE)
{
}

MessageAtag::~MessageAtag()
{
    delete[] m_atag;
}
