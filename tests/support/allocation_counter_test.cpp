// The shared allocation counter really counts in a program that links it.
#include <gtest/gtest.h>

#include <new>

#include "tests/support/AllocationCounter.h"

namespace {

TEST(AllocationCounter, CountsAllocationsBetweenStartAndStop)
{
    EXPECT_TRUE(velkarotest::allocationCountingIsLive());

    velkarotest::AllocationCounter counter;
    counter.start();
    // Direct calls, which the compiler does not leave out.
    void* volatile single = ::operator new(8);
    void* volatile array = ::operator new[](32);
    const long whileRunning = counter.count();
    counter.stop();
    EXPECT_EQ(whileRunning, 2);

    // Stopped: later allocations are not counted.
    void* volatile later = ::operator new(8);
    EXPECT_EQ(counter.count(), 2);
    ::operator delete(later);
    ::operator delete[](array);
    ::operator delete(single);

    // A new start counts from zero again.
    counter.start();
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
