// Counts the heap allocations of a game's steady frames: the configuration is
// loaded into an in-process replay host that prints nowhere, the warm-up
// script runs, then the steady script (its times shifted to follow the
// warm-up) runs while allocations are counted.
#pragma once

#include <string>

namespace velkarotest {

// The allocations counted while the steady frames ran; -1 (after a test
// failure) when a script cannot be read or the configuration reports texts.
long steadyFrameAllocations(const std::string& configPath, const std::string& warmUpScript,
                            const std::string& steadyScript, double steadyTimeShiftMs);

}  // namespace velkarotest
