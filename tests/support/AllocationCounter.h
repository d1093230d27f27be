// Counts the program's heap allocations, to check paths that must not touch
// the heap. Linking this library replaces the global operator new (once per
// program); every allocation of every thread is counted from the start.
#pragma once

namespace velkarotest {

// Every allocation made through operator new so far.
long allocationCount();

// Whether operator new really is the counting one in this program: makes one
// allocation and checks that it was counted.
bool allocationCountingIsLive();

// Counts the allocations made between start() and stop().
class AllocationCounter {
public:
    // Begins a count from zero. Aborts the program when the counting operator
    // new is not the one in use, since every count would then read zero.
    void start();
    void stop();
    // The allocations between start() and stop(), or up to now while running.
    long count() const;

private:
    long _startedAt = 0;
    long _stoppedAt = 0;
    bool _running = false;
};

}  // namespace velkarotest
