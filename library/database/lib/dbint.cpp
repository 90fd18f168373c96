/*
 * Wraps an int column value with conversions to int, a writable int reference and the field's
 * address, so callers and column bindings can read or write it in place.
 */
#include "dbint.h"

DbInt::DbInt(int value) : m_value(value) {}

DbInt::~DbInt() {}

DbInt& DbInt::operator=(const DbInt& other)
{
    m_value = other.m_value;
    return *this;
}

DbInt& DbInt::operator=(int value)
{
    m_value = value;
    return *this;
}

bool DbInt::operator==(int value) const
{
    return m_value == value;
}

DbInt::operator int() const
{
    return m_value;
}

DbInt::operator int&()
{
    return m_value;
}

int* DbInt::operator&()
{
    return &m_value;
}

bool DbInt::null() const
{
    return m_value == 0;
}

void DbInt::voidCol()
{
    m_value = 0;
}
