#ifndef QUILLON_TEST_VIEW_LIVEBLOCKS_H
#define QUILLON_TEST_VIEW_LIVEBLOCKS_H

#include <cstdint>

namespace viewtest {

// The blocks (and their bytes) operator new handed out and operator delete
// took back, on any thread, while an object of this class lived (the test
// program replaces operator new and delete to count them).
class LiveBlocks
{
public:
    LiveBlocks();
    ~LiveBlocks();
    LiveBlocks(const LiveBlocks&) = delete;
    LiveBlocks& operator=(const LiveBlocks&) = delete;

    std::int64_t made() const;
    // Made less freed: what the watched span left alive (negative when it
    // freed more than it made).
    std::int64_t alive() const;
    // The same in bytes, as the allocator counts them.
    std::int64_t aliveBytes() const;
};

} // namespace viewtest

#endif
