/*
 * Checks that utils::WaitCursor pushes and pops the application's override cursor exactly once per
 * object. Before each test the fixture pushes a cross-cursor sentinel, so any extra pop shows up
 * as a different shape on top. The fixture's destructor then empties the override stack, so no
 * test can leak cursors into the next.
 */
#include "waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// The shape on top of the override stack, or ArrowCursor when it is empty.
Qt::CursorShape Top()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

// A sentinel cursor under the test shows whether anything popped too much.
class WaitCursorTest : public ::testing::Test
{
protected:
    WaitCursorTest() { QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor)); }
    ~WaitCursorTest() override
    {
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
};

TEST_F(WaitCursorTest, NestedObjectsPushAndPopOnceEach)
{
    {
        utils::WaitCursor outer(true);
        EXPECT_EQ(Top(), Qt::WaitCursor);
        {
            utils::WaitCursor inner(true);
            EXPECT_EQ(Top(), Qt::WaitCursor);
            // A push and pop made by other code inside the inner scope must not upset the count.
            QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
            QGuiApplication::restoreOverrideCursor();
        }
        EXPECT_EQ(Top(), Qt::WaitCursor);
    }
    EXPECT_EQ(Top(), Qt::CrossCursor);
}

TEST_F(WaitCursorTest, RestoreIsOwedOnlyOnce)
{
    {
        utils::WaitCursor cursor(true);
        // Restoring early removes this object's push, so the sentinel is on top again.
        cursor.restore();
        EXPECT_EQ(Top(), Qt::CrossCursor);
        cursor.restore();
        EXPECT_EQ(Top(), Qt::CrossCursor);
    }
    // The destructor owed nothing either.
    EXPECT_EQ(Top(), Qt::CrossCursor);
    // Popping the sentinel by hand proves it was the only entry left.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WaitCursorTest, OffPopsTheCurrentOverrideAtOnceAndOwesNothing)
{
    // With false, the object pops whatever override is on top at once, here this wait cursor, and
    // leaves the sentinel.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        utils::WaitCursor cursor(false);
        EXPECT_EQ(Top(), Qt::CrossCursor);
        cursor.restore();
        EXPECT_EQ(Top(), Qt::CrossCursor);
    }
    EXPECT_EQ(Top(), Qt::CrossCursor);
}

} // namespace
