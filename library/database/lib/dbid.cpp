/*
 * Wraps an int record id whose null value is m_NullId, the smallest int; voidCol stores that
 * sentinel and null tests for it.
 */
#include "dbid.h"

DbId::DbId(int id) : m_id(id) {}

DbId::~DbId() {}

DbId& DbId::operator=(const DbId& other)
{
    m_id = other.m_id;
    return *this;
}

DbId& DbId::operator=(int id)
{
    m_id = id;
    return *this;
}

bool DbId::operator==(int id) const
{
    return m_id == id;
}

bool DbId::operator!=(int id) const
{
    return m_id != id;
}

DbId::operator int() const
{
    return m_id;
}

int* DbId::operator&()
{
    return &m_id;
}

bool DbId::null() const
{
    return m_id == m_NullId;
}

void DbId::voidCol()
{
    m_id = m_NullId;
}
