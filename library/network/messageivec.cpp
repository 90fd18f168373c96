/*
 * Owns a zero-filled IVEC_SIZE-byte buffer, freed with delete[].
 */
#include "messageivec.h"

MessageIvec::MessageIvec()
    : m_ivec(new unsigned char[IVEC_SIZE]())
    , m_ivecLength(IVEC_SIZE)
{
}

MessageIvec::~MessageIvec()
{
    delete[] m_ivec;
}
