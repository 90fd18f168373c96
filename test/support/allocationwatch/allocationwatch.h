#ifndef QUILLON_TEST_SUPPORT_ALLOCATIONWATCH_ALLOCATIONWATCH_H
#define QUILLON_TEST_SUPPORT_ALLOCATIONWATCH_ALLOCATIONWATCH_H

#include <cstddef>
#include <cstdint>

namespace testing_support {

// What operator new handed out and operator delete took back, on any thread,
// while an object of this class lived. A program that uses it has every form
// of new and delete replaced by this file's, which count.
class AllocationWatch
{
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The largest single block asked for.
    std::size_t largest() const;
    std::int64_t made() const;
    // Made less freed: what the watched span left alive (negative when it
    // freed more than it made).
    std::int64_t alive() const;
    // The same in bytes, as the allocator counts them.
    std::int64_t aliveBytes() const;
};

} // namespace testing_support

#endif
