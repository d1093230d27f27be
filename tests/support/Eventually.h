// Asks `condition` again and again until it holds or `timeout` passes;
// whether it held. For what no event tells a test: a file another process
// writes, the keys down on a server, a window that shows.
#pragma once

#include <chrono>
#include <thread>

namespace velkarotest {

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(3))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace velkarotest
