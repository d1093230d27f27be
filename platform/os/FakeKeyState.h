// Key state for tests and velkaro-replay: keys go down and up by virtual-key
// code when told. Thread-safe.
#pragma once

#include <array>
#include <atomic>

#include "platform/os/KeyState.h"

namespace velkaro::os {

class FakeKeyState : public IKeyState {
public:
    bool isKeyDown(int virtualKey) override;
    // Codes outside 0..255 are ignored.
    void setKeyDown(int virtualKey, bool down);
    void releaseAllKeys();

private:
    std::array<std::atomic<bool>, 256> down_{};
};

}  // namespace velkaro::os
