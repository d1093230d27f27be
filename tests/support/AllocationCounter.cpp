#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};

// A place of its own for a debugger's breakpoint.
[[gnu::noinline]] void countAllocation()
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size)
{
    countAllocation();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace velkarotest {

long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

bool allocationCountingIsLive()
{
    const long before = allocationCount();
    // A direct call: the compiler may leave out a new-expression it can see
    // through, but not a call of the function itself.
    void* volatile probe = ::operator new(1);
    ::operator delete(probe);
    return allocationCount() > before;
}

void AllocationCounter::start()
{
    if (!allocationCountingIsLive()) {
        std::fputs("AllocationCounter: the counting operator new is not linked into this program\n", stderr);
        std::abort();
    }
    _running = true;
    _startedAt = allocationCount();
}

void AllocationCounter::stop()
{
    _stoppedAt = allocationCount();
    _running = false;
}

long AllocationCounter::count() const
{
    return (_running ? allocationCount() : _stoppedAt) - _startedAt;
}

}  // namespace velkarotest
