/*
 * Checks two database column value wrappers. DbId treats only the smallest int as null, and its
 * root id sits one above it. DbInt treats zero as null. Both convert back to their raw int, accept
 * assignment from an int, and have voidCol() reset them to their own null value.
 */
#include <limits>

#include <gtest/gtest.h>

#include "dbid.h"
#include "dbint.h"

namespace {

TEST(DbIdTest, NullIsOnlyTheSmallestInteger)
{
    struct Case {
        int raw;
        bool null;
    };
    // Each raw value is paired with the expected null(). RootId, which is INT_MIN + 1, sits right
    // beside the null value, which shows that only INT_MIN itself counts as null.
    const Case cases[] = {
        {DbId::m_NullId, true},
        {std::numeric_limits<int>::min(), true},
        {DbId::m_RootId, false},
        {0, false},
        {-1, false},
        {std::numeric_limits<int>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const DbId id(c.raw);
        EXPECT_EQ(c.null, id.null());
        EXPECT_EQ(c.raw, static_cast<int>(id));
    }
    // The literals pin the constants: NullId equals INT_MIN for a 32-bit int, and RootId is one
    // above it.
    EXPECT_EQ(-2147483648LL, static_cast<long long>(DbId::m_NullId));
    EXPECT_EQ(-2147483647LL, static_cast<long long>(DbId::m_RootId));
}

TEST(DbIdTest, ComparesAssignsAndVoids)
{
    DbId id(42);
    EXPECT_TRUE(id == 42);
    EXPECT_FALSE(id != 42);
    EXPECT_TRUE(id != 43);

    EXPECT_TRUE(DbId(-2147483647) == DbId::m_RootId);
    EXPECT_FALSE(DbId(DbId::m_NullId) == DbId::m_RootId);
    EXPECT_TRUE(DbId(7) == DbId(7));
    EXPECT_TRUE(DbId(7) != DbId(8));

    id = 9;
    EXPECT_EQ(9, static_cast<int>(id));
    const DbId other(11);
    id = other;
    EXPECT_EQ(11, static_cast<int>(id));

    // voidCol() puts the id back to its null value, INT_MIN, not to zero.
    id.voidCol();
    EXPECT_TRUE(id.null());
    EXPECT_EQ(std::numeric_limits<int>::min(), static_cast<int>(id));

    // A column binding writes through the address.
    *&id = 5;
    EXPECT_EQ(5, static_cast<int>(id));
}

TEST(DbIntTest, ZeroIsNullAndValueIsWritableInPlace)
{
    struct Case {
        int value;
        bool null;
    };
    // Here zero is the null marker, so INT_MIN, which is null for DbId, is an ordinary value for a
    // DbInt.
    const Case cases[] = {{0, true}, {-1, false}, {1, false}, {std::numeric_limits<int>::min(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const DbInt value(c.value);
        EXPECT_EQ(c.null, value.null());
        EXPECT_TRUE(value == c.value);
    }

    DbInt value(3);
    // The cast to int& gives a writable reference to the stored value, so += 4 turns 3 into 7 in
    // place.
    static_cast<int&>(value) += 4;
    EXPECT_EQ(7, static_cast<int>(value));
    *&value = 12;
    EXPECT_TRUE(value == 12);
    value = DbInt(-5);
    EXPECT_TRUE(value == -5);
    value = 8;
    EXPECT_TRUE(value == 8);

    // Voiding a DbInt leaves 0, its own null marker.
    value.voidCol();
    EXPECT_TRUE(value.null());
    EXPECT_EQ(0, static_cast<int>(value));
}

} // namespace
