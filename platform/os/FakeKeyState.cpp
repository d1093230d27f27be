/*
 * Keeps one atomic flag per virtual-key code 0..255, read and written with relaxed ordering; codes
 * outside that range read as up and are never stored.
 */
#include "platform/os/FakeKeyState.h"

namespace velkaro::os {

bool FakeKeyState::isKeyDown(int virtualKey) {
    return virtualKey >= 0 && virtualKey <= 255 &&
           down_[static_cast<std::size_t>(virtualKey)].load(std::memory_order_relaxed);
}

void FakeKeyState::setKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey <= 255) {
        down_[static_cast<std::size_t>(virtualKey)].store(down, std::memory_order_relaxed);
    }
}

// Each key is cleared on its own, so a reader on another thread may see the keys go up one at a
// time.
void FakeKeyState::releaseAllKeys() {
    for (auto& key : down_) {
        key.store(false, std::memory_order_relaxed);
    }
}

}  // namespace velkaro::os
