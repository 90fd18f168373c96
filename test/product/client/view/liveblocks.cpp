/*
 * Counts heap blocks and their bytes while a LiveBlocks object lives, by replacing every global
 * operator new and delete with wrappers around malloc and free. The constructor zeroes three
 * atomic counters and then turns the watch flag on. The destructor turns it off. Allocate and Free
 * touch the counters only while the flag is on. A block made before the watch and freed during it
 * is still counted as freed, so alive() can go below zero.
 */
#include "liveblocks.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::int64_t> g_made{0};
std::atomic<std::int64_t> g_freed{0};
std::atomic<std::int64_t> g_bytes{0};

void* Allocate(std::size_t size) noexcept
{
    // A zero-byte request still gets a real one-byte block, so each new returns a distinct
    // non-null pointer.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && g_watching.load(std::memory_order_relaxed)) {
        g_made.fetch_add(1, std::memory_order_relaxed);
        // The usable size is counted rather than the requested size, because Free can only learn
        // the usable size; counting it on both sides keeps aliveBytes at zero for a balanced span.
        g_bytes.fetch_add(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    }
    return block;
}

void Free(void* block) noexcept
{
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

namespace viewtest {

LiveBlocks::LiveBlocks()
{
    // The counters are zeroed before the flag goes up, so no allocation on another thread is
    // counted and then wiped out.
    g_made = 0;
    g_freed = 0;
    g_bytes = 0;
    g_watching = true;
}

LiveBlocks::~LiveBlocks()
{
    // Blocks made during the watch but freed after this point are never subtracted; they stay in
    // alive().
    g_watching = false;
}

std::int64_t LiveBlocks::made() const
{
    return g_made.load();
}

std::int64_t LiveBlocks::alive() const
{
    return g_made.load() - g_freed.load();
}

std::int64_t LiveBlocks::aliveBytes() const
{
    return g_bytes.load();
}

} // namespace viewtest
