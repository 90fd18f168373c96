#ifndef QUILLON_TEST_NETWORK_LARGESTALLOCATION_H
#define QUILLON_TEST_NETWORK_LARGESTALLOCATION_H

#include <cstddef>

namespace networktest {

// The largest single block that operator new handed out, on any thread, while
// an object of this class lived (the test program replaces operator new to
// watch).
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t bytes() const;
};

} // namespace networktest

#endif
