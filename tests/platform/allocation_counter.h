// Counts the program's heap allocations (operator new is replaced in
// allocation_counter.cpp), to check paths that must not allocate.
#pragma once

long allocationCount();
