/*
 * Replaces every global operator new and delete with versions built on malloc and free. While an
 * AllocationWatch lives, they count blocks made and freed, their usable bytes, and the largest
 * size requested, all in relaxed global atomics shared by every thread. The constructor zeroes the
 * counters and then turns watching on; the destructor only turns it off, so the last counts stay
 * readable.
 */
#include "allocationwatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};
std::atomic<std::int64_t> g_made{0};
std::atomic<std::int64_t> g_freed{0};
std::atomic<std::int64_t> g_bytes{0};

void* Allocate(std::size_t size) noexcept
{
    // malloc(0) may return null, so a zero-size request asks for one byte and new gets a non-null
    // block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && g_watching.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        // This raises g_largest only when size is bigger. A failed exchange reloads seen, so the
        // loop ends once this thread stores its size or another thread has stored a value at least
        // as large.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        g_made.fetch_add(1, std::memory_order_relaxed);
        // The bytes counted are the block's usable size, which may exceed the request, so
        // aliveBytes can be larger than the sum of requested sizes.
        g_bytes.fetch_add(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    }
    return block;
}

void Free(void* block) noexcept
{
    // A block made before the watch began but freed during it still counts as freed, which is how
    // alive and aliveBytes can go negative.
    if (block != nullptr && g_watching.load(std::memory_order_relaxed)) {
        g_freed.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_sub(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    }
    std::free(block);
}

} // namespace

// Every form of new and delete, so that each block is freed by the allocator
// that made it (under a sanitizer too).
void* operator new(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    // A null block from Allocate means malloc failed, and the throwing form of new must then throw
    // bad_alloc.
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
    Free(block);
}

void operator delete[](void* block) noexcept
{
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

namespace testing_support {

AllocationWatch::AllocationWatch()
{
    // The counters are zeroed before watching is turned on, so no count can come from a previous
    // watch.
    g_largest = 0;
    g_made = 0;
    g_freed = 0;
    g_bytes = 0;
    g_watching = true;
}

AllocationWatch::~AllocationWatch()
{
    g_watching = false;
}

std::size_t AllocationWatch::largest() const
{
    return g_largest.load();
}

std::int64_t AllocationWatch::made() const
{
    return g_made.load();
}

std::int64_t AllocationWatch::alive() const
{
    return g_made.load() - g_freed.load();
}

std::int64_t AllocationWatch::aliveBytes() const
{
    return g_bytes.load();
}

} // namespace testing_support
