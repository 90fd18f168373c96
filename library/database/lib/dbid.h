#ifndef QUILLON_DATABASE_LIB_DBID_H
#define QUILLON_DATABASE_LIB_DBID_H

#include <limits>

// A record id as the server's database keeps it. The smallest 32-bit integer
// stands for "no record"; the server reads it the same way.
class DbId
{
public:
    static constexpr int m_NullId = std::numeric_limits<int>::min();
    // Parent id of records that hang under nothing, such as a new message
    // that answers no other message.
    static constexpr int m_RootId = std::numeric_limits<int>::min() + 1;

    DbId(int id);
    DbId(const DbId&) = default;
    ~DbId();

    DbId& operator=(const DbId& other);
    DbId& operator=(int id);

    bool operator==(int id) const;
    bool operator!=(int id) const;
    operator int() const;
    // Storage for an SQL column binding to write into.
    int* operator&();

    bool null() const;
    void voidCol();

private:
    int m_id;
};

#endif
