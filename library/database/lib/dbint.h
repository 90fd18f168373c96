#ifndef QUILLON_DATABASE_LIB_DBINT_H
#define QUILLON_DATABASE_LIB_DBINT_H

// A plain integer column of the server's database. Zero doubles as the null
// value, so "null" and "zero" cannot be told apart.
class DbInt
{
public:
    DbInt(int value);
    DbInt(const DbInt&) = default;
    ~DbInt();

    DbInt& operator=(const DbInt& other);
    DbInt& operator=(int value);

    bool operator==(int value) const;
    operator int() const;
    // Lets callers write the value in place.
    operator int&();
    int* operator&();

    bool null() const;
    void voidCol();

private:
    int m_value;
};

#endif
