#include "requestmark.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Window : QObject {
    int mark = 0;
};

// Out of line, as a reply handler would delete the window.
[[gnu::noinline]] void Close(Window* window)
{
    delete window;
}

TEST(RequestMark, SetsTheMarkForItsScopeAndRestoresTheOuterOne)
{
    Window window;
    {
        RequestMark<int> outer(&window, window.mark, 7);
        EXPECT_EQ(window.mark, 7);
        {
            RequestMark<int> inner(&window, window.mark, 9);
            EXPECT_EQ(window.mark, 9);
        }
        EXPECT_EQ(window.mark, 7);
    }
    EXPECT_EQ(window.mark, 0);
}

TEST(RequestMark, AMarkInADeletedWindowIsLeftAlone)
{
    // The mark lives in memory the window no longer owns: writing it would be
    // a use after free, which the sanitized build reports.
    auto* window = new Window;
    {
        RequestMark<int> mark(window, window->mark, 3);
        Close(window);
    }
    SUCCEED();
}

TEST(RequestMark, ASharedMarkIsRestoredEvenWhenTheSenderIsGone)
{
    static QObject* active = nullptr;
    QObject first;
    RequestMark<QObject*> outer(active, &first);
    {
        auto second = std::make_unique<QObject>();
        RequestMark<QObject*> inner(active, second.get());
        EXPECT_EQ(active, second.get());
        second.reset();
    }
    EXPECT_EQ(active, &first);
}

} // namespace
