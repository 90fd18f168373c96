/*
 * Replaces the global operator new and delete so that, while a LargestAllocation exists, the
 * biggest block requested on any thread is kept in a shared atomic. Every allocating form goes
 * through Allocate, which raises that high-water mark and then calls malloc. Every deleting form
 * calls free to match.
 */
#include "largestallocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};

} // namespace

namespace {

void* Allocate(std::size_t size) noexcept
{
    if (g_watching.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        // On failure compare_exchange_weak reloads seen, so the loop ends once the stored maximum
        // is at least size; threads asking for 64 and 128 bytes leave 128, whichever wins.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    // A zero-byte request gets one byte, so new still returns a distinct non-null block.
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

// Every form of new and delete, so that each block is freed by the allocator
// that made it (under a sanitizer too).
void* operator new(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace networktest {

LargestAllocation::LargestAllocation()
{
    // The mark is reset before watching turns on, so no size from an earlier watch can show up as
    // this one's maximum.
    g_largest = 0;
    g_watching = true;
}

LargestAllocation::~LargestAllocation()
{
    g_watching = false;
}

std::size_t LargestAllocation::bytes() const
{
    return g_largest.load();
}

} // namespace networktest
